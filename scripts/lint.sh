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
# The Windows backend (*_windows.cc) compiles for Windows only: see below.
# The fakes of tests/support/ are code the tests stand on: linted as src/ is.
sources() {
  git ls-files 'src/*.cc' 'tests/support/*.cc' | grep -v '_test\.cc$' | grep -v '_windows\.cc$'
}

echo "== clang-format"
git ls-files 'src/*.cc' 'src/*.h' 'tests/*.cc' 'tests/*.h' 'bench/*.cc' 'fuzz/*.cc' 'fuzz/*.h' |
  xargs clang-format --dry-run --Werror || status=1

echo "== clang-tidy"
# Its notes on stderr ("N warnings generated") are no findings; a file it
# cannot compile is.
# GCC's own warning options in the compile commands (-Wno-restrict) are
# none of clang's: not a finding.
findings=$(sources | xargs -P "$(nproc)" -n 4 clang-tidy -p "$BUILD" --quiet \
  --extra-arg=-Wno-unknown-warning-option 2>&1 |
  grep -E 'warning:|error:|Error while processing')
if [ -n "$findings" ]; then
  echo "$findings"
  status=1
fi

# With a configured Windows build (WINDOWS_BUILD, default the one
# `scripts/cross-check.sh windows` makes) clang-tidy takes the Windows
# backend too, for the MinGW target with MinGW's C++ headers.
WINDOWS_BUILD=${WINDOWS_BUILD:-build-cross/windows/build}
if [ -f "$WINDOWS_BUILD/compile_commands.json" ] && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "== clang-tidy, Windows backend"
  windows_args=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++
    --extra-arg=-Wno-unknown-warning-option)
  for dir in $(x86_64-w64-mingw32-g++-posix -xc++ -E -v /dev/null 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search/p' | grep '^ /.*c++'); do
    windows_args+=("--extra-arg=-isystem$dir")
  done
  findings=$(git ls-files 'src/*_windows.cc' | xargs -P "$(nproc)" -n 2 clang-tidy \
    -p "$WINDOWS_BUILD" --quiet "${windows_args[@]}" 2>&1 |
    grep -E 'warning:|error:|Error while processing' | sort -u)
  if [ -n "$findings" ]; then
    echo "$findings"
    status=1
  fi
fi

echo "== cppcheck"
# shellcheck disable=SC2046
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
  -j "$(nproc)" --inline-suppr -I src -I tests $(sources) || status=1

echo "== include circles"
# Between files they fail; those between modules and folders are printed.
bash scripts/check-includes.sh || status=1

[ "$status" -eq 0 ] && echo "lint: clean"
exit $status
