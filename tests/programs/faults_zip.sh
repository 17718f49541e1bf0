# The archiver missing, failing (exit 12) or killed at a rollover: the old
# month stays in the log, the problems are recorded, no totals entry is
# made, and the next run with a working zip rolls over as if nothing had
# happened.
source ./lib.sh "$@"
source ./faults/board.sh

# A board and the same board rolled over without a fault.
dir=$(new_dir)
rollover_board "$dir" 50
ref=$(new_dir)
cp -a "$dir/." "$ref/"
run_veskoran "$ref"
expect_status 0 "$status" "rollover with zip"
[ -f "$ref/log/MV031296.ZIP" ] || fail "no archive"
cp -a "$dir/." "$ref.board"
TEMP_DIRS+=("$ref.board")

bin=$(new_dir)
printf '#!/bin/sh\nexit 12\n' >"$bin/failing"
printf '#!/bin/sh\nkill -9 $$\n' >"$bin/killed"
chmod +x "$bin/failing" "$bin/killed"
# Only what the program needs on PATH, so "missing" really is missing.
mkdir "$bin/none" "$bin/fails" "$bin/dies"
ln -s "$bin/failing" "$bin/fails/zip"
ln -s "$bin/killed" "$bin/dies/zip"

for kind in none fails dies; do
  dir=$(new_dir)
  cp -a "$ref.board/." "$dir/"
  keep "$dir/log/CALLER.LOG" "$dir/gen/BLT1"
  RUN_PATH="$bin/$kind" run_veskoran "$dir"
  expect_status 0 "$status" "zip: $kind"
  expect_kept "$dir/log/CALLER.LOG"
  expect_contains "$dir/prog/VESKORAN.ERR" 'Unable to perform archive procedure on C:\LOG\CALLER.LOG'
  expect_contains "$dir/prog/VESKORAN.ERR" "Problem with archive procedure on Bulletins"
  [ -e "$dir/cwd/ORBNET.TOT" ] && fail "zip $kind: a totals entry without an archive"
  [ -e "$dir/log/MAIL.\$\$\$" ] && fail "zip $kind: MAIL.\$\$\$ left behind"
  [ -e "$dir/log/MV031296.ZIP" ] && fail "zip $kind: an archive appeared"
  # The old month is kept, so this run counted both months into its bulletins.
  expect_contains "$dir/gen/BLT1" "Total Messages 03-11-96 through 03-12-96"
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after zip $kind"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  [ "$(wc -l <"$dir/cwd/ORBNET.TOT")" = 6 ] || fail "zip $kind: the totals file has not one entry"
  unzip -l "$dir/log/MV031296.ZIP" | grep -qw CALLER.LOG || fail "zip $kind: the log not archived later"
done
row "zip missing from PATH at a rollover" "records \"Unable to perform archive procedure on\" and \"Problem with archive procedure on Bulletins\"; the log keeps the old month; the next run rolls over" 0
row "zip failing (a fake zip that exits 12)" "as zip missing" 0
row "zip killed (a fake zip that kills itself with SIGKILL)" "as zip missing" 0

# No command interpreter ever sees a path: a log directory whose name holds
# shell syntax reaches zip as one argument.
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
row "a log directory named with \$(...), backquotes, quotes and blanks at a rollover" "zip gets the path as one argument; the rollover completes; no command runs" 0

finish
