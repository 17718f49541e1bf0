#!/usr/bin/env bash
# Builds the programs and runs the clean-up on a copy of the example board's
# caller log (March 1996), on the evening of its last day, after the status
# generator, as a nightly job would. Shows the clean-up's screen with the size
# report, the log before and after (the first day, the summary blocks, today's
# part), and that the status generator's bulletins come out the same from the
# shortened log.
#
#   bash scripts/setup-debian.sh && bash scripts/run-cleanup-example.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-example -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKORAN_TESTS=OFF >/dev/null
cmake --build build-example >/dev/null
work=$(mktemp -d)
cp -r examples/board/. "$work/"
cp build-example/veskoran build-example/drimblet "$work/PCB/"
cd "$work/PCB"
export DOS_DRIVE_C=$work

# text FILE: a log or bulletin in the terminal's UTF-8, CR removed.
text() { iconv -f CP437 -t UTF-8 "$1" | tr -d '\r'; }
# day FILE DATE: the lines of one day of the log, with the undated lines
# that follow them.
day() {
  text "$1" | awk -v date="$2" '/^[0-9][0-9]-[0-9][0-9]-[0-9][0-9] / { on = substr($0, 1, 8) == date } on'
}

faketime "1996-03-31 19:45:00" ./veskoran VESKORAN.CFG >/dev/null
mkdir before
cp CALLER.LOG GEN/* before/

echo "=== drimblet CALLER.LOG, 03-31-96 at 07:50p"
status=0
faketime "1996-03-31 19:50:00" ./drimblet CALLER.LOG || status=$?
echo "drimblet ended with exit status $status"

echo
echo "=== Before: $(wc -l <before/CALLER.LOG) lines, $(wc -c <before/CALLER.LOG) bytes." \
  "The first day, 03-01-96, began so:"
day before/CALLER.LOG 03-01-96 >before/first-day
head -40 before/first-day
echo "..."
echo
echo "=== After: $(wc -l <CALLER.LOG) lines, $(wc -c <CALLER.LOG) bytes." \
  "The first day keeps its callers' lines:"
day CALLER.LOG 03-01-96 >before/first-day-after
head -25 before/first-day-after
echo "..."
echo
echo "=== The two summary blocks, which hold every count of 03-01-96 to 03-30-96:"
text CALLER.LOG | awk '/\(Drimblet\)$/ { on = 1 } on { print } /Ending message import \(Drimblet\)$/ { exit }'
echo
if cmp -s <(day before/CALLER.LOG 03-31-96) <(day CALLER.LOG 03-31-96); then
  echo "=== Today's part, 03-31-96, is unchanged: $(day CALLER.LOG 03-31-96 | wc -l) lines."
else
  echo "=== Today's part, 03-31-96, differs:"
  diff <(day before/CALLER.LOG 03-31-96) <(day CALLER.LOG 03-31-96) || true
fi

echo
echo "=== veskoran again on the shortened log"
faketime "1996-03-31 19:45:00" ./veskoran VESKORAN.CFG >/dev/null
same=yes
for f in GEN/*; do
  cmp -s "$f" "before/$(basename "$f")" || { same=no; echo "$f differs"; }
done
[ "$same" = yes ] && echo "Every bulletin is byte for byte the same as before the clean-up."
echo
echo "Files are in $work/PCB (the log before the clean-up in $work/PCB/before)."
