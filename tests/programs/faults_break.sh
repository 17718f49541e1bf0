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

# --- A rollover.
board=$(new_dir)
rollover_board "$board" 300000 300000
cp "$board/log/CALLER.LOG" "$board/old.log"
ref=$(new_dir)
cp -a "$board/." "$ref/"
took=$(seconds run_veskoran "$ref")
expect_status 0 "$status" "rollover without a fault"
{
  cat "$ref/cwd/ORBNET.TOT"
  tail -n 3 "$ref/cwd/ORBNET.TOT"
} >"$ref/twice.tot"

i=0 old=0 new=0 broke=0
for delay in $(delays "$took" "$POINTS"); do
  dir=$(new_dir)
  cp -a "$board/." "$dir/"
  sig=$(signal_for $i)
  i=$((i + 1))
  start_veskoran "$dir"
  signal_after "$sig" "$delay"
  if [ "$status" = 255 ]; then
    broke=$((broke + 1))
    expect_contains "$dir/screen.txt" "User Termination"
  elif [ "$status" != 0 ] && ! ended_by_signal; then
    fail "SIG$sig after ${delay}s: exit status $status"
  fi
  if cmp -s "$board/old.log" "$dir/log/CALLER.LOG"; then
    old=$((old + 1))
  elif cmp -s "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"; then
    new=$((new + 1))
  else
    fail "SIG$sig after ${delay}s: the log is neither the old one nor the new one"
  fi
  first=$status
  cp "$dir/screen.txt" "$dir/first-screen.txt"
  run_veskoran "$dir"
  if [ "$status" != 0 ]; then
    echo "after SIG$sig at ${delay}s (exit $first), the next run ended with $status:" >&2
    tail -n 12 "$dir/first-screen.txt" "$dir/screen.txt" >&2
  fi
  expect_status 0 "$status" "the run after SIG$sig at ${delay}s"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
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
  dir=$(new_dir)
  cp -a "$board/." "$dir/"
  start_veskoran_group "$dir"
  group_signal_after INT "$delay"
  grep -q "User Termination" "$dir/screen.txt" && broke=$((broke + 1))
  if cmp -s "$board/old.log" "$dir/log/CALLER.LOG"; then
    old=$((old + 1))
  elif cmp -s "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"; then
    new=$((new + 1))
  else
    fail "Ctrl-C to the job after ${delay}s: the log is neither the old one nor the new one"
  fi
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after Ctrl-C to the job at ${delay}s"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  cmp -s "$ref/twice.tot" "$dir/cwd/ORBNET.TOT" || expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  rm -rf "$dir"
done
echo "rollover: Ctrl-C to the whole job at $((POINTS / 3)) moments: \"User Termination\" $broke times; old log $old, new log $new"
[ "$broke" -gt 0 ] || fail "no Ctrl-C to the job landed"
row "Ctrl-C to the whole foreground job at $((POINTS / 3)) moments of a rollover" "\"User Termination\" ($broke); the log old ($old) or complete new ($new); the next run as without the break" 255

# --- A clean-up.
board=$(new_dir)
drimblet_board "$board"
awk -v DAYS=10 -v RUNS=3000 -f "$HERE/drimblet/big_log.awk" |
  sed 's/^01-\([0-9][0-9]\)-95/03-\1-96/; s/^01-16-95/03-12-96/' >"$board/log/CALLER"
cp "$board/log/CALLER" "$board/old.log"
ref=$(new_dir)
cp -a "$board/." "$ref/"
took=$(seconds run_drimblet "$ref")
expect_status 0 "$status" "clean-up without a fault"
ref2=$(new_dir)
cp -a "$ref/." "$ref2/"
run_drimblet "$ref2"

i=0 old=0 new=0 broke=0
for delay in $(delays "$took" "$POINTS"); do
  dir=$(new_dir)
  cp -a "$board/." "$dir/"
  sig=$(signal_for $i)
  i=$((i + 1))
  start_drimblet "$dir"
  signal_after "$sig" "$delay"
  if [ "$status" = 255 ]; then
    broke=$((broke + 1))
    expect_contains "$dir/screen.txt" "Abnormal Exit"
    expect_contains "$dir/screen.txt" "User Termination"
    expect_contains "$dir/cwd/DRIMBLET.ERR" "User Termination"
  elif [ "$status" != 0 ] && ! ended_by_signal; then
    fail "SIG$sig after ${delay}s: exit status $status"
  fi
  if cmp -s "$board/old.log" "$dir/log/CALLER"; then
    old=$((old + 1))
    want="$ref/log/CALLER"
  elif cmp -s "$ref/log/CALLER" "$dir/log/CALLER"; then
    new=$((new + 1))
    want="$ref2/log/CALLER"
  else
    fail "SIG$sig after ${delay}s: the log is neither the old one nor the new one"
    want=/dev/null
  fi
  run_drimblet "$dir"
  expect_status 0 "$status" "the clean-up after SIG$sig at ${delay}s"
  expect_same "$want" "$dir/log/CALLER"
  rm -rf "$dir"
done
echo "clean-up broken at $POINTS moments over ${took}s: 255 $broke times; old log $old, new log $new"
[ "$broke" -gt 0 ] || fail "no break landed"
row "SIGINT/SIGTERM/SIGHUP at $POINTS moments of a clean-up" "\"Abnormal Exit\", \"User Termination\" on the screen and in DRIMBLET.ERR ($broke breaks landed); the log old ($old) or complete new ($new); the next run as without the break" 255

finish
