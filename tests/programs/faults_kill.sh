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
# The totals file with the month's entry twice: a kill after the entry and
# before the log's replacement has the next run roll over again.
{
  cat "$ref/cwd/ORBNET.TOT"
  tail -n 3 "$ref/cwd/ORBNET.TOT"
} >"$ref/twice.tot"

old=0 new=0 twice=0
for delay in $(delays "$took" "$POINTS"); do
  interrupt_and_rerun veskoran program KILL "$delay"
  expect_same "$ref/gen/BLT1" "$dir/gen/BLT1"
  expect_same "$ref/gen/BLT2" "$dir/gen/BLT2"
  if cmp -s "$ref/twice.tot" "$dir/cwd/ORBNET.TOT"; then
    twice=$((twice + 1))
  else
    expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  fi
  [ -e "$dir/log/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left after the run following a kill at ${delay}s"
  rm -rf "$dir"
done
echo "rollover killed at $POINTS moments over ${took}s: old log $old, new log $new, entry twice $twice"
[ "$old" -gt 0 ] || fail "no kill landed before the log's replacement"
row "kill -9 at $POINTS moments of a rollover (600,000 lines, ${took}s)" "the log old ($old) or complete new ($new); the next run's log, bulletins and totals as without the kill (a kill between the totals entry and the log's replacement gives the month's entry twice: $twice)" "killed (SIGKILL)"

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
  interrupt_and_rerun drimblet program KILL "$delay"
  [ -e "$dir/log/LOG.\$\$\$" ] && fail "LOG.\$\$\$ left after the run following a kill at ${delay}s"
  rm -rf "$dir"
done
echo "clean-up killed at $POINTS moments over ${took}s: old log $old, new log $new"
[ "$old" -gt 0 ] || fail "no kill landed before the rewrite"
row "kill -9 at $POINTS moments of a clean-up (210,000 lines, ${took}s)" "the log old ($old) or complete new ($new); the next run ends normally with the uninterrupted result" "killed (SIGKILL)"

finish
