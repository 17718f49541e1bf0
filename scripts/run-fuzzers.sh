#!/usr/bin/env bash
# Runs the four libFuzzer harnesses of fuzz/ in parallel for a bounded time.
#   bash scripts/run-fuzzers.sh [SECONDS_EACH]      (default 600)
# Builds them first (clang, build-fuzz/), replays the kept inputs of
# fuzz/regressions/, then fuzzes each harness with a share of the cores,
# starting from fuzz/seeds/ and the corpus of earlier runs. Prints the
# executions and the coverage of each; exits non-zero on any finding
# (crash, sanitizer report, broken invariant), whose input is left in
# build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-600}
BUILD=${BUILD:-build-fuzz}
FUZZERS=(scanner configuration networks cleanup)

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DVESKORAN_FUZZ=ON -DVESKORAN_TESTS=OFF >/dev/null
cmake --build "$BUILD" >/dev/null

cores=$(nproc)
jobs=$((cores / ${#FUZZERS[@]}))
[ "$jobs" -ge 1 ] || jobs=1
mkdir -p "$BUILD/findings" "$BUILD/logs"

# The inputs that once found something must pass.
for name in "${FUZZERS[@]}"; do
  kept=(fuzz/regressions/"$name"/*)
  [ -e "${kept[0]}" ] || continue
  "$BUILD/fuzz/${name}_fuzzer" "${kept[@]}" >"$BUILD/logs/$name.regressions" 2>&1 || {
    echo "regression input of $name fails: see $BUILD/logs/$name.regressions" >&2
    exit 1
  }
done

pids=()
for name in "${FUZZERS[@]}"; do
  corpus="$BUILD/corpus/$name"
  mkdir -p "$corpus"
  "$BUILD/fuzz/${name}_fuzzer" "$corpus" "fuzz/seeds/$name" \
    -fork="$jobs" -max_total_time="$SECONDS_EACH" -max_len=16384 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$BUILD/findings/$name-" -print_final_stats=1 \
    >"$BUILD/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!FUZZERS[@]}"; do
  wait "${pids[$i]}" || failed=1
done

# exec/s: the average over the run; cov: code edges reached; ft: features
# (edges with hit counts); crashes: ooms/timeouts/crashes.
printf '%-14s %8s %14s %8s %8s %8s %8s\n' fuzzer seconds executions exec/s cov ft crashes
for name in "${FUZZERS[@]}"; do
  log="$BUILD/logs/$name.log"
  # The last statistics line of the fork mode: "#RUNS: cov: C ft: F corp: N exec/s E
  # oom/timeout/crash: a/b/c time: Ts job: J ...".
  awk -v name="$name" '
    /^#[0-9]+: cov:/ { line = $0 }
    END {
      n = split(line, f, " ")
      runs = f[1]; gsub(/[#:]/, "", runs)
      for (i = 1; i <= n; i++) {
        if (f[i] == "cov:") cov = f[i + 1]
        if (f[i] == "ft:") ft = f[i + 1]
        if (f[i] == "oom/timeout/crash:") crash = f[i + 1]
        if (f[i] == "time:") time = f[i + 1]
      }
      gsub(/s/, "", time)
      rate = time > 0 ? int(runs / time) : 0
      printf "%-14s %8s %14s %8s %8s %8s %8s\n", name, time, runs, rate, cov, ft, crash
    }' "$log"
done
found=$(find "$BUILD/findings" -type f | wc -l)
if [ "$failed" -ne 0 ] || [ "$found" -ne 0 ]; then
  echo "FINDINGS: $found input(s) in $BUILD/findings (logs in $BUILD/logs)" >&2
  exit 1
fi
echo "no findings"
