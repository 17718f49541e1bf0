# kill -9 at many moments of a rollover of a large log (veskoran) and of a
# clean-up rewrite (drimblet): after each, the log is either the old one or
# the complete new one, and the next run ends normally with the result of a
# run that was never interrupted.
source ./lib.sh "$@"
source ./faults/board.sh
sweep_faketime

POINTS=${KILL_POINTS:-30}

# --- A rollover: February and March, 300,000 count lines each. The totals
# file is put in place before the log is replaced, so no moment may leave
# the month without its entry.
rollover_sweep

old=0 new=0
for delay in $(delays "$took" "$POINTS"); do
  interrupt_and_rerun veskoran program KILL "$delay"
  expect_same "$ref/gen/BLT1" "$dir/gen/BLT1"
  expect_same "$ref/gen/BLT2" "$dir/gen/BLT2"
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  [ -e "$dir/log/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left after the run following a kill at ${delay}s"
  # What the killed run was writing is gone after the next one.
  left=$(find "$dir" -name '.*.new' -o -name 'MV*.ZIP.??????')
  [ -n "$left" ] && fail "after a kill at ${delay}s the next run left: $left"
  rm -rf "$dir"
done
echo "rollover killed at $POINTS moments over ${took}s: old log $old, new log $new"
[ "$old" -gt 0 ] || fail "no kill landed before the log's replacement"
row "kill -9 at $POINTS moments of a rollover (600,000 lines, ${took}s)" "the log old ($old) or complete new ($new); the next run's log, bulletins and totals as without the kill (the entry once at every moment); no work file of the killed run left after the next" "killed (SIGKILL)"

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
