#!/usr/bin/env bash
# Builds the programs and runs the status generator on the example board in
# examples/board, on a copy in a temporary directory, with the clock set to
# the evening of the log's last day; then shows the bulletins it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKORAN_TESTS=OFF >/dev/null
cmake --build build >/dev/null
work=$(mktemp -d)
cp -r examples/board/. "$work/"
# As on DOS, the program, its configuration and its error files share a directory.
cp build/veskoran build/drimblet "$work/PCB/"
cd "$work/PCB"
status=0
DOS_DRIVE_C="$work" faketime "1996-03-12 19:45:00" ./veskoran VESKORAN.CFG || status=$?
echo
echo "veskoran ended with exit status $status; files in $work/PCB:"
ls -l "$work/PCB" "$work/PCB/GEN"
for f in GEN/*; do
  [ -f "$f" ] || continue
  echo
  echo "=== $f"
  cat "$f" | iconv -f CP437 -t UTF-8 2>/dev/null || cat "$f"
  printf '\033[0m\n'
done
