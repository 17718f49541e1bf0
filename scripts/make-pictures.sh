#!/usr/bin/env bash
# Regenerates the pictures in docs/pictures: the example board's bulletins in
# each display format, and both programs' screens in a real terminal, all
# rendered with ansilove the way a caller's or the sysop's PC screen shows
# them. Every run is made on copies of the example board in a temporary
# directory, with the clock fixed by faketime.
#
#   bash scripts/make-pictures.sh
#
# Needs ansilove (installed here with apt-get when missing and run as root),
# tmux, faketime and perl.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=${PICTURES_OUT:-$ROOT/docs/pictures}
BUILD=${BUILD:-build-pictures}

if ! command -v ansilove >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ansilove >/dev/null
  else
    echo "make-pictures: ansilove is needed (apt-get install ansilove)" >&2
    exit 1
  fi
fi
for tool in tmux faketime perl; do
  command -v "$tool" >/dev/null || { echo "make-pictures: $tool is needed" >&2; exit 1; }
done

# PROGRAMS names a directory with both programs already built (the check of
# the pictures in a test build); otherwise they are built in BUILD.
if [ -n "${PROGRAMS:-}" ]; then
  BIN=$(realpath "$PROGRAMS")
else
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKORAN_TESTS=OFF >/dev/null
  cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" >/dev/null
  BIN=$(realpath "$BUILD")
fi
# faketime preloads its library; a sanitizer build must not insist on
# coming first.
export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$OUT"
EVENING="1996-03-31 19:45:00"

# board NAME [FORMAT]: a copy of the example board in $work/NAME, with the
# programs beside the configuration and, if given, another display format.
board() {
  local dir=$work/$1
  mkdir -p "$dir"
  cp -r examples/board/. "$dir/"
  cp "$BIN/veskoran" "$BIN/drimblet" "$dir/PCB/"
  if [ -n "${2:-}" ]; then
    perl -pi -e "s/^ANSI2\\r\$/$2\\r/ if \$. == 8" "$dir/PCB/VESKORAN.CFG"
  fi
  echo "$dir"
}

# veskoran DIR WHEN: the status generator on that board at that time.
veskoran() {
  (cd "$1/PCB" && DOS_DRIVE_C="$1" faketime "$2" ./veskoran VESKORAN.CFG >/dev/null) || true
}

# render TYPE FILE PICTURE: ansilove's rendering of a display file.
render() {
  ansilove -q -t "$1" -o "$OUT/$3" "$2" >/dev/null
  echo "${OUT#"$ROOT"/}/$3"
}

# The bulletins of the month's last evening in every display format.
for format in PCB PCB2 ANSI ANSI2 ASCII ASCII2; do
  dir=$(board "$format" "$format")
  veskoran "$dir" "$EVENING"
  type=ans
  case $format in PCB*) type=pcb ;; esac
  lower=$(tr 'A-Z' 'a-z' <<<"$format")
  render "$type" "$dir/PCB/GEN/BLT1" "export-$lower.png"
done
# The example's own format: every other bulletin.
dir=$work/ANSI2
render ans "$dir/PCB/GEN/BLT2" "import-ansi2.png"
render ans "$dir/PCB/GEN/BLT3" "last-mail-ansi2.png"
render ans "$dir/PCB/GEN/TRKEXP" "network-export-ansi2.png"
render ans "$dir/PCB/GEN/TRKIMP" "network-import-ansi2.png"
# The next morning's mail run starts April: the month is archived and the
# totals bulletin gets March's entry.
cat examples/april-first.log >>"$dir/PCB/CALLER.LOG"
veskoran "$dir" "1996-04-01 03:20:00"
render ans "$dir/PCB/FIDONET.TOT" "totals-ansi2.png"
# Without a caller log both bulletins say so.
dir=$(board missing-log)
rm "$dir/PCB/CALLER.LOG"
veskoran "$dir" "$EVENING"
render ans "$dir/PCB/GEN/BLT1" "no-entries-ansi2.png"

# screen NAME PROMPT COMMAND: the screen of COMMAND in an 80 x 25 tmux pane,
# after a shell prompt, as a PNG. The pane's UTF-8 text goes back to code
# page 437 for ansilove.
screen() {
  local name=$1 prompt=$2 command=$3 socket=$work/tmux.sock session=pictures-$$
  tmux -S "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
    "clear; printf '%s\n' '$prompt'; $command; printf '<done>'; sleep 60"
  for _ in $(seq 1200); do
    tmux -S "$socket" capture-pane -p -t "$session" | grep -q '<done>' && break
    sleep 0.1
  done
  tmux -S "$socket" capture-pane -p -e -t "$session" >"$work/$name.pane"
  tmux -S "$socket" kill-server 2>/dev/null || true
  grep -q '<done>' "$work/$name.pane" || {
    echo "make-pictures: $name did not end within two minutes" >&2
    exit 1
  }
  # The end marker, on the row after the program's last, goes. A row the
  # terminal filled to its last column wraps in ansilove by itself, so it
  # gets no line end (which would leave an empty row).
  perl -CI -ne '
    use Encode qw(encode);
    binmode STDOUT;
    next if s/<done>// && /^\s*$/;
    s/\x{2665}/\x{3}/g;
    (my $shown = $_) =~ s/\e\[[0-9;?]*[A-Za-z]//g;
    $shown =~ s/\n//;
    if (length($shown) == 80) { s/\n// } else { s/\n/\r\n/ }
    print encode("cp437", $_, sub { "?" });' <"$work/$name.pane" >"$work/$name.ans"
  render ans "$work/$name.ans" "$name.png"
}

dir=$(board terminal)
cd "$dir/PCB"
export DOS_DRIVE_C=$dir
screen veskoran-run 'sysop@bbs:/srv/bbs/c/PCB$ ./veskoran VESKORAN.CFG' \
  "faketime '$EVENING' ./veskoran VESKORAN.CFG"
screen veskoran-help 'sysop@bbs:/srv/bbs/c/PCB$ ./veskoran' "faketime '$EVENING' ./veskoran"
screen drimblet-run 'sysop@bbs:/srv/bbs/c/PCB$ ./drimblet CALLER.LOG' \
  "faketime '1996-03-31 19:50:00' ./drimblet CALLER.LOG"
screen drimblet-help 'sysop@bbs:/srv/bbs/c/PCB$ ./drimblet' "faketime '1996-03-31 19:50:00' ./drimblet"
cd "$ROOT"
