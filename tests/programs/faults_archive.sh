# The monthly archive at a rollover, written by the program itself: an
# archive that cannot be written leaves the old month in the log, records
# the problem, makes no totals entry, and the next run rolls over as if
# nothing had happened; a later rollover of the same day adds to the
# archive under new names and replaces nothing in it.
source ./lib.sh "$@"
source ./faults/board.sh

# A board and the same board rolled over without a fault.
dir=$(new_dir)
rollover_board "$dir" 50
ref=$(new_dir)
cp -a "$dir/." "$ref/"
run_veskoran "$ref"
expect_status 0 "$status" "rollover"
[ -f "$ref/log/MV031296.ZIP" ] || fail "no archive"
unzip -tq "$ref/log/MV031296.ZIP" >/dev/null || fail "the archive does not test whole"
[ "$(unzip -Z1 "$ref/log/MV031296.ZIP" | tr '\n' ' ')" = "CALLER.LOG BLT1 BLT2 BLT3 " ] ||
  fail "members: $(unzip -Z1 "$ref/log/MV031296.ZIP" | tr '\n' ' ')"
cp -a "$dir/." "$ref.board"
TEMP_DIRS+=("$ref.board")

# What stands at the archive's name: a directory, a file that is no zip
# archive, a file that cannot be read.
for kind in directory garbage unreadable; do
  dir=$(new_dir)
  cp -a "$ref.board/." "$dir/"
  case $kind in
    directory) mkdir "$dir/log/MV031296.ZIP" ;;
    garbage) printf 'not an archive\r\n' >"$dir/log/MV031296.ZIP" ;;
    unreadable) printf 'PK\003\004 cut short' >"$dir/log/MV031296.ZIP" ;;
  esac
  keep "$dir/log/CALLER.LOG" "$dir/gen/BLT1"
  [ -f "$dir/log/MV031296.ZIP" ] && keep "$dir/log/MV031296.ZIP"
  run_veskoran "$dir"
  expect_status 0 "$status" "archive: $kind"
  expect_kept "$dir/log/CALLER.LOG"
  [ -f "$dir/log/MV031296.ZIP" ] && expect_kept "$dir/log/MV031296.ZIP"
  expect_contains "$dir/prog/VESKORAN.ERR" 'Unable to perform archive procedure on C:\LOG\CALLER.LOG'
  expect_contains "$dir/prog/VESKORAN.ERR" "Problem with archive procedure on Bulletins"
  [ -e "$dir/cwd/ORBNET.TOT" ] && fail "archive $kind: a totals entry without an archive"
  [ -e "$dir/log/MAIL.\$\$\$" ] && fail "archive $kind: MAIL.\$\$\$ left behind"
  # The old month is kept, so this run counted both months into its bulletins.
  expect_contains "$dir/gen/BLT1" "Total Messages 03-11-96 through 03-12-96"
  rm -rf "$dir/log/MV031296.ZIP"
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after the archive $kind"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  # February's entry from February's lines, not from the bulletins of the
  # run that counted both months: the same entry as without the fault.
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  expect_contains "$dir/prog/VESKORAN.ERR" "BLT1 or BLT2 not of 02-96: Monthly Total built from the log"
  unzip -Z1 "$dir/log/MV031296.ZIP" | grep -qx CALLER.LOG || fail "archive $kind: the log not archived later"
done
row "an archive that cannot be written (a directory, a file that is no zip archive, one cut short at its name)" "records \"Unable to perform archive procedure on\" and \"Problem with archive procedure on Bulletins\"; the log keeps the old month, no totals entry; the next run rolls over and enters the month once, from its own lines" 0

# A zip on PATH is never run, whatever it does.
dir=$(new_dir)
cp -a "$ref.board/." "$dir/"
bin=$(new_dir)
printf '#!/bin/sh\ntouch "%s/zip-ran"\nexit 0\n' "$dir" >"$bin/zip"
chmod +x "$bin/zip"
RUN_PATH="$bin:$PATH" run_veskoran "$dir"
expect_status 0 "$status" "a zip on PATH"
[ -e "$dir/zip-ran" ] && fail "the zip on PATH ran"
expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
unzip -p "$dir/log/MV031296.ZIP" CALLER.LOG | cmp -s - "$ref.board/log/CALLER.LOG" ||
  fail "the archived log is not the old log"
row "a zip on PATH that exits 0 without writing anything" "never run: the archive is written in the program; the log shortened only once it is in the archive" 0

# A second rollover of the same day (the old month back in the log, as after
# a run that archived but could not replace the log): new member names, the
# first members as they were, still one entry for the month.
dir=$(new_dir)
cp -a "$ref/." "$dir/"
cp "$ref.board/log/CALLER.LOG" "$dir/log/CALLER.LOG"
printf '%s\r\n' '03-12-96 (03:14) Beginning FIDO Message Export' '      1 Msg(s)from area: ALPHA.' \
  >>"$dir/log/CALLER.LOG"
cp "$dir/log/CALLER.LOG" "$dir/second.log"
unzip -p "$ref/log/MV031296.ZIP" CALLER.LOG >"$dir/first.member"
run_veskoran "$dir"
expect_status 0 "$status" "a second rollover of the day"
[ "$(unzip -Z1 "$dir/log/MV031296.ZIP" | tr '\n' ' ')" = "CALLER.LOG BLT1 BLT2 BLT3 CALLER-2.LOG BLT1-2 BLT2-2 BLT3-2 " ] ||
  fail "members: $(unzip -Z1 "$dir/log/MV031296.ZIP" | tr '\n' ' ')"
unzip -p "$dir/log/MV031296.ZIP" CALLER.LOG | cmp -s - "$dir/first.member" || fail "the first member changed"
unzip -p "$dir/log/MV031296.ZIP" CALLER-2.LOG | cmp -s - "$dir/second.log" || fail "the second log is not archived"
expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
row "a second rollover on the same day (the archive holds CALLER.LOG and the bulletins)" "adds CALLER-2.LOG, BLT1-2, BLT2-2, BLT3-2; the first members unchanged; the month's entry not added again" 0

# No command interpreter ever sees a path: a log directory whose name holds
# shell syntax holds the archive like any other.
dir=$(new_dir)
cp -a "$ref.board/." "$dir/"
odd='log $(touch PWNED); `touch PWNED2` "q" '"'"'s'"'"
mv "$dir/log" "$dir/$odd"
write_config "$dir" "C:\\$odd\\CALLER.LOG" 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
run_veskoran "$dir"
expect_status 0 "$status" "rollover in a directory with shell syntax in its name"
expect_same "$ref/log/CALLER.LOG" "$dir/$odd/CALLER.LOG"
unzip -l "$dir/$odd/MV031296.ZIP" | grep -qw CALLER.LOG || fail "not archived"
find "$dir" /tmp -maxdepth 2 -name "PWNED*" 2>/dev/null | grep -q . && fail "a command ran"
row "a log directory named with \$(...), backquotes, quotes and blanks at a rollover" "the archive is made there; the rollover completes; no command runs" 0

finish
