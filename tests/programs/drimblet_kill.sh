# A clean-up killed outright (kill -9) at many moments of a run on a large
# log leaves the log either as it was or fully rewritten, never partial.
source ./lib.sh "$@"
# faketime is called directly here, to reach the program's own process; a
# sanitizer build must accept its preloaded library, as in lib.sh.
export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}"

WHEN="1995-01-16 10:00:00"

dir=$(new_dir)
awk -v DAYS=15 -v RUNS=1500 -f "$HERE/drimblet/big_log.awk" >"$dir/before"
# The expected result of an uninterrupted run.
cp "$dir/before" "$dir/CALLER"
started=$(date +%s%N)
(cd "$dir" && at "$WHEN" "$DRIMBLET" CALLER >/dev/null 2>&1) || fail "uninterrupted run"
# The kills are spread over the length of a whole run on this machine.
run_ms=$((($(date +%s%N) - started) / 1000000))
mv "$dir/CALLER" "$dir/after"
cmp -s "$dir/before" "$dir/after" && fail "the run changed nothing"

untouched=0
rewritten=0
for step in $(seq 0 23); do
  delay=$(awk -v ms="$run_ms" -v step="$step" 'BEGIN { printf "%.3f", ms * step / 20000 }')
  cp "$dir/before" "$dir/CALLER"
  (cd "$dir" && exec faketime "$WHEN" "$DRIMBLET" CALLER >/dev/null 2>&1) &
  runner=$!
  pid=$(program_of "$runner")
  sleep "$delay"
  # Only while it is still the program: process numbers are reused.
  if still_child "$runner" "$pid"; then kill -9 "$pid" 2>/dev/null; fi
  wait "$runner" 2>/dev/null
  # faketime leaves its shared memory behind when its program dies of a
  # signal; a later faketime with the same process number would fail.
  rm -f "/dev/shm/faketime_shm_$runner" "/dev/shm/sem.faketime_sem_$runner"
  if cmp -s "$dir/before" "$dir/CALLER"; then
    untouched=$((untouched + 1))
  elif cmp -s "$dir/after" "$dir/CALLER"; then
    rewritten=$((rewritten + 1))
  else
    fail "killed after ${delay}s: the log is neither as it was nor fully rewritten"
  fi
done
echo "a run takes ${run_ms} ms; killed untouched $untouched, rewritten $rewritten"
# The loop reached the middle of the run at least once.
[ "$untouched" -gt 0 ] || fail "no kill landed before the rewrite"

finish
