#!/usr/bin/env bash
# Fails when a shipped program holds code of the test tree: runs nm on the
# built veskoran and drimblet and looks for every class, struct and free
# function that the headers under tests/ define (the fakes of tests/support/,
# the boards and fixtures of tests/support/), as they are named now.
#
#   bash scripts/check-shipped.sh build-ci-plain     # default: build
#
# A type counts wherever it appears unqualified in a symbol (its members,
# its vtable, a function taking it); a function where it is defined at the
# top level, as the test tree defines its helpers.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}

# What the test tree's headers define at the top level, at the start of a
# line: the .cc files define what those declare, and keep their own helpers
# in unnamed namespaces.
mapfile -t types < <(find tests -name '*.h' -exec sed -nE \
  's/^(class|struct) +([A-Za-z_][A-Za-z0-9_]*)( *(final|:|\{).*)?$/\2/p' {} + | sort -u)
mapfile -t functions < <(find tests -name '*.h' -exec grep -hE '^[A-Za-z_]' {} + |
  grep -vE '^(class|struct|template|using|namespace|enum|typedef|return)\b' |
  sed -nE 's/^[^(]*[ *&]([A-Za-z_][A-Za-z0-9_]*)\(.*/\1/p' | sort -u)
if [ "${#types[@]}" -eq 0 ] || [ "${#functions[@]}" -eq 0 ]; then
  echo "check-shipped: no names found under tests/" >&2
  exit 2
fi
join() {
  local IFS='|'
  echo "$*"
}
pattern="(^|[^[:alnum:]_:~])($(join "${types[@]}"))([^[:alnum:]_]|$)|^($(join "${functions[@]}"))\("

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
[ "$status" -eq 0 ] &&
  echo "check-shipped: veskoran and drimblet hold none of ${#types[@]} types and ${#functions[@]} functions of tests/"
exit $status
