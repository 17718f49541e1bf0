# The user's break (SIGINT, also SIGTERM and SIGHUP) at many moments of a
# rollover (veskoran) and of a clean-up (drimblet): exit status 255 with
# "User Termination", the log old or complete new, and the next run ends
# normally with the result of a run that was never interrupted.
source ./lib.sh "$@"
source ./faults/board.sh
sweep_faketime

POINTS=${BREAK_POINTS:-30}
SIGNALS=(INT INT INT TERM HUP)

# ended_by_signal: the signal came before the program set up its handler;
# faketime then reports "Caught ..." and 1, and the program printed nothing.
ended_by_signal() { [ "$status" = 1 ] && ! grep -qv '^Caught ' "$dir/screen.txt"; }

# signal_for I: the signal of the I-th moment.
signal_for() { echo "${SIGNALS[$(($1 % ${#SIGNALS[@]}))]}"; }

# A break that landed: 255 with the words of PROGRAM ($check_program); else
# the run had ended first, or the signal came before the handler.
break_seen() {
  if [ "$status" = 255 ]; then
    broke=$((broke + 1))
    expect_contains "$dir/screen.txt" "User Termination"
    if [ "$check_program" = drimblet ]; then
      expect_contains "$dir/screen.txt" "Abnormal Exit"
      expect_contains "$dir/cwd/DRIMBLET.ERR" "User Termination"
    fi
  elif [ "$status" != 0 ] && ! ended_by_signal; then
    fail "SIG$sig after ${delay}s: exit status $status"
  fi
}
# Ctrl-C to the job: the words on the screen when it reached veskoran.
job_break_seen() {
  if grep -q "User Termination" "$dir/screen.txt"; then broke=$((broke + 1)); fi
}

# --- A rollover.
rollover_sweep

check_program=veskoran
i=0 old=0 new=0 broke=0
for delay in $(delays "$took" "$POINTS"); do
  sig=$(signal_for $i)
  i=$((i + 1))
  interrupt_and_rerun veskoran program "$sig" "$delay" break_seen
  expect_same "$ref/gen/BLT1" "$dir/gen/BLT1"
  cmp -s "$ref/twice.tot" "$dir/cwd/ORBNET.TOT" || expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  rm -rf "$dir"
done
echo "rollover broken at $POINTS moments over ${took}s: 255 $broke times; old log $old, new log $new"
[ "$broke" -gt 0 ] || fail "no break landed"
row "SIGINT/SIGTERM/SIGHUP at $POINTS moments of a rollover" "\"User Termination\" ($broke breaks landed); the log old ($old) or complete new ($new); the next run as without the break" 255

# Ctrl-C at a terminal reaches the whole foreground job.
i=0 old=0 new=0 broke=0
for delay in $(delays "$took" $((POINTS / 3))); do
  interrupt_and_rerun veskoran job INT "$delay" job_break_seen
  cmp -s "$ref/twice.tot" "$dir/cwd/ORBNET.TOT" || expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  rm -rf "$dir"
done
echo "rollover: Ctrl-C to the whole job at $((POINTS / 3)) moments: \"User Termination\" $broke times; old log $old, new log $new"
[ "$broke" -gt 0 ] || fail "no Ctrl-C to the job landed"
row "Ctrl-C to the whole foreground job at $((POINTS / 3)) moments of a rollover" "\"User Termination\" ($broke); the log old ($old) or complete new ($new); the next run as without the break" 255

# --- A clean-up.
cleanup_sweep

check_program=drimblet
i=0 old=0 new=0 broke=0
for delay in $(delays "$took" "$POINTS"); do
  sig=$(signal_for $i)
  i=$((i + 1))
  interrupt_and_rerun drimblet program "$sig" "$delay" break_seen
  rm -rf "$dir"
done
echo "clean-up broken at $POINTS moments over ${took}s: 255 $broke times; old log $old, new log $new"
[ "$broke" -gt 0 ] || fail "no break landed"
row "SIGINT/SIGTERM/SIGHUP at $POINTS moments of a clean-up" "\"Abnormal Exit\", \"User Termination\" on the screen and in DRIMBLET.ERR ($broke breaks landed); the log old ($old) or complete new ($new); the next run as without the break" 255

finish
