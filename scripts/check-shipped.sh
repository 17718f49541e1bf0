#!/usr/bin/env bash
# Fails when a shipped program holds code of the test tree: runs nm on the
# built veskoran and drimblet and looks for any symbol of the test tree's
# namespace (the fakes, boards and fixtures of tests/support/).
#
#   bash scripts/check-shipped.sh build-ci-plain     # default: build
#
# The code of tests/support is in namespace support (every header there
# opens it), so any symbol of that namespace is one.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}

for header in tests/support/*.h; do
  if ! grep -q '^namespace support {' "$header"; then
    echo "check-shipped: $header does not open namespace support" >&2
    exit 2
  fi
done
pattern='(^|[^[:alnum:]_:])support::'

status=0
for program in veskoran drimblet; do
  binary="$BUILD/$program"
  if [ ! -x "$binary" ]; then
    echo "check-shipped: $binary missing: build it first" >&2
    exit 2
  fi
  # The symbol names alone, demangled (address and kind cut off).
  symbols=$(nm -C "$binary" | sed -E 's/^[0-9a-fA-F ]* [A-Za-z?-] //')
  if ! grep -qx 'main' <<<"$symbols"; then
    echo "check-shipped: $binary has no symbol table (stripped?)" >&2
    exit 2
  fi
  found=$(grep -E "$pattern" <<<"$symbols" | sort -u | sed 's/^/  /' || true)
  if [ -n "$found" ]; then
    echo "check-shipped: $program holds code of the test tree:"
    echo "$found"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "check-shipped: veskoran and drimblet hold no code of tests/support"
exit $status
