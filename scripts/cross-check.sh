#!/usr/bin/env bash
# Cross-builds both programs and their unit tests for other processors and
# for Windows, runs them under qemu-user or Wine and compares every file they
# leave with the native build's:
#   - the unit tests;
#   - the example board: the first run of the day, the clean-up, the change
#     of month (rollover, with its archive) and the clean-up of the new month;
#     every file, screen and exit status (archives by member names and
#     content, as their headers hold times of the disk);
#   - a generated caller log of about 20 MB;
#   - the clock in 2038: a bulletin dated Wednesday, 03-31-38;
#   - the whole-program tests (tests/programs), with the emulated programs
#     (Linux targets only: they drive the programs through Linux paths).
# The clock is fixed by faketime around the emulator: qemu-user and Wine ask
# the host C library for the time, where faketime answers.
#
#   bash scripts/setup-cross.sh            (once, as root)
#   bash scripts/cross-check.sh [aarch64|armhf|i386|s390x|windows ...]
#
# Prints one row per target and exits non-zero unless every row is right.
# Work is kept in build-cross/ (the targets' libraries unpacked from Debian's
# packages, or for Windows built by scripts/mingw-prefix.sh, and GoogleTest
# built once per target); JOBS sets the build jobs, and PROGRAM_TESTS=0
# leaves out the whole-program tests (most of the time), PROGRAM_TESTS=aarch64
# runs them for the named targets only.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
root=$(pwd)
jobs=${JOBS:-4}
out=$root/build-cross
mkdir -p "$out"
rm -f "$out/speed.txt"

