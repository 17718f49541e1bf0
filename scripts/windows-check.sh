#!/usr/bin/env bash
# Cross-builds both programs and their unit tests for Windows x86-64 with
# MinGW-w64 (cmake/mingw-w64.cmake), runs them under Wine and compares every
# file they leave with the native Linux build's:
#   - the unit tests (unit_tests.exe);
#   - the example board: the first run of the day, the clean-up, the change
#     of month (rollover, with its archive) and the clean-up of the new month;
#     every file, screen and exit status (archives by member names and
#     content, as their headers hold times of the disk);
#   - a generated caller log of about 20 MB;
#   - the clock in 2038: a bulletin dated Wednesday, 03-31-38.
# The clock is fixed by faketime around Wine; Wine's own server is started
# first, outside faketime, and the monotonic clock is left alone, so Wine's
# waits still end.
#
#   bash scripts/setup-cross.sh windows    (once, as root)
#   bash scripts/windows-check.sh
#
# Prints the Windows row of scripts/cross-check.sh's table and exits
# non-zero unless it is right. Work is kept in build-cross/windows (the
# libraries built once by scripts/mingw-prefix.sh, a Wine prefix of its own);
# JOBS sets the build jobs.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-4}
out=$root/build-cross
win=$out/windows
mkdir -p "$win"

log() { echo "== $*" >&2; }

export WINEPREFIX=$win/wineprefix WINEDEBUG=-all
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] || { echo "wine64 is missing (scripts/setup-cross.sh windows)" >&2; exit 1; }

log "native build"
cmake -S . -B "$out/native" -G Ninja -DVESKORAN_TESTS=OFF >"$out/native.log" 2>&1 &&
  cmake --build "$out/native" -j "$jobs" >>"$out/native.log" 2>&1 ||
  { echo "native build failed: $out/native.log" >&2; exit 1; }
g++ -O2 -std=c++20 -o "$out/gen_caller_log" bench/gen_caller_log.cc ||
  { echo "the log generator does not build" >&2; exit 1; }
big_log=$out/big-caller.log
[ -s "$big_log" ] || "$out/gen_caller_log" --lines 570000 --days 28 --end 03-31-96 >"$big_log"
log_2038=$out/caller-2038.log
[ -s "$log_2038" ] || "$out/gen_caller_log" --lines 3000 --days 3 --end 03-31-38 >"$log_2038"

# The prefix is set up once, and then never again: under faketime Wine
# would take the faked file times for a newer Wine and update it midway.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  log "a Wine prefix"
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
fi
echo disable >"$WINEPREFIX/.update-timestamp"
# The server lives for the whole check, outside faketime (a frozen clock
# would stop its timers).
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null' EXIT

built=no units=- board_cell=- big_cell=- clock_cell=-
log "windows: libraries"
if ! bash scripts/mingw-prefix.sh >"$win/prefix.log" 2>&1; then
  built="no: libraries (see $win/prefix.log)"
else
  log "windows: build"
  if cmake -S . -B "$win/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    >"$win/build.log" 2>&1 && cmake --build "$win/build" -j "$jobs" >>"$win/build.log" 2>&1; then
    built=yes
  else
    built="no (see $win/build.log)"
  fi
fi

# run DIR WHEN PROGRAM ARGS...: PROGRAM in DIR with the clock fixed; native
# programs by path, Windows ones ("*.exe") under Wine.
run() {
  local dir=$1 when=$2
  shift 2
  case "$1" in
    *.exe) (cd "$dir" && FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 faketime "$when" "$wine" "$@") ;;
    *) (cd "$dir" && faketime "$when" "$@") ;;
  esac
}

run_dir=$out/run-windows
# step NAME STEP WHEN PROGRAM ARGS...: one run in PCB; the board's files,
# the screen, standard error and the status kept as they are after it.
step() {
  local name=$1 stepname=$2 when=$3
  shift 3
  local status=0
  DOS_DRIVE_C=$run_dir run "$run_dir/PCB" "$when" "$@" \
    >"$run_dir/$stepname.screen" 2>"$run_dir/$stepname.stderr" || status=$?
  echo "$status" >"$run_dir/$stepname.status"
  local dest=$out/results/$name/$stepname
  rm -rf "$dest"
  mkdir -p "$dest"
  cp -r "$run_dir/." "$dest/"
  rm -f "$dest"/PCB/veskoran* "$dest"/PCB/drimblet*
  rm -f "$run_dir/$stepname".*
}

# prepare BINDIR SUFFIX: a fresh board folder with the programs in PCB.
prepare() {
  rm -rf "$run_dir"
  mkdir -p "$run_dir"
  cp -r examples/board/. "$run_dir/"
  cp "$1/veskoran$2" "$1/drimblet$2" "$run_dir/PCB/"
}

