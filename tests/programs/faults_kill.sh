# kill -9 at many moments of a rollover of a large log (veskoran) and of a
# clean-up rewrite (drimblet): after each, the log is either the old one or
# the complete new one, and the next run ends normally with the result of a
# run that was never interrupted.
source ./lib.sh "$@"
source ./faults/board.sh
sweep_faketime

POINTS=${KILL_POINTS:-30}

# --- A rollover: February and March, 300,000 count lines each. A kill
# after the totals entry and before the log's replacement has the next run
# roll over again: the month's entry twice.
rollover_sweep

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
cleanup_sweep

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