# target -> Debian architecture, GNU triple, qemu-user program
declare -A ARCH=([aarch64]=arm64 [armhf]=armhf [i386]=i386 [s390x]=s390x)
declare -A TRIPLE=([aarch64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf
  [i386]=i686-linux-gnu [s390x]=s390x-linux-gnu)
# Debian's folder of the target's libraries, where the triple does not name it
declare -A MULTIARCH=([i386]=i386-linux-gnu)
declare -A QEMU=([aarch64]=qemu-aarch64 [armhf]=qemu-arm [i386]=qemu-i386 [s390x]=qemu-s390x)
# the target C library's dynamic loader, in /usr/<triple>/lib
# Whole-program tests left out on a target, for what its emulator cannot do
# (docs/portability.md): qemu-user starts a thread of its own, which the
# thread limit of the limits test refuses; and a library preloaded into the
# program (faults_file_calls stops it at each file call) is one of the
# build machine's, which the emulated program cannot load.
emulated_skip="limits faults_file_calls"
declare -A SKIP=([aarch64]=$emulated_skip [armhf]=$emulated_skip [i386]=$emulated_skip
  [s390x]=$emulated_skip)
declare -A LOADER=([aarch64]=ld-linux-aarch64.so.1 [armhf]=ld-linux-armhf.so.3
  [i386]=ld-linux.so.2 [s390x]=ld64.so.1)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(aarch64 armhf i386 s390x windows)
for t in "${targets[@]}"; do
  [ -n "${ARCH[$t]:-}" ] || [ "$t" = windows ] ||
    { echo "unknown target $t (aarch64, armhf, i386, s390x, windows)" >&2; exit 2; }
done
# Wine: 64-bit, in a prefix of its own, quiet.
wine=${WINE:-/usr/lib/wine/wine64}
export WINEPREFIX=$out/windows/wineprefix WINEDEBUG=-all

log() { echo "== $*" >&2; }

# --- the native reference -------------------------------------------------

log "native build"
cmake -S . -B "$out/native" -G Ninja -DVESKORAN_TESTS=OFF >"$out/native.log" 2>&1 &&
  cmake --build "$out/native" -j "$jobs" >>"$out/native.log" 2>&1 ||
  { echo "native build failed: $out/native.log" >&2; exit 1; }
g++ -O2 -std=c++20 -o "$out/gen_caller_log" bench/gen_caller_log.cc ||
  { echo "the log generator does not build" >&2; exit 1; }

# A caller log of about 20 MB ending 03-31-96, and one of a few days ending
# 03-31-38.
big_log=$out/big-caller.log
[ -s "$big_log" ] || "$out/gen_caller_log" --lines 570000 --days 28 --end 03-31-96 >"$big_log"
log_2038=$out/caller-2038.log
[ -s "$log_2038" ] || "$out/gen_caller_log" --lines 3000 --days 3 --end 03-31-38 >"$log_2038"

# wrappers DIR BUILD PREFIX...: DIR/veskoran and DIR/drimblet start the
# programs of the folder BUILD through the command PREFIX (the emulator and
# the target's loader, or nothing), with argv[0] as the wrapper was called,
# so each program finds its own directory where the wrapper stands.
wrappers() {
  local dir=$1 build=$2
  shift 2
  mkdir -p "$dir"
  local name
  for name in veskoran drimblet; do
    if [ $# -gt 0 ]; then
      printf '#!/bin/sh\nexec %s --argv0 "$0" %q "$@"\n' "$*" "$build/$name" >"$dir/$name"
    else
      printf '#!/bin/bash\nexec -a "$0" %q "$@"\n' "$build/$name" >"$dir/$name"
    fi
    chmod +x "$dir/$name"
  done
}

# wine_wrappers DIR BUILD: DIR/veskoran and DIR/drimblet start the .exe files
# copied beside them under Wine, so each program finds its own directory
# where the wrapper stands (the board runs copy both).
wine_wrappers() {
  local dir=$1 build=$2 name
  mkdir -p "$dir"
  for name in veskoran drimblet; do
    cp "$build/$name.exe" "$dir/"
    printf '#!/bin/sh\nexec %q "$0.exe" "$@"\n' "$wine" >"$dir/$name"
    chmod +x "$dir/$name"
  done
}

# The board runs in one fixed folder for every build, so that paths in the
# screens and diagnostics agree; each build's results are moved away after.
run_dir=$out/run
# The board's drive C: as the programs name it (a Windows path under Wine).
drive_c=$run_dir
# snapshot NAME STEP: keeps the board's files, screens and statuses as they
# are after one step.
snapshot() {
  local dest=$out/results/$1/$2
  mkdir -p "$dest"
  cp -r "$run_dir/." "$dest/"
  rm -f "$dest/PCB/veskoran" "$dest/PCB/drimblet" "$dest/PCB/veskoran.exe" "$dest/PCB/drimblet.exe"
}

# step NAME STEP WHEN PROGRAM ARGS...: one run in PCB with the clock fixed.
step() {
  local name=$1 stepname=$2 when=$3
  shift 3
  local status=0
  (cd "$run_dir/PCB" && DOS_DRIVE_C=$drive_c faketime "$when" "$@" \
    >"$run_dir/$stepname.screen" 2>"$run_dir/$stepname.stderr") || status=$?
  echo "$status" >"$run_dir/$stepname.status"
  snapshot "$name" "$stepname"
  rm -f "$run_dir/$stepname".*
}

# board NAME BINDIR: the example board's four runs.
board() {
  local name=$1 bindir=$2
  rm -rf "$run_dir" "$out/results/$name/board"
  mkdir -p "$run_dir"
  cp -r examples/board/. "$run_dir/"
  cp "$bindir"/* "$run_dir/PCB/"
  step "$name/board" 1-first-day "1996-03-31 19:45:00" ./veskoran VESKORAN.CFG
  step "$name/board" 2-clean-up "1996-03-31 19:50:00" ./drimblet CALLER.LOG
  cat examples/april-first.log >>"$run_dir/PCB/CALLER.LOG"
  step "$name/board" 3-rollover "1996-04-01 03:20:00" ./veskoran VESKORAN.CFG
  step "$name/board" 4-clean-up "1996-04-01 03:25:00" ./drimblet CALLER.LOG
}

# big NAME BINDIR: both programs on the 20 MB log; their times go to
# results/NAME/big.times.
big() {
  local name=$1 bindir=$2
  rm -rf "$run_dir" "$out/results/$name/big"
  mkdir -p "$run_dir/PCB/GEN"
  cp "$big_log" "$run_dir/PCB/CALLER.LOG"
  cp examples/board/PCB/VESKORAN.CFG examples/board/PCB/NETWORKS.LUP "$run_dir/PCB/"
  cp "$bindir"/* "$run_dir/PCB/"
  local t0 t1 t2
  t0=$(date +%s.%N)
  step "$name/big" veskoran "1996-03-31 21:00:00" ./veskoran VESKORAN.CFG
  t1=$(date +%s.%N)
  step "$name/big" drimblet "1996-03-31 21:05:00" ./drimblet CALLER.LOG
  t2=$(date +%s.%N)
  echo "$t0 $t1 $t2" | awk '{ printf "%.2f %.2f\n", $2 - $1, $3 - $2 }' >"$out/results/$name/big.times"
}

# clock2038 NAME BINDIR: the status generator on 03-31-38 at noon.
clock2038() {
  local name=$1 bindir=$2
  rm -rf "$run_dir" "$out/results/$name/2038"
  mkdir -p "$run_dir/PCB/GEN"
  cp "$log_2038" "$run_dir/PCB/CALLER.LOG"
  cp examples/board/PCB/VESKORAN.CFG examples/board/PCB/NETWORKS.LUP "$run_dir/PCB/"
  cp "$bindir"/veskoran* "$run_dir/PCB/"
  step "$name/2038" veskoran "2038-03-31 12:00:00" ./veskoran VESKORAN.CFG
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
      *)
        cmp -s "$a/$f" "$b/$f" || { echo "$f differs"; ok=1; }
        ;;
    esac
  done < <(cd "$a" && find . -type f | sort)
  return $ok
}

# program_tests DIR FILE SKIPPED...: each whole-program test but the
# skipped ones with copies of the wrappers in DIR, fresh for each test (a
# test that makes a program write over its own file would otherwise spoil
# the wrappers of the tests after it); prints "passed/total" and lists the
# failures in FILE.
program_tests() {
  local dir=$1 report=$2 passed=0 total=0 script name fresh
  shift 2
  : >"$report"
  fresh=$(dirname "$report")/program-wrappers
  for script in tests/programs/*.sh; do
    name=$(basename "$script" .sh)
    [ "$name" = lib ] && continue
    [[ " $* " == *" $name "* ]] && continue
    total=$((total + 1))
    rm -rf "$fresh"
    cp -r "$dir" "$fresh"
    if (cd tests/programs && timeout 600 bash "./$name.sh" "$fresh/veskoran" "$fresh/drimblet") \
      >"$report.$name" 2>&1; then
      passed=$((passed + 1))
      rm -f "$report.$name"
    else
      echo "$name: $(grep -m3 'FAIL' "$report.$name" | tr '\n' ' ')" >>"$report"
    fi
  done
  echo "$passed/$total"
}

log "native runs"
wrappers "$out/bin/native" "$out/native"
board native "$out/bin/native"
big native "$out/bin/native"
clock2038 native "$out/bin/native"

# --- each target ----------------------------------------------------------

# sysroot TARGET: the target's libraries from Debian's packages, unpacked
# (not installed, so nothing of the machine's own packages must match), and
# GoogleTest built from /usr/src/googletest with the same flags as the
# programs.
sysroot() {
  local t=$1 arch=${ARCH[$1]} triple=${TRIPLE[$1]}
  local dir=$out/$t/sysroot
  [ -f "$dir/.complete" ] && return 0
  rm -rf "$dir"
  mkdir -p "$dir/debs"
  (cd "$dir/debs" && apt-get download -q \
    "libzip-dev:$arch" "libzip4:$arch" "zlib1g:$arch" "zlib1g-dev:$arch" \
    "libbz2-1.0:$arch" "libssl3:$arch") >"$out/$t/sysroot.log" 2>&1 || return 1
  local deb
  for deb in "$dir"/debs/*.deb; do dpkg -x "$deb" "$dir" || return 1; done
  VESKORAN_CROSS_SYSROOT=$dir cmake -S /usr/src/googletest -B "$out/$t/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triple.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64" \
    -DCMAKE_INSTALL_PREFIX="$dir/usr" >>"$out/$t/sysroot.log" 2>&1 &&
    cmake --build "$out/$t/googletest" -j "$jobs" >>"$out/$t/sysroot.log" 2>&1 &&
    cmake --install "$out/$t/googletest" >>"$out/$t/sysroot.log" 2>&1 || return 1
  touch "$dir/.complete"
}

# build_linux TARGET: sets built (yes, or why not) and emulator, the command
# that runs the target's programs.
build_linux() {
  local t=$1 triple=${TRIPLE[$1]} dir=$out/$1
  log "$t: libraries"
  if ! sysroot "$t"; then
    built="no: libraries (see $dir/sysroot.log)"
    return
  fi
  local sysroot_dir=$dir/sysroot multiarch=${MULTIARCH[$t]:-$triple}
  local libs=$sysroot_dir/usr/lib/$multiarch:$sysroot_dir/lib/$multiarch
  # Not qemu's -L, which shows the guest that folder as "/" (see the
  # toolchain file); the absolute path, as tests run with a bare PATH.
  emulator=("$(command -v "${QEMU[$t]}")" -U LD_PRELOAD "/usr/$triple/lib/${LOADER[$t]}"
    --library-path "/usr/$triple/lib:$libs")
  log "$t: build"
  if VESKORAN_CROSS_SYSROOT=$sysroot_dir cmake -S . -B "$dir/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triple.cmake" >"$dir/build.log" 2>&1 &&
    cmake --build "$dir/build" -j "$jobs" >>"$dir/build.log" 2>&1; then
    built=yes
  else
    built="no (see $dir/build.log)"
  fi
}

# build_windows: the same with MinGW-w64 (libzip and GoogleTest from
# scripts/mingw-prefix.sh), run under Wine.
build_windows() {
  local dir=$out/windows
  log "windows: libraries"
  if ! VESKORAN_MINGW_PREFIX=$dir/prefix JOBS=$jobs bash scripts/mingw-prefix.sh >"$dir/prefix.log" 2>&1; then
    built="no: libraries (see $dir/prefix.log)"
    return
  fi
  emulator=("$wine")
  log "windows: build"
  if VESKORAN_MINGW_PREFIX=$dir/prefix cmake -S . -B "$dir/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >"$dir/build.log" 2>&1 &&
    cmake --build "$dir/build" -j "$jobs" >>"$dir/build.log" 2>&1; then
    built=yes
  else
    built="no (see $dir/build.log)"
    return
  fi
  # Only Windows' own DLLs (Wine would find Debian's copies of the others).
  local dlls
  dlls=$(x86_64-w64-mingw32-objdump -p "$dir/build/veskoran.exe" "$dir/build/drimblet.exe" |
    grep -ioE 'DLL Name: (zlib|libzip|libwinpthread|libstdc|libgcc)[^ ]*' | sort -u | tr '\n' ' ')
  if [ -n "$dlls" ]; then
    built="no: needs $dlls"
    return
  fi
  # The prefix made once, quietly, and never updated later: Wine compares
  # the time of its own files with the prefix's, which faketime shifts, and
  # would update the prefix (and say so on standard error) in faked runs.
  # One server for the runs, started without faketime, ends 30 seconds
  # after the last.
  "$wine" wineboot -i >"$dir/wine.log" 2>&1
  echo disable >"$WINEPREFIX/.update-timestamp"
  wineserver -p30 >>"$dir/wine.log" 2>&1
}

rows=()
all_right=0
for t in "${targets[@]}"; do
  dir=$out/$t
  mkdir -p "$dir"
  built=no units=- board_cell=- big_cell=- clock_cell=- programs_cell=- speed=-
  emulator=()
  exe=""
  if [ "$t" = windows ]; then
    build_windows
    exe=.exe
  else
    build_linux "$t"
  fi
  if [ "$built" = yes ]; then
    log "$t: unit tests"
    # The log tells whether they passed. Wine now and then stays waiting on
    # its server after the tests have ended: a bound, so the check goes on.
    limit=1800
    [ "$t" = windows ] && limit=300
    timeout -k 10 "$limit" "${emulator[@]}" "$dir/build/unit_tests$exe" >"$dir/unit_tests.log" 2>&1
    ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$dir/unit_tests.log")
    passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$dir/unit_tests.log")
    units="${passed:-0}/${ran:-?}"
    [ -n "$ran" ] && [ "${passed:-0}" = "$ran" ] || units="$units (see $dir/unit_tests.log)"

    log "$t: example board"
    rm -rf "${out:?}/bin/$t"
    if [ "$t" = windows ]; then
      wine_wrappers "$out/bin/$t" "$dir/build"
      drive_c="Z:${run_dir//\//\\}"
    else
      wrappers "$out/bin/$t" "$dir/build" "${emulator[@]}"
      drive_c=$run_dir
    fi
    board "$t" "$out/bin/$t"
    if diffs=$(same_trees "$out/results/native/board" "$out/results/$t/board"); then
      board_cell=identical
    else
      board_cell="differs: $(echo "$diffs" | head -3 | tr '\n' ' ')"
    fi

    log "$t: 20 MB log"
    big "$t" "$out/bin/$t"
    if diffs=$(same_trees "$out/results/native/big" "$out/results/$t/big"); then
      big_cell=identical
    else
      big_cell="differs: $(echo "$diffs" | head -3 | tr '\n' ' ')"
    fi
    speed="$(cat "$out/results/$t/big.times") (native $(cat "$out/results/native/big.times"))"

    log "$t: 2038"
    clock2038 "$t" "$out/bin/$t"
    bulletin=$out/results/$t/2038/veskoran/PCB/GEN/BLT1
    if ! diffs=$(same_trees "$out/results/native/2038" "$out/results/$t/2038"); then
      clock_cell="differs: $(echo "$diffs" | head -2 | tr '\n' ' ')"
    elif grep -aq 'Wednesday, 03-31-38, 12:00p' < <(sed 's/\x1b\[[0-9;]*m//g' "$bulletin"); then
      clock_cell="right"
    else
      clock_cell="wrong: $(sed 's/\x1b\[[0-9;]*m//g' "$bulletin" | grep -m1 -a 'Status:' | tr -s ' ')"
    fi

    if [ "$t" = windows ]; then
      programs_cell="not run (Linux paths)"
      wineserver -k >/dev/null 2>&1
    elif [ "${PROGRAM_TESTS:-1}" = 0 ] ||
      { [ "${PROGRAM_TESTS:-1}" != 1 ] && [[ " $PROGRAM_TESTS " != *" $t "* ]]; }; then
      programs_cell="not run"
    else
      log "$t: whole-program tests"
      programs_cell=$(program_tests "$out/bin/$t" "$dir/program_tests.failures" ${SKIP[$t]:-})
      [ -s "$dir/program_tests.failures" ] && programs_cell="$programs_cell (see $dir/program_tests.failures)"
      [ -n "${SKIP[$t]:-}" ] && programs_cell="$programs_cell; not run under the emulator: ${SKIP[$t]}"
    fi
  fi
  row="| $t | $built | $units | $board_cell | $big_cell | $clock_cell | $programs_cell |"
  rows+=("$row")
  echo "$t veskoran, drimblet seconds on the 20 MB log: $speed" >>"$out/speed.txt"
  case "$row" in
    "| $t | yes | "*) ;;
    *) all_right=1 ;;
  esac
  for cell in "$board_cell" "$big_cell" "$clock_cell"; do
    [ "$cell" = identical ] || [ "$cell" = right ] || all_right=1
  done
  case "$units" in *see*) all_right=1 ;; esac
  case "$programs_cell" in *see*) all_right=1 ;; esac
done

echo
echo "| target | builds | unit tests | example board, every file vs x86-64 | 20 MB log | clock at 2038-03-31 | whole-program tests |"
echo "|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "Seconds under qemu-user or Wine for veskoran, drimblet on the 20 MB log (emulation, not the board's speed):"
for t in "${targets[@]}"; do grep "^$t " "$out/speed.txt" | tail -1; done
exit $all_right