# board NAME BINDIR SUFFIX: the example board's four runs.
board() {
  local name=$1 bindir=$2 x=$3
  rm -rf "$out/results/$name/board"
  prepare "$bindir" "$x"
  step "$name/board" 1-first-day "1996-03-31 19:45:00" "./veskoran$x" VESKORAN.CFG
  step "$name/board" 2-clean-up "1996-03-31 19:50:00" "./drimblet$x" CALLER.LOG
  cat examples/april-first.log >>"$run_dir/PCB/CALLER.LOG"
  step "$name/board" 3-rollover "1996-04-01 03:20:00" "./veskoran$x" VESKORAN.CFG
  step "$name/board" 4-clean-up "1996-04-01 03:25:00" "./drimblet$x" CALLER.LOG
}

# big NAME BINDIR SUFFIX: both programs on the 20 MB log.
big() {
  local name=$1 bindir=$2 x=$3
  rm -rf "$out/results/$name/big"
  prepare "$bindir" "$x"
  rm -rf "$run_dir/PCB/GEN"/* "$run_dir/PCB/CALLER.LOG"
  cp "$big_log" "$run_dir/PCB/CALLER.LOG"
  step "$name/big" veskoran "1996-03-31 21:00:00" "./veskoran$x" VESKORAN.CFG
  step "$name/big" drimblet "1996-03-31 21:05:00" "./drimblet$x" CALLER.LOG
}

# clock2038 NAME BINDIR SUFFIX: the status generator on 03-31-38 at noon.
clock2038() {
  local name=$1 bindir=$2 x=$3
  rm -rf "$out/results/$name/2038"
  prepare "$bindir" "$x"
  rm -rf "$run_dir/PCB/GEN"/*
  cp "$log_2038" "$run_dir/PCB/CALLER.LOG"
  step "$name/2038" veskoran "2038-03-31 12:00:00" "./veskoran$x" VESKORAN.CFG
}

# same_trees A B: every file of A and B alike; archives by member names and
# content. Prints what differs.
same_trees() {
  local a=$1 b=$2 ok=0 f
  if ! diff <(cd "$a" && find . -type f | sort) <(cd "$b" && find . -type f | sort) >/dev/null; then
    echo "different files: $(diff <(cd "$a" && find . -type f | sort) <(cd "$b" && find . -type f | sort) | grep '^[<>]' | tr '\n' ' ')"
    ok=1
  fi
  while IFS= read -r f; do
    [ -f "$b/$f" ] || continue
    case "${f^^}" in
      *.ZIP)
        if ! cmp -s <(unzip -Z1 "$a/$f") <(unzip -Z1 "$b/$f") ||
          ! cmp -s <(unzip -p "$a/$f") <(unzip -p "$b/$f"); then
          echo "$f: members differ"
          ok=1
        fi
        ;;
      *) cmp -s "$a/$f" "$b/$f" || { echo "$f differs"; ok=1; } ;;
    esac
  done < <(cd "$a" && find . -type f | sort)
  return $ok
}

# compare WHAT: the Windows results of WHAT against the native ones.
compare() {
  local diffs
  if diffs=$(same_trees "$out/results/native/$1" "$out/results/windows/$1"); then
    echo identical
  else
    echo "differs: $(echo "$diffs" | head -3 | tr '\n' ' ')"
  fi
}

log "native runs"
board native "$out/native" ""
big native "$out/native" ""
clock2038 native "$out/native" ""

if [ "$built" = yes ]; then
  log "windows: unit tests"
  "$wine" "$win/build/unit_tests.exe" >"$win/unit_tests.log" 2>&1
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$win/unit_tests.log" | tr -d '\r')
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$win/unit_tests.log" | tr -d '\r')
  units="${passed:-0}/${ran:-?}"
  [ -n "$ran" ] && [ "${passed:-0}" = "$ran" ] || units="$units (see $win/unit_tests.log)"

  log "windows: example board"
  board windows "$win/build" .exe
  board_cell=$(compare board)
  log "windows: 20 MB log"
  big windows "$win/build" .exe
  big_cell=$(compare big)
  log "windows: 2038"
  clock2038 windows "$win/build" .exe
  clock_cell=$(compare 2038)
  if [ "$clock_cell" = identical ]; then
    bulletin=$out/results/windows/2038/veskoran/PCB/GEN/BLT1
    if grep -aq 'Wednesday, 03-31-38, 12:00p' < <(sed 's/\x1b\[[0-9;]*m//g' "$bulletin"); then
      clock_cell=right
    else
      clock_cell="wrong: $(sed 's/\x1b\[[0-9;]*m//g' "$bulletin" | grep -m1 -a 'Status:' | tr -s ' ')"
    fi
  fi
fi

row="| windows | $built | $units | $board_cell | $big_cell | $clock_cell | not run (bash tests of the POSIX programs) |"
echo "$row"
[ "$built" = yes ] && [ "$board_cell" = identical ] && [ "$big_cell" = identical ] &&
  [ "$clock_cell" = right ] && [[ "$units" != *see* ]]
