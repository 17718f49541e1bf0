#!/usr/bin/env bash
# Builds both programs with AddressSanitizer/UBSan and runs the fault and
# hostile-input tests (tests/programs/faults_*.sh), then prints their rows
# as the table of docs/reliability.md. Exits non-zero when a check failed.
#   bash scripts/run-fault-tests.sh
# (Run as root for the tmpfs file systems of the full-disk and read-only
# cases; without root those cases are skipped and say so.)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
BUILD=${BUILD:-build-faults}
cmake -S . -B "$BUILD" -G Ninja -DVESKORAN_SANITIZE=ON >/dev/null || exit 1
cmake --build "$BUILD" --target veskoran drimblet >/dev/null || exit 1

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
failed=0
for script in tests/programs/faults_*.sh; do
  name=$(basename "$script" .sh)
  out=$(cd tests/programs && bash "$(basename "$script")" "../../$BUILD/veskoran" "../../$BUILD/drimblet" 2>&1)
  status=$?
  grep '^ROW|' <<<"$out" | sed "s/^ROW|/$name|/" >>"$rows"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "$name FAILED:" >&2
    grep -v '^ROW|' <<<"$out" >&2
  else
    grep -v '^ROW|' <<<"$out" | grep -v '^ok$' | sed "s/^/$name: /"
  fi
done

echo
echo "| Test | Fault or input | Outcome | Exit status | Lost |"
echo "|---|---|---|---|---|"
while IFS='|' read -r test fault outcome status lost; do
  echo "| $test | $fault | $outcome | $status | $lost |"
done <"$rows"
exit $failed
