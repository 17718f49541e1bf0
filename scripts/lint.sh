#!/usr/bin/env bash
# Formatting (clang-format), clang-tidy (the checks of .clang-tidy) and
# cppcheck over the sources; prints every finding and exits 1 on any.
# Needs a configured build directory for the compile commands (default: build).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
if [ ! -f "$BUILD/compile_commands.json" ]; then
  echo "lint: $BUILD/compile_commands.json missing: configure a build first (BUILD=<dir>)" >&2
  exit 2
fi
status=0
sources() { git ls-files 'src/*.cc' | grep -v '_test\.cc$'; }

echo "== clang-format"
git ls-files 'src/*.cc' 'src/*.h' 'tests/*.cc' 'tests/*.h' 'bench/*.cc' 'fuzz/*.cc' 'fuzz/*.h' |
  xargs clang-format --dry-run --Werror || status=1

echo "== clang-tidy"
# Its notes on stderr ("N warnings generated") are no findings; a file it
# cannot compile is.
findings=$(sources | xargs -P "$(nproc)" -n 4 clang-tidy -p "$BUILD" --quiet 2>&1 |
  grep -E 'warning:|error:|Error while processing')
if [ -n "$findings" ]; then
  echo "$findings"
  status=1
fi

echo "== cppcheck"
# shellcheck disable=SC2046
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
  -j "$(nproc)" --inline-suppr -I src $(sources) || status=1

[ "$status" -eq 0 ] && echo "lint: clean"
exit $status
