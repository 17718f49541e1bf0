#!/usr/bin/env bash
# Times both programs on generated caller logs beside anchors measured in the
# same run on the same files, and prints the tables of docs/benchmarks.md.
# The anchors (see "Anchors" there): wc -l FILE, wc -l FILE FILE, cat, cp,
# rg -c -F of the two count-line markers, the awk totals and clean-up, and
# the durable-rewrite floor (bench/durable_floor.c); each program's ratio to
# each of them is printed in a table of its own.
#
#   bash bench/run.sh [BUILD_DIR]
#
# BUILD_DIR (default build-bench) is configured as a Release build without
# sanitizers. Environment: SIZES (default "100000 1000000 5000000"), WORK
# (scratch directory, default /tmp/veskoran-bench, about 2 GB), RUNS_SMALL /
# RUNS_LARGE (hyperfine runs for logs below / from 1,000,000 lines), TERMINAL=0
# skips the terminal comparison under tmux, CORES=one runs every timed
# command (programs and anchors alike) on the first processor only, with
# `taskset -c 0`, as on a small board computer.
# FIXED_RUNS (default 21): the runs of each program timed for its fixed cost
# (perf, on a 1,000-line log; skipped without perf).
#
# The clock: the logs end on today's date, so the programs run on the real
# clock without faketime (which adds its own cost: measured below). Before
# the 8th of a month a log of 20 days would reach into the month before, so
# then the logs end on the 28th of the month before and every run of a
# program goes through faketime.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build-bench}")
WORK=${WORK:-/tmp/veskoran-bench}
SIZES=${SIZES:-"100000 1000000 5000000"}
RUNS_SMALL=${RUNS_SMALL:-10}
RUNS_LARGE=${RUNS_LARGE:-5}
TERMINAL=${TERMINAL:-1}
CONFERENCES=200
PIN=""
[ "${CORES:-all}" = one ] && PIN="taskset -c 0 "

export DEBIAN_FRONTEND=noninteractive
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
[ -x /usr/bin/time ] || missing+=(time)
command -v faketime >/dev/null || missing+=(faketime)
command -v tmux >/dev/null || missing+=(tmux)
command -v eatmydata >/dev/null || missing+=(eatmydata)
command -v rg >/dev/null || missing+=(ripgrep)
command -v gcc >/dev/null || missing+=(gcc)
command -v strace >/dev/null || missing+=(strace)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -q "${missing[@]}" >/dev/null
fi

mkdir -p "$WORK"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKORAN_SANITIZE=OFF >/dev/null
ninja -C "$BUILD" veskoran drimblet >/dev/null
g++ -O2 -std=c++20 "$ROOT/bench/gen_caller_log.cc" -o "$WORK/gen_caller_log"
gcc -O2 "$ROOT/bench/durable_floor.c" -o "$WORK/durable_floor"
VESKORAN=$BUILD/veskoran
DRIMBLET=$BUILD/drimblet
export LC_ALL=C

# The clock and the days of the logs.
day_of_month=$(date +%-d)
if [ "$day_of_month" -ge 8 ]; then
  DAYS=$((day_of_month < 20 ? day_of_month : 20))
  END=$(date +%m-%d-%y)
  CLOCK=""
else
  DAYS=20
  last_month=$(date -d "$(date +%Y-%m-01) -1 day" +%Y-%m)
  END=$(date -d "$last_month-28" +%m-%d-%y)
  CLOCK="faketime '$last_month-28 12:00:00' "
fi

# log NAME LINES CONFERENCES [AREAS_PER_RUN]: a generated log at $WORK/NAME.log.
log() {
  local file=$WORK/$1.log areas=${4:-25}
  if [ ! -f "$file" ] || [ "$(cat "$file.args" 2>/dev/null)" != "$2 $3 $areas $DAYS $END" ]; then
    "$WORK/gen_caller_log" --lines "$2" --days "$DAYS" --conferences "$3" --areas-per-run "$areas" \
      --end "$END" >"$file"
    echo "$2 $3 $areas $DAYS $END" >"$file.args"
  fi
}

