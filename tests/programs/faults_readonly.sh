# Read-only and missing directories for each file of both programs, and a
# caller log that cannot be read: a clear outcome, nothing lost.
source ./lib.sh "$@"
source ./faults/board.sh

MOUNTABLE=1
can_mount || MOUNTABLE=0

# read_only_dir DIR: DIR (with what it holds) on a read-only file system.
# Without mounts, and not as root, the permission bits stand in for it.
read_only_dir() {
  if [ "$MOUNTABLE" = 1 ]; then
    on_tmpfs "$1" 1m && read_only "$1"
  else
    chmod a-w "$1"
  fi
}
can_make_read_only() { [ "$MOUNTABLE" = 1 ] || [ "$(id -u)" -ne 0 ]; }

# --- The status generator.

if can_make_read_only; then
  # Bulletins: a fatal stop at a bulletin that cannot be created.
  dir=$(new_dir)
  veskoran_board "$dir"
  read_only_dir "$dir/gen"
  keep "$dir/log/CALLER.LOG"
  run_veskoran "$dir"
  expect_status 1 "$status" "read-only bulletins"
  expect_contains "$dir/screen.txt" 'Unable to open C:\GEN\BLT1'
  expect_contains "$dir/prog/VESKORAN.ERR" 'Unable to open C:\GEN\BLT1'
  expect_kept "$dir/log/CALLER.LOG"
  row "read-only: bulletins' directory" "stop \"Unable to open C:\\GEN\\BLT1\", \"Program Terminated!\", record in VESKORAN.ERR" 1

  # Networks bulletins: recorded in GORVENT.ERR, the run goes on.
  dir=$(new_dir)
  veskoran_board "$dir"
  read_only_dir "$dir/net"
  run_veskoran "$dir"
  expect_status 0 "$status" "read-only networks bulletins"
  expect_contains "$dir/prog/GORVENT.ERR" 'Unable to open EXPORT:C:\NET\NETEXP'
  expect_contains "$dir/prog/GORVENT.ERR" 'Unable to open IMPORT:C:\NET\NETIMP'
  expect_contains "$dir/gen/BLT1" "in 2 conferences: 7"
  row "read-only: networks bulletins' directory" "records \"Unable to open EXPORT:...\" in GORVENT.ERR; the run completes" 0

  # The program's directory: a record that cannot be written ends the run.
  dir=$(new_dir)
  veskoran_board "$dir"
  write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3'
  read_only_dir "$dir/prog"
  keep "$dir/log/CALLER.LOG"
  run_veskoran "$dir"
  expect_status 5 "$status" "read-only program directory"
  expect_contains "$dir/screen.txt" "Error 5 (access denied)"
  expect_kept "$dir/log/CALLER.LOG"
  row "read-only: program directory (VESKORAN.ERR, GORVENT.ERR)" "a record that cannot be written ends the run: \"Error 5 (access denied)\"" 5

  # The log's directory at a rollover: MAIL.$$$ cannot be created.
  dir=$(new_dir)
  rollover_board "$dir"
  read_only_dir "$dir/log"
  keep "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
  run_veskoran "$dir"
  expect_status 5 "$status" "read-only log directory at a rollover"
  expect_contains "$dir/screen.txt" 'creating C:\LOG\MAIL.$$$'
  expect_kept "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
  row "read-only: the log's directory at a rollover (MAIL.\$\$\$)" "stops with error 5 naming MAIL.\$\$\$; the log and the totals untouched" 5

  # The working directory at a rollover: the totals file cannot be written.
  dir=$(new_dir)
  rollover_board "$dir"
  read_only_dir "$dir/cwd"
  keep "$dir/log/CALLER.LOG"
  run_veskoran "$dir"
  expect_status 5 "$status" "read-only working directory at a rollover"
  expect_kept "$dir/log/CALLER.LOG"
  row "read-only: working directory at a rollover (ORBNET.TOT)" "stops with error 5 before the log is replaced; the log untouched" 5
fi

# Missing directories.
dir=$(new_dir)
veskoran_board "$dir"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\NOWHERE\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
keep "$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 1 "$status" "missing bulletin directory"
expect_contains "$dir/screen.txt" 'Unable to open C:\NOWHERE\BLT1'
expect_kept "$dir/log/CALLER.LOG"
row "missing: bulletins' directory" "stop \"Unable to open C:\\NOWHERE\\BLT1\"" 1

dir=$(new_dir)
veskoran_board "$dir"
write_config "$dir" 'C:\NOWHERE\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
run_veskoran "$dir"
expect_status 1 "$status" "missing log directory"
expect_contains "$dir/screen.txt" 'Unable to locate C:\NOWHERE\CALLER.LOG'
expect_contains "$dir/gen/BLT1" "No Entries Found!"
cmp -s "$dir/gen/BLT1" "$dir/gen/BLT2" || fail "the Import bulletin is no copy of the Export bulletin"
row "missing: the log's directory" "\"No Entries Found!\" bulletins, stop \"Unable to locate C:\\NOWHERE\\CALLER.LOG\"" 1

dir=$(new_dir)
veskoran_board "$dir"
printf '%s\r\n' 'IMPORT:C:\NOWHERE\NETIMP' 'EXPORT:C:\NOWHERE\NETEXP' "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"
run_veskoran "$dir"
expect_status 0 "$status" "missing networks bulletin directory"
expect_contains "$dir/prog/GORVENT.ERR" 'Unable to open EXPORT:C:\NOWHERE\NETEXP'
row "missing: networks bulletins' directory" "records in GORVENT.ERR; the run completes" 0

