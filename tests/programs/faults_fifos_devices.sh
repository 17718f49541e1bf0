# Special files where the programs expect plain files: a FIFO as the caller
# log, the configuration, the networks list, an error file or a bulletin,
# and /dev/zero and /dev/urandom as the log. Each is refused as a file that
# cannot be opened, within seconds, and is left as it was; nothing that
# the run did not have to write is written.
source ./lib.sh "$@"
source ./faults/board.sh

# Longer than any of these runs takes; a run that waits on a FIFO or reads a
# device for ever is cut off here (status 124).
LIMIT=20

run_veskoran_limited() {
  local dir=$1
  status=0
  (cd "$dir/cwd" && DOS_DRIVE_C=$dir at "1996-03-12 19:45:00" timeout "$LIMIT" \
    "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) || status=$?
}
run_drimblet_limited() {
  local dir=$1 log=$2
  shift 2
  status=0
  (cd "$dir/cwd" && at "1996-03-12 10:00:00" timeout "$LIMIT" "$DRIMBLET" "$log" "$@" \
    >"$dir/screen.txt" 2>&1) || status=$?
}
# fifo PATH: a FIFO in place of PATH.
fifo() { rm -f "$1" && mkfifo "$1"; }
expect_fifo() { [ -p "$1" ] || fail "$1 is no longer a FIFO"; }
expect_not_written() { [ -e "$1" ] && fail "$1 was written"; return 0; }

# --- veskoran.

# The caller log: as a log that cannot be opened.
for special in fifo /dev/zero /dev/urandom; do
  dir=$(new_dir)
  veskoran_board "$dir"
  if [ "$special" = fifo ]; then
    fifo "$dir/log/CALLER.LOG"
  else
    write_config "$dir" "$special" 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
  fi
  run_veskoran_limited "$dir"
  expect_status 1 "$status" "veskoran, $special as the caller log"
  expect_contains "$dir/screen.txt" "Unable to locate"
  expect_contains "$dir/gen/BLT1" "No Entries Found!"
  [ "$special" = fifo ] && expect_fifo "$dir/log/CALLER.LOG"
  expect_not_written "$dir/log/MAIL.\$\$\$"
done
row "veskoran: a FIFO, /dev/zero or /dev/urandom as the caller log" "as a log that cannot be opened: \"No Entries Found!\" bulletins, stop \"Unable to locate\"; the FIFO left as it is" 1

# The configuration: the help screen.
dir=$(new_dir)
veskoran_board "$dir"
fifo "$dir/prog/VESKORAN.CFG"
keep "$dir/log/CALLER.LOG"
run_veskoran_limited "$dir"
expect_status 1 "$status" "veskoran, a FIFO as the configuration"
expect_contains "$dir/screen.txt" "Syntax: veskoran VESKORAN.CFG"
expect_contains "$dir/prog/VESKORAN.ERR" "Command line/configuration option error"
expect_fifo "$dir/prog/VESKORAN.CFG"
expect_kept "$dir/log/CALLER.LOG"
expect_not_written "$dir/gen/BLT1"
row "veskoran: a FIFO as the configuration" "as a configuration that cannot be opened: help screen, record \"Command line/configuration option error\"" 1

# The networks list: recorded, and the run goes on without it.
dir=$(new_dir)
veskoran_board "$dir"
fifo "$dir/cwd/NETWORKS.LUP"
run_veskoran_limited "$dir"
expect_status 0 "$status" "veskoran, a FIFO as the networks list"
expect_contains "$dir/prog/VESKORAN.ERR" "Unable to open NETWORKS.LUP"
expect_contains "$dir/gen/BLT2" "in 2 conferences: 7"
expect_fifo "$dir/cwd/NETWORKS.LUP"
expect_not_written "$dir/net/NETEXP"
row "veskoran: a FIFO as the networks list" "record \"Unable to open NETWORKS.LUP\"; the run completes without the networks bulletins" 0

# An error file: its record cannot be written, which ends the run as any
# error file that cannot be opened does. (A nine-line configuration gives
# a record in every run; a networks bulletin in a missing directory one in
# GORVENT.ERR.)
dir=$(new_dir)
veskoran_board "$dir"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3'
fifo "$dir/prog/VESKORAN.ERR"
run_veskoran_limited "$dir"
expect_status 5 "$status" "veskoran, a FIFO as VESKORAN.ERR"
expect_contains "$dir/screen.txt" "Error 5 (access denied)"
expect_fifo "$dir/prog/VESKORAN.ERR"
expect_not_written "$dir/gen/BLT1"
dir=$(new_dir)
veskoran_board "$dir"
printf '%s\r\n' 'IMPORT:C:\NOWHERE\NETIMP' 'EXPORT:C:\NOWHERE\NETEXP' "Net" "ALPHA" \
  >"$dir/cwd/NETWORKS.LUP"
fifo "$dir/prog/GORVENT.ERR"
run_veskoran_limited "$dir"
expect_status 5 "$status" "veskoran, a FIFO as GORVENT.ERR"
expect_contains "$dir/screen.txt" "Error 5 (access denied)"
expect_fifo "$dir/prog/GORVENT.ERR"
row "veskoran: a FIFO as VESKORAN.ERR or GORVENT.ERR" "the first record that is due cannot be written: \"Error 5 (access denied)\", as for an error file that cannot be opened" 5

# A bulletin: as a bulletin that cannot be created.
for blt in BLT1 BLT3; do
  dir=$(new_dir)
  veskoran_board "$dir"
  fifo "$dir/gen/$blt"
  keep "$dir/log/CALLER.LOG"
  run_veskoran_limited "$dir"
  expect_status 1 "$status" "veskoran, a FIFO as $blt"
  expect_contains "$dir/screen.txt" "C:\\GEN\\$blt"
  expect_contains "$dir/prog/VESKORAN.ERR" "C:\\GEN\\$blt"
  expect_fifo "$dir/gen/$blt"
  expect_kept "$dir/log/CALLER.LOG"
done
row "veskoran: a FIFO as the Export or the last mail bulletin" "as a bulletin that cannot be created: stop \"Unable to open\" / \"Error opening\" with its path" 1

# --- drimblet.

for special in fifo /dev/zero /dev/urandom; do
  dir=$(new_dir)
  drimblet_board "$dir"
  log=$special
  if [ "$special" = fifo ]; then
    log=$dir/log/FIFO
    mkfifo "$log"
  fi
  run_drimblet_limited "$dir" "$log"
  expect_status 1 "$status" "drimblet, $special as the log"
  expect_contains "$dir/screen.txt" "File not found or invalid: "
  expect_contains "$dir/cwd/DRIMBLET.ERR" "File not found: "
  [ "$special" = fifo ] && expect_fifo "$log"
  expect_not_written "$dir/log/LOG.\$\$\$"
done
row "drimblet: a FIFO, /dev/zero or /dev/urandom as the log" "as a log that cannot be opened: help screen \"File not found or invalid: \", record \"File not found: \"" 1

dir=$(new_dir)
drimblet_board "$dir"
fifo "$dir/cwd/DRIMBLET.ERR"
keep "$dir/log/CALLER"
# A log that does not exist: its record is due.
run_drimblet_limited "$dir" "$dir/log/MISSING"
expect_status 5 "$status" "drimblet, a FIFO as DRIMBLET.ERR"
expect_contains "$dir/screen.txt" "Abnormal Exit"
expect_contains "$dir/screen.txt" "Error: 5"
expect_fifo "$dir/cwd/DRIMBLET.ERR"
expect_kept "$dir/log/CALLER"
row "drimblet: a FIFO as DRIMBLET.ERR" "the record cannot be written: \"Abnormal Exit\", \"Error: 5\", as for an error file that cannot be opened" 5

finish