# board NAME: a board directory beside NAME.log with the programs, a
# configuration for that log and a networks list.
board() {
  local dir=$WORK/board-$1
  mkdir -p "$dir/GEN"
  cp "$VESKORAN" "$DRIMBLET" "$dir/"
  printf 'Benchmark Board\r\n\r\nRime\r\n%s\r\n%s\r\n%s\r\n%s\r\nANSI\r\nBright\r\nNETWORKS.LUP\r\n' \
    "$WORK/$1.log" "$dir/GEN/BLT1" "$dir/GEN/BLT2" "$dir/GEN/BLT3" >"$dir/VESKORAN.CFG"
  printf '%s\r\n' 'IMPORT:GEN\RIMEIMP' 'EXPORT:GEN\RIMEEXP' 'RelayNet' RIME CHAT SYSOPS TECH \
    'IMPORT:GEN\HOBIMP' 'EXPORT:GEN\HOBEXP' 'Hobby Net' HAMS RADIO BOATS >"$dir/NETWORKS.LUP"
  echo "$dir"
}

# Every prepare that writes ends with sync: the disk's flush of a fresh copy
# would otherwise fall into the timed run that follows (it doubled
# drimblet's own flush of its new log here).

# median CSV NAME: the median seconds of one command of a hyperfine CSV.
median() { awk -F, -v name="$2" '$1 == name { print $4 }' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# Thousands commas.
num() { awk -v n="$1" 'BEGIN { s = sprintf("%d", n); r = ""; while (length(s) > 3) { r = "," substr(s, length(s) - 2) r; s = substr(s, 1, length(s) - 3) } print s r }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
peak_kib() { /usr/bin/time -f %M -o "$WORK/rss" bash -c "$1" >/dev/null 2>&1; cat "$WORK/rss"; }
runs_for() { [ "$1" -ge 1000000 ] && echo "$RUNS_LARGE" || echo "$RUNS_SMALL"; }

RESULTS=$WORK/results.md
: >"$RESULTS"
out() { echo "$@" | tee -a "$RESULTS"; }
# The rows of the anchors table, printed after the first table.
ANCHOR_ROWS=()
# The two markers of the count lines, as veskoran looks for them.
EXPORT_MARKER=" Msg(s)from area: "
IMPORT_MARKER=" messages imported to area "

out "Logs of $DAYS days ending $END, $CONFERENCES conferences, 30 % mail run lines; cores: ${CORES:-all}; load before: $(cut -d' ' -f1-3 /proc/loadavg)."
out "clock: ${CLOCK:-the real clock}; awk is $(awk -W version 2>&1 | head -1)."
out ""
out "| lines | bytes | veskoran | drimblet | wc -l | cat | cp | cat+cp | awk totals | awk clean | veskoran / wc -l | awk totals / veskoran | drimblet / (cat+cp) | drimblet without fsync | peak RSS veskoran | peak RSS drimblet |"
out "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for lines in $SIZES; do
  name=log$lines
  log "$name" "$lines" "$CONFERENCES"
  file=$WORK/$name.log
  dir=$(board "$name")
  csv=$WORK/$name.csv
  hyperfine --style none --warmup 1 --runs "$(runs_for "$lines")" --export-csv "$csv" \
    -n wc --prepare true "${PIN}wc -l '$file'" \
    -n wc2 --prepare true "${PIN}wc -l '$file' '$file'" \
    -n rg --prepare true "${PIN}rg -c -F -e '$EXPORT_MARKER' -e '$IMPORT_MARKER' '$file' > /dev/null" \
    -n floor --prepare "cp '$file' '$dir/work.log'; sync" "${PIN}'$WORK/durable_floor' '$dir/work.log'" \
    -n cat --prepare true "${PIN}cat '$file' > /dev/null" \
    -n cp --prepare "rm -f '$WORK/copy.log'; sync" "${PIN}cp '$file' '$WORK/copy.log'" \
    -n awk-totals --prepare true "${PIN}awk -f '$ROOT/bench/totals.awk' '$file' > /dev/null" \
    -n awk-clean --prepare "rm -f '$WORK/cleaned.log'; sync" \
    "${PIN}awk -f '$ROOT/bench/clean.awk' '$file' > '$WORK/cleaned.log'" \
    -n veskoran --prepare true "cd '$dir' && ${PIN}${CLOCK}./veskoran VESKORAN.CFG > /dev/null" \
    -n drimblet --prepare "cp '$file' '$dir/work.log'; sync" "cd '$dir' && ${PIN}${CLOCK}./drimblet work.log > /dev/null" \
    -n drimblet-nosync --prepare "cp '$file' '$dir/work.log'; sync" \
    "cd '$dir' && ${PIN}${CLOCK}eatmydata ./drimblet work.log > /dev/null" \
    >/dev/null 2>>"$WORK/hyperfine.err"
  wc=$(median "$csv" wc) cat=$(median "$csv" cat) cp=$(median "$csv" cp)
  at=$(median "$csv" awk-totals) ac=$(median "$csv" awk-clean)
  v=$(median "$csv" veskoran) d=$(median "$csv" drimblet) dn=$(median "$csv" drimblet-nosync)
  catcp=$(awk -v a="$cat" -v b="$cp" 'BEGIN { print a + b }')
  rss_v=$(peak_kib "cd '$dir' && ${PIN}${CLOCK}./veskoran VESKORAN.CFG")
  cp "$file" "$dir/work.log"
  rss_d=$(peak_kib "cd '$dir' && ${PIN}${CLOCK}./drimblet work.log")
  wc2=$(median "$csv" wc2) rg=$(median "$csv" rg) floor=$(median "$csv" floor)
  row="| $(num "$lines") | $(ms "$wc") | $(ms "$wc2") | $(ms "$rg") | $(ms "$at") | $(ms "$floor") |"
  for p in "$v" "$d"; do
    for a in "$wc" "$wc2" "$rg" "$at" "$floor"; do row+=" $(ratio "$p" "$a") |"; done
  done
  ANCHOR_ROWS+=("$row")
  out "| $(num "$lines") | $(num "$(stat -c %s "$file")") | $(ms "$v") | $(ms "$d") | $(ms "$wc") | $(ms "$cat") | $(ms "$cp") | $(ms "$catcp") | $(ms "$at") | $(ms "$ac") | $(ratio "$v" "$wc") | $(ratio "$at" "$v") | $(ratio "$d" "$catcp") | $(ms "$dn") | $((rss_v / 1024)).$((rss_v % 1024 * 10 / 1024)) MiB | $((rss_d / 1024)).$((rss_d % 1024 * 10 / 1024)) MiB |"
done
out ""
out "Times are medians in milliseconds; \"drimblet without fsync\" runs it under eatmydata, which turns the flush of the new log to disk into nothing."
out ""

# The anchors, timed in the same runs as the table above: what the least
# tool for each part of the work takes on the same file, and each program's
# ratio to it.
out "| lines | wc -l f | wc -l f f | rg -c -F | awk totals | durable floor | veskoran / wc -l f | veskoran / wc -l f f | veskoran / rg | veskoran / awk totals | veskoran / floor | drimblet / wc -l f | drimblet / wc -l f f | drimblet / rg | drimblet / awk totals | drimblet / floor |"
out "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for row in "${ANCHOR_ROWS[@]}"; do out "$row"; done
out ""
out "Anchors: wc -l f reads the log once, wc -l f f twice (what reading it once for each pass costs); rg -c -F counts the lines with either count-line marker; the floor (bench/durable_floor.c) reads the log, writes the same bytes beside it, fsyncs, renames over it and fsyncs the folder."
out ""

# The number of conferences: 10 against 1,499 (1,500 would end both scans at
# the 1,500th name) on logs of the same size and shape: at most 10 count
# lines per FIDO run in both, so that only the names differ.
out "| lines | veskoran 10 conf. | veskoran 1,499 conf. | ratio | drimblet 10 conf. | drimblet 1,499 conf. | ratio |"
out "|---:|---:|---:|---:|---:|---:|---:|"
for lines in $SIZES; do
  [ "$lines" -ge 1000000 ] || continue
  log "few$lines" "$lines" 10 10
  log "many$lines" "$lines" 1499 10
  few=$(board "few$lines") many=$(board "many$lines")
  csv=$WORK/conferences$lines.csv
  hyperfine --style none --warmup 1 --runs "$RUNS_LARGE" --export-csv "$csv" \
    -n v10 "cd '$few' && ${PIN}${CLOCK}./veskoran VESKORAN.CFG > /dev/null" \
    -n v1499 "cd '$many' && ${PIN}${CLOCK}./veskoran VESKORAN.CFG > /dev/null" \
    >/dev/null 2>>"$WORK/hyperfine.err"
  hyperfine --style none --warmup 1 --runs "$RUNS_LARGE" --export-csv "$csv.d" \
    -n d10 --prepare "cp '$WORK/few$lines.log' '$few/work.log'; sync" "cd '$few' && ${PIN}${CLOCK}eatmydata ./drimblet work.log > /dev/null" \
    -n d1499 --prepare "cp '$WORK/many$lines.log' '$many/work.log'; sync" "cd '$many' && ${PIN}${CLOCK}eatmydata ./drimblet work.log > /dev/null" \
    >/dev/null 2>>"$WORK/hyperfine.err"
  v10=$(median "$csv" v10) v1499=$(median "$csv" v1499)
  d10=$(median "$csv.d" d10) d1499=$(median "$csv.d" d1499)
  out "| $(num "$lines") | $(ms "$v10") | $(ms "$v1499") | $(ratio "$v1499" "$v10") | $(ms "$d10") | $(ms "$d1499") | $(ratio "$d1499" "$d10") |"
done
out ""
out "drimblet runs here under eatmydata, so that the disk's flush does not hide the table's cost."
out ""

# The fixed cost of a run: CPU time (user + sys, perf's task-clock, the
# median of FIXED_RUNS runs) and system calls (strace -c -f) of each program
# on a log of 1,000 lines, on the first processor. The log ends today (one
# or two days), so that no faketime adds its own cost.
FIXED_RUNS=${FIXED_RUNS:-21}
if command -v perf >/dev/null && command -v strace >/dev/null; then
  fixed_log=$WORK/fixed.log
  "$WORK/gen_caller_log" --lines 1000 --days $((day_of_month >= 2 ? 2 : 1)) \
    --conferences "$CONFERENCES" --end "$(date +%m-%d-%y)" >"$fixed_log"
  fixed_dir=$(board fixed)
  # fixed_cost PREPARE COMMAND...: "median-ms syscalls" of the command run
  # in the board after PREPARE.
  fixed_cost() {
    local prepare=$1 i
    shift
    for ((i = 0; i < FIXED_RUNS; i++)); do
      (cd "$fixed_dir" && eval "$prepare" && taskset -c 0 perf stat -x, -e task-clock -o "$WORK/fixed.perf" -- "$@" >/dev/null 2>&1)
      awk -F, '$3 == "task-clock" { print $1 }' "$WORK/fixed.perf"
    done | sort -n | awk '{ a[NR] = $1 } END { printf "%.2f ", a[int((NR + 1) / 2)] }'
    (cd "$fixed_dir" && eval "$prepare" && strace -c -f -o "$WORK/fixed.strace" "$@" >/dev/null 2>&1)
    awk '$NF == "total" { print $4 }' "$WORK/fixed.strace"
  }
  read -r fv sv <<<"$(fixed_cost true ./veskoran VESKORAN.CFG)"
  read -r fd sd <<<"$(fixed_cost "cp '$fixed_log' work.log" ./drimblet work.log)"
  out "Fixed cost, 1,000 lines, one core, the real clock: veskoran $fv ms CPU (user + sys, median of $FIXED_RUNS), $(num "$sv") system calls; drimblet $fd ms, $(num "$sd") system calls."
  out ""
fi

# What faketime itself costs, on the largest log.
largest=${SIZES##* }
dir=$WORK/board-log$largest
csv=$WORK/faketime.csv
hyperfine --style none --warmup 1 --runs "$RUNS_LARGE" --export-csv "$csv" \
  -n plain "cd '$dir' && ./veskoran VESKORAN.CFG > /dev/null" \
  -n faketime "cd '$dir' && faketime '$(date '+%F %T')' ./veskoran VESKORAN.CFG > /dev/null" \
  >/dev/null 2>>"$WORK/hyperfine.err"
out "faketime on the $(num "$largest")-line log: veskoran $(ms "$(median "$csv" plain)") ms plain, $(ms "$(median "$csv" faketime)") ms under faketime."
out ""

# A terminal against a file: the same runs under tmux with stdout the pane
# and with stdout a file. Both programs make fixed pauses of 500 ms for a
# person watching, on a terminal only; a run on a log of 1,000 lines of the
# same shape measures them (and the start-up), and is taken off both sides.
if [ "$TERMINAL" = 1 ]; then
  # Two days, half of them mail runs, so that today has imports and the
  # tiny run makes the same pauses as the large one.
  if [ ! -f "$WORK/tiny.log" ]; then
    "$WORK/gen_caller_log" --lines 1000 --days 2 --mail-share 500 --conferences "$CONFERENCES" \
      --end "$END" >"$WORK/tiny.log"
  fi
  tiny=$(board tiny)
  big=$WORK/board-log$largest
  times=$WORK/terminal.times
  : >"$times"
  socket=$WORK/tmux.sock
  tmux -S "$socket" -f /dev/null new-session -d -s bench -x 80 -y 25 \
    "bash '$ROOT/bench/terminal_runs.sh' '$times' 5 '$CLOCK' '$big' '$WORK/log$largest.log' '$tiny' '$WORK/tiny.log'; sleep 600"
  while ! grep -q '^done' "$times"; do sleep 1; done
  # One more run of each with the bytes sent to the pane recorded, to see
  # the counter move.
  for p in veskoran drimblet; do
    command="${CLOCK}./veskoran VESKORAN.CFG"
    [ $p = drimblet ] && command="cp '$WORK/log$largest.log' work.log; ${CLOCK}eatmydata ./drimblet work.log"
    : >"$WORK/stream.$p"
    tmux -S "$socket" respawn-pane -k -t bench "sleep 1; cd '$big' && $command; echo finished; sleep 600"
    tmux -S "$socket" pipe-pane -t bench -o "cat >> '$WORK/stream.$p'"
    while ! tmux -S "$socket" capture-pane -p -t bench | grep -q '^finished'; do sleep 0.5; done
    tmux -S "$socket" pipe-pane -t bench
  done
  tmux -S "$socket" kill-server
  tmed() { awk -v name="$1" '$1 == name { print $2 }' "$times" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] / 1e9 }'; }
  for p in veskoran drimblet; do
    tty_big=$(tmed "$p-tty-big") tty_tiny=$(tmed "$p-tty-tiny")
    file_big=$(tmed "$p-file-big") file_tiny=$(tmed "$p-file-tiny")
    work_tty=$(awk -v a="$tty_big" -v b="$tty_tiny" 'BEGIN { print a - b }')
    work_file=$(awk -v a="$file_big" -v b="$file_tiny" 'BEGIN { print a - b }')
    program=$([ $p = veskoran ] && echo veskoran || echo "drimblet (eatmydata)")
    out "Terminal, $program, $(num "$largest") lines: $(ms "$tty_big") ms on the pane, $(ms "$file_big") ms to a file; less the 1,000-line run ($(ms "$tty_tiny") / $(ms "$file_tiny") ms): $(ms "$work_tty") against $(ms "$work_file") ms, ratio $(ratio "$work_tty" "$work_file")."
  done
  # Counter values drawn on the pane: the runs of digits up to the log's
  # number of lines (the size report's bytes are larger).
  for p in veskoran drimblet; do
    counters=$(grep -ao '[0-9]\+' "$WORK/stream.$p" | awk -v most="$largest" '$1 + 0 >= 1000 && $1 + 0 <= most' | sort -un)
    final=no
    grep -qx "$largest" <<<"$counters" && final=yes
    out "Counter on the pane, $p: $(wc -l <<<"$counters") different values drawn; the log's $(num "$largest") lines drawn at the end: $final."
  done
fi
out "Load after: $(cut -d' ' -f1-3 /proc/loadavg)."
