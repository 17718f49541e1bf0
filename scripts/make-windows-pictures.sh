#!/usr/bin/env bash
# Pictures of both programs' screens on Windows: the example board's first
# run of the day and its clean-up, each run under Wine in a console (an
# 80 x 25 tmux pane gives Wine its terminal) with the clock fixed by
# faketime, and what the console window then shows read back from its
# buffer by console_capture.exe, characters and colours, rendered with
# ansilove as scripts/make-pictures.sh renders the Linux screens:
#   docs/pictures/veskoran-run-windows.png, drimblet-run-windows.png
#
#   bash scripts/setup-cross.sh windows    (once, as root)
#   bash scripts/make-windows-pictures.sh
#
# Needs what the Windows cross build needs, and ansilove, tmux, faketime and
# perl; builds into build-cross/windows/build and uses the Wine prefix of
# scripts/cross-check.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/docs/pictures
win=$root/build-cross/windows
for tool in ansilove tmux faketime perl; do
  command -v "$tool" >/dev/null || { echo "make-windows-pictures: $tool is needed" >&2; exit 1; }
done
export WINEPREFIX=$win/wineprefix WINEDEBUG=-all
wine=${WINE:-/usr/lib/wine/wine64}

bash scripts/mingw-prefix.sh >/dev/null
cmake -S . -B "$win/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$win/build" -j "${JOBS:-4}" --target veskoran drimblet console_capture >/dev/null
[ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
# Never updated under faketime, which shifts the times Wine compares.
echo disable >"$WINEPREFIX/.update-timestamp"
wineserver -p30

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r examples/board/. "$work/"
cp "$win/build/veskoran.exe" "$win/build/drimblet.exe" "$win/build/console_capture.exe" "$work/PCB/"

# screen NAME WHEN PROGRAM ARGS...: PROGRAM's screen in the console, as a PNG.
screen() {
  local name=$1 when=$2 socket=$work/tmux.sock session=pictures-$$
  shift 2
  rm -f "$work/$name.pane"
  tmux -S "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/PCB' && clear && DOS_DRIVE_C='$work' FAKETIME_DONT_FAKE_MONOTONIC=1 \
     NO_FAKE_STAT=1 faketime '$when' '$wine' console_capture.exe '../$name.pane' $*; \
     echo '<done>'; sleep 60"
  for _ in $(seq 300); do
    tmux -S "$socket" capture-pane -p -t "$session" | grep -q '<done>' && break
    sleep 0.1
  done
  tmux -S "$socket" kill-server 2>/dev/null || true
  [ -s "$work/$name.pane" ] || { echo "make-windows-pictures: no capture of $name" >&2; exit 1; }
  perl -CI -ne '
    use Encode qw(encode);
    binmode STDOUT;
    s/\x{2665}/\x{3}/g;
    s/\n/\r\n/;
    print encode("cp437", $_, sub { "?" });' <"$work/$name.pane" >"$work/$name.ans"
  ansilove -q -t ans -o "$out/$name.png" "$work/$name.ans" >/dev/null
}

mkdir -p "$out"
screen veskoran-run-windows "1996-03-31 19:45:00" veskoran.exe VESKORAN.CFG
screen drimblet-run-windows "1996-03-31 19:50:00" drimblet.exe CALLER.LOG
ls -l "$out"/*-windows.png
