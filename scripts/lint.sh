#!/usr/bin/env bash
# Formatting, clang-tidy (its default checks) and cppcheck over the sources.
# Needs a configured build directory for the compile commands (default: build).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
status=0
files=$(git ls-files 'src/*.cc' 'src/*.h' 'tests/*.cc' 'tests/*.h' 'bench/*.cc' 'fuzz/*.cc')
echo "== clang-format"
clang-format --dry-run --Werror $files || status=1
echo "== clang-tidy"
git ls-files 'src/*.cc' | grep -v '_test\.cc$' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$BUILD" --quiet 2>/dev/null | grep -E 'warning:|error:' && status=1
echo "== cppcheck"
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
  --inline-suppr -I src $(git ls-files 'src/*.cc' | grep -v '_test\.cc$') || status=1
exit $status