dir=$(new_dir)
veskoran_board "$dir"
rm "$dir/cwd/NETWORKS.LUP"
run_veskoran "$dir"
expect_status 0 "$status" "missing networks list"
expect_contains "$dir/prog/VESKORAN.ERR" "Unable to open NETWORKS.LUP"
row "missing: the networks list file" "record \"Unable to open NETWORKS.LUP\"; the run completes" 0

dir=$(new_dir)
veskoran_board "$dir"
status=0
(cd "$dir/cwd" && at "1996-03-12 19:45:00" "$dir/prog/veskoran" NOSUCH.CFG >"$dir/screen.txt" 2>&1) ||
  status=$?
expect_status 1 "$status" "missing configuration file"
expect_contains "$dir/screen.txt" "Syntax: veskoran VESKORAN.CFG"
expect_contains "$dir/prog/VESKORAN.ERR" "Command line/configuration option error"
row "missing: the configuration file" "help screen, record \"Command line/configuration option error\"" 1

dir=$(new_dir)
veskoran_board "$dir"
write_config "$dir" 'D:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
run_veskoran "$dir"
expect_status 1 "$status" "log on a drive that does not exist"
expect_contains "$dir/screen.txt" 'Unable to locate D:\LOG\CALLER.LOG'
row "missing: the log's drive (D: without DOS_DRIVE_D)" "stop \"Unable to locate D:\\LOG\\CALLER.LOG\"" 1

# --- The clean-up.

if can_make_read_only; then
  dir=$(new_dir)
  drimblet_board "$dir"
  read_only_dir "$dir/log"
  keep "$dir/log/CALLER"
  run_drimblet "$dir"
  expect_status 1 "$status" "read-only log directory (drimblet)"
  expect_contains "$dir/screen.txt" "Could not open temporary log file"
  expect_contains "$dir/cwd/DRIMBLET.ERR" " was not altered in any way"
  expect_kept "$dir/log/CALLER"
  row "read-only: the log's directory (LOG.\$\$\$)" "stop \"Could not open temporary log file\", record ending \"was not altered in any way\"" 1

  # The working directory: a normal run writes nothing there.
  dir=$(new_dir)
  drimblet_board "$dir"
  read_only_dir "$dir/cwd"
  run_drimblet "$dir"
  expect_status 0 "$status" "read-only working directory (drimblet)"
  drimblet_result >"$dir/want"
  expect_same "$dir/want" "$dir/log/CALLER"
  # A stop's record cannot be written: the failure's number.
  run_drimblet "$dir" "$dir/log/NOSUCH"
  expect_status 5 "$status" "read-only working directory at a stop"
  expect_contains "$dir/screen.txt" "Error: 5"
  expect_same "$dir/want" "$dir/log/CALLER"
  row "read-only: working directory (DRIMBLET.ERR)" "a clean run completes; a stop whose record cannot be written ends with \"Abnormal Exit\", \"Error: 5\"" 5
fi

dir=$(new_dir)
drimblet_board "$dir"
run_drimblet "$dir" "$dir/nowhere/CALLER"
expect_status 1 "$status" "missing log directory (drimblet)"
expect_contains "$dir/screen.txt" "File not found or invalid: "
expect_contains "$dir/cwd/DRIMBLET.ERR" "File not found: "
row "missing: the log's directory (drimblet)" "help screen with \"File not found or invalid: \" and the path" 1

# --- A caller log that cannot be read (as an unprivileged user when root).

as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
for program in veskoran drimblet; do
  dir=$(new_dir)
  chmod 755 "$dir"
  veskoran_board "$dir"
  drimblet_board "$dir"
  chmod -R a+rwX "$dir"
  chmod 000 "$dir/log/CALLER.LOG" "$dir/log/CALLER"
  keep "$dir/log/CALLER.LOG" "$dir/log/CALLER"
  status=0
  if [ "$program" = veskoran ]; then
    (cd "$dir/cwd" && DOS_DRIVE_C=$dir at "1996-03-12 19:45:00" "${as_user[@]}" \
      "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) || status=$?
    expect_status 1 "$status" "unreadable log (veskoran)"
    expect_contains "$dir/screen.txt" 'Unable to locate C:\LOG\CALLER.LOG'
  else
    (cd "$dir/cwd" && at "1996-03-12 10:00:00" "${as_user[@]}" "$DRIMBLET" "$dir/log/CALLER" \
      >"$dir/screen.txt" 2>&1) || status=$?
    expect_status 1 "$status" "unreadable log (drimblet)"
    expect_contains "$dir/screen.txt" "File not found or invalid: "
  fi
  expect_kept "$dir/log/CALLER.LOG" "$dir/log/CALLER"
done
row "the caller log unreadable (mode 000, run as an ordinary user)" "veskoran: \"No Entries Found!\" bulletins and \"Unable to locate\"; drimblet: help screen \"File not found or invalid: \"" 1

# A directory where the log should be.
dir=$(new_dir)
drimblet_board "$dir"
mkdir "$dir/log/DIRLOG"
run_drimblet "$dir" "$dir/log/DIRLOG"
expect_status 1 "$status" "a directory as the log (drimblet)"
veskoran_board "$dir"
write_config "$dir" 'C:\LOG\DIRLOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
run_veskoran "$dir"
expect_status 1 "$status" "a directory as the log (veskoran)"
expect_contains "$dir/screen.txt" 'Unable to locate C:\LOG\DIRLOG'
row "a directory in place of the caller log" "as a missing log: help screen (drimblet), \"Unable to locate\" (veskoran)" 1

finish
