#!/usr/bin/env bash
# Builds the programs and runs the status generator on the example board in
# examples/board, on a copy in a temporary directory, with the clock set to
# the evening of the log's last day (31 March 1996); then shows the bulletins
# it wrote. Then the next morning's mail run, the first of April, is added to
# the log and the status generator runs again: it archives March and starts
# the monthly totals bulletin.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cmake -S . -B build-example -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKORAN_TESTS=OFF >/dev/null
cmake --build build-example >/dev/null
work=$(mktemp -d)
cp -r examples/board/. "$work/"
# As on DOS, the program, its configuration and its error files share a directory.
cp build-example/veskoran build-example/drimblet "$work/PCB/"
cd "$work/PCB"

# show FILE: a bulletin as a caller's ANSI terminal shows it.
show() {
  echo
  echo "=== $1"
  iconv -f CP437 -t UTF-8 "$1" 2>/dev/null || cat "$1"
  printf '\033[0m\n'
}

status=0
DOS_DRIVE_C="$work" faketime "1996-03-31 19:45:00" ./veskoran VESKORAN.CFG || status=$?
echo
echo "veskoran ended with exit status $status; files in $work/PCB:"
ls -l "$work/PCB" "$work/PCB/GEN"
for f in GEN/*; do
  [ -f "$f" ] && show "$f"
done

echo
echo "=== The next morning at 03:20: the mail run of 04-01-96 is in the log"
cat "$root/examples/april-first.log" >>CALLER.LOG
status=0
DOS_DRIVE_C="$work" faketime "1996-04-01 03:20:00" ./veskoran VESKORAN.CFG || status=$?
echo
echo "veskoran ended with exit status $status. March is archived:"
unzip -l MV040196.ZIP
echo "The caller log now holds $(wc -l <CALLER.LOG) lines, all of April."
show FIDONET.TOT
show GEN/BLT2
