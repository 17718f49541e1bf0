# A rollover stopped dead at every one of its file calls (open, write,
# fsync, close, rename, unlink, chown, chmod, the archive's stdio), as a
# kill -9 or a power cut would stop it, then the next night's run: no
# moment may lose a line of the old month or the month's entry, or enter
# it twice. The stop comes from a small preloaded library that counts the
# calls and kills the process at the chosen one, before it is made.
source ./lib.sh "$@"
source ./faults/board.sh
sweep_faketime

command -v c++ >/dev/null || { echo "skipped: no C++ compiler for the preloaded library"; exit 0; }
stopper=$TEST_ROOT/stop_at_call.so
c++ -std=c++20 -shared -fPIC -O1 -o "$stopper" "$HERE/faults/stop_at_call.cc" -ldl ||
  { fail "the preloaded library does not build"; finish; }

# run_stopped DIR N: the rollover of DIR stopped at its Nth file call (0:
# never; the calls then counted into DIR/calls).
run_stopped() {
  local dir=$1 n=$2
  status=0
  (cd "$dir/cwd" && DOS_DRIVE_C=$dir LD_PRELOAD=$stopper STOP_PROGRAM=veskoran STOP_AT_CALL=$n \
    STOP_COUNT_FILE=$dir/calls at "1996-03-12 19:45:00" "$dir/prog/veskoran" VESKORAN.CFG \
    >"$dir/screen.txt" 2>&1) || status=$?
}

board=$(new_dir)
rollover_board "$board"
cp "$board/log/CALLER.LOG" "$board/old.log"
ref=$(new_dir)
cp -a "$board/." "$ref/"
run_stopped "$ref" 0
expect_status 0 "$status" "the rollover counted"
calls=$(cat "$ref/calls")
[ "$calls" -gt 50 ] || fail "only $calls file calls counted"
[ "$(grep -c '^Export: ' "$ref/cwd/ORBNET.TOT")" = 1 ] || fail "the undisturbed rollover: not one entry"

old=0 new=0 entered=0
for n in $(seq 1 "$calls"); do
  dir=$(new_dir)
  cp -a "$board/." "$dir/"
  run_stopped "$dir" "$n"
  sweep_faketime
  if cmp -s "$board/old.log" "$dir/log/CALLER.LOG"; then
    old=$((old + 1))
  elif cmp -s "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"; then
    new=$((new + 1))
    # The month left the log: its entry must be there already.
    grep -q '^Export: Total Messages 02-28-96' "$dir/cwd/ORBNET.TOT" 2>/dev/null ||
      fail "stopped at call $n: the log shortened without the month's entry"
  else
    fail "stopped at call $n: the log is neither the old one nor the new one"
  fi
  [ -e "$dir/cwd/ORBNET.TOT" ] && entered=$((entered + 1))
  # Every line of the old month in the log or in the day's archive.
  {
    cat "$dir/log/CALLER.LOG"
    [ -e "$dir/log/MV031296.ZIP" ] && unzip -p "$dir/log/MV031296.ZIP" 'CALLER*.LOG' 2>/dev/null
  } >"$dir/kept.lines"
  awk 'NR == FNR { have[$0] = 1; next } !($0 in have) { lost++ } END { exit lost > 0 }' \
    "$dir/kept.lines" "$board/old.log" || fail "stopped at call $n: a line of the old month lost"
  # The next night.
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after a stop at call $n"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  expect_same "$ref/gen/BLT1" "$dir/gen/BLT1"
  expect_same "$ref/gen/BLT2" "$dir/gen/BLT2"
  left=$(find "$dir" -name '.*.new' -o -name 'MV*.ZIP.??????' -o -name 'MAIL.$$$')
  [ -n "$left" ] && fail "after a stop at call $n the next run left: $left"
  rm -rf "$dir"
done
echo "rollover stopped at each of its $calls file calls: old log $old, new log $new, totals entry in place $entered"
[ "$old" -gt 0 ] && [ "$new" -gt 0 ] || fail "the stops did not fall on both sides of the log's replacement"
row "a rollover stopped dead (SIGKILL from a preloaded library) at each of its $calls file calls, then the next night" "the log old ($old) or complete new ($new), never shortened without the entry (in place after $entered stops); the next night's log, bulletins and totals as undisturbed, one entry; every line of the old month in the log or the day's archive; no work file left" "killed (SIGKILL)"

finish
