# kill -9 at many moments of a rollover of a large log (veskoran) and of a
# clean-up rewrite (drimblet): after each, the log is either the old one or
# the complete new one, and the next run ends normally with the result of a
# run that was never interrupted.
source ./lib.sh "$@"
source ./faults/board.sh
sweep_faketime

POINTS=${KILL_POINTS:-30}

# --- A rollover: February and March, 300,000 count lines each.
board=$(new_dir)
rollover_board "$board" 300000 300000
cp "$board/log/CALLER.LOG" "$board/old.log"
ref=$(new_dir)
cp -a "$board/." "$ref/"
took=$(seconds run_veskoran "$ref")
expect_status 0 "$status" "rollover without a fault"
cmp -s "$board/old.log" "$ref/log/CALLER.LOG" && fail "the rollover changed nothing"
# The new totals file is put in place right after the log's replacement: a
# kill between the two leaves the month without its entry (counted).
old=0 new=0 missing=0
for delay in $(delays "$took" "$POINTS"); do
  dir=$(new_dir)
  cp -a "$board/." "$dir/"
  start_veskoran "$dir"
  signal_after KILL "$delay"
  if cmp -s "$board/old.log" "$dir/log/CALLER.LOG"; then
    old=$((old + 1))
  elif cmp -s "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"; then
    new=$((new + 1))
  else
    fail "killed after ${delay}s: the log is neither the old one nor the new one"
  fi
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after a kill at ${delay}s"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  expect_same "$ref/gen/BLT1" "$dir/gen/BLT1"
  expect_same "$ref/gen/BLT2" "$dir/gen/BLT2"
  if [ ! -e "$dir/cwd/ORBNET.TOT" ] && cmp -s "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"; then
    missing=$((missing + 1))
  else
    expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  fi
  [ -e "$dir/log/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left after the run following a kill at ${delay}s"
  rm -rf "$dir"
done
echo "rollover killed at $POINTS moments over ${took}s: old log $old, new log $new, entry missing $missing"
[ "$old" -gt 0 ] || fail "no kill landed before the log's replacement"
row "kill -9 at $POINTS moments of a rollover (600,000 lines, ${took}s)" "the log old ($old) or complete new ($new); the next run's log, bulletins and totals as without the kill (the entry once; a kill between the log's replacement and the totals file's would leave the month without it: $missing)" "killed (SIGKILL)"

# --- A clean-up rewrite.
board=$(new_dir)
drimblet_board "$board"
awk -v DAYS=10 -v RUNS=3000 -f "$HERE/drimblet/big_log.awk" |
  sed 's/^01-\([0-9][0-9]\)-95/03-\1-96/; s/^01-16-95/03-12-96/' >"$board/log/CALLER"
cp "$board/log/CALLER" "$board/old.log"
ref=$(new_dir)
cp -a "$board/." "$ref/"
took=$(seconds run_drimblet "$ref")
expect_status 0 "$status" "clean-up without a fault"
cmp -s "$board/old.log" "$ref/log/CALLER" && fail "the clean-up changed nothing"
# A second clean-up of the new log, for a kill that came after the rewrite.
ref2=$(new_dir)
cp -a "$ref/." "$ref2/"
run_drimblet "$ref2"

old=0 new=0
for delay in $(delays "$took" "$POINTS"); do
  dir=$(new_dir)
  cp -a "$board/." "$dir/"
  start_drimblet "$dir"
  signal_after KILL "$delay"
  if cmp -s "$board/old.log" "$dir/log/CALLER"; then
    old=$((old + 1))
    want="$ref/log/CALLER"
  elif cmp -s "$ref/log/CALLER" "$dir/log/CALLER"; then
    new=$((new + 1))
    want="$ref2/log/CALLER"
  else
    fail "killed after ${delay}s: the log is neither the old one nor the new one"
    want=/dev/null
  fi
  run_drimblet "$dir"
  expect_status 0 "$status" "the clean-up after a kill at ${delay}s"
  expect_same "$want" "$dir/log/CALLER"
  [ -e "$dir/log/LOG.\$\$\$" ] && fail "LOG.\$\$\$ left after the run following a kill at ${delay}s"
  rm -rf "$dir"
done
echo "clean-up killed at $POINTS moments over ${took}s: old log $old, new log $new"
[ "$old" -gt 0 ] || fail "no kill landed before the rewrite"
row "kill -9 at $POINTS moments of a clean-up (210,000 lines, ${took}s)" "the log old ($old) or complete new ($new); the next run ends normally with the uninterrupted result" "killed (SIGKILL)"

finish
