# Every file both programs write, byte for byte, for a few generated caller
# logs (golden/*.log, made by bench/gen_caller_log): the bulletins of all six
# display formats and both tones with a networks list, a run without one, a
# change of month archived, and two days of clean-up followed by a
# status run over the cleaned log. The expected files under golden/expected/
# were recorded from the programs before any speed work; a faster program
# must write the same bytes. The logs were made with
#   gen_caller_log --lines 900 --days 12 --conferences 45 --mail-share 450 \
#     --end 03-12-96 --seed 7 --long-lines 300 >status.log
#   gen_caller_log --lines 500 --days 6 --prev-month-days 4 --conferences 25 \
#     --mail-share 500 --end 12-02-96 --seed 14 --no-summary >rollover.log
#   gen_caller_log --lines 900 --days 10 --conferences 35 --mail-share 450 \
#     --end 01-16-95 --seed 13 --long-lines 300 >cleanup.log
#
#   RECORD=1 bash golden_outputs.sh VESKORAN DRIMBLET   records them anew
source ./lib.sh "$@"
command -v unzip >/dev/null || { echo "skipped: no unzip"; exit 0; }

GOLDEN=$HERE/golden
OUT=$(new_dir)

# A board in $1: C:\PCB holds the program, its configuration and the log.
make_board() {
  local dir=$1 log=$2 format=$3 tone=$4 networks=$5
  mkdir -p "$dir/PCB/GEN"
  cp "$VESKORAN" "$dir/PCB/veskoran"
  cp "$log" "$dir/PCB/CALLER.LOG"
  printf 'Golden Test Board\r\nrecorded outputs\r\nRime\r\nC:\\PCB\\CALLER.LOG\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\GEN\\BLT2\r\nC:\\PCB\\GEN\\BLT3\r\n%s\r\n%s\r\n' \
    "$format" "$tone" >"$dir/PCB/VESKORAN.CFG"
  if [ -n "$networks" ]; then
    cp "$GOLDEN/NETWORKS.LUP" "$dir/PCB/NETWORKS.LUP"
    printf 'NETWORKS.LUP\r\n' >>"$dir/PCB/VESKORAN.CFG"
  fi
}

# run_status DIR WHEN CASE: one run of the status generator, its screen and
# exit status kept in out/CASE.
run_status() {
  local dir=$1 when=$2 case=$3 status=0
  mkdir -p "$OUT/$case"
  (cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "$when" ./veskoran VESKORAN.CFG >"$OUT/$case/screen") || status=$?
  echo "$status" >"$OUT/$case/status"
}

# collect DIR CASE: the board's files (bulletins, error files, totals, log)
# into out/CASE.
collect() {
  local dir=$1 case=$2 f
  for f in "$dir"/PCB/GEN/* "$dir"/PCB/*.ERR "$dir"/PCB/*.TOT; do
    [ -f "$f" ] && cp "$f" "$OUT/$case/"
  done
}

# Six formats, two tones, with the networks list.
for format in PCB PCB2 ANSI ANSI2 ASCII ASCII2; do
  for tone in Bright Normal; do
    case=status-$format-$tone
    dir=$(new_dir)
    make_board "$dir" "$GOLDEN/status.log" "$format" "$tone" yes
    run_status "$dir" "1996-03-12 19:45:00" "$case"
    collect "$dir" "$case"
  done
done

# No networks list configured; a run early in the day, before today's mail.
dir=$(new_dir)
make_board "$dir" "$GOLDEN/status.log" PCB Bright ""
run_status "$dir" "1996-03-12 00:00:00" status-no-networks
collect "$dir" status-no-networks

# The change of month: November's bulletins first, then December's first
# lines arrive and the next run archives, shortens the log and adds the
# month to RIME.TOT.
dir=$(new_dir)
make_board "$dir" "$GOLDEN/rollover.log" ANSI2 Bright yes
sed '/^12-/,$d' "$GOLDEN/rollover.log" >"$dir/PCB/CALLER.LOG"
run_status "$dir" "1996-11-30 23:00:00" rollover-november
collect "$dir" rollover-november
cp "$GOLDEN/rollover.log" "$dir/PCB/CALLER.LOG"
run_status "$dir" "1996-12-02 09:00:00" rollover
collect "$dir" rollover
cp "$dir/PCB/CALLER.LOG" "$OUT/rollover/CALLER.LOG"
archives=("$dir"/PCB/MV*.ZIP)
if [ -f "${archives[0]}" ]; then
  basename "${archives[0]}" >"$OUT/rollover/archive.name"
  unzip -Z1 "${archives[0]}" | sort >"$OUT/rollover/archive.list"
  mkdir "$dir/unzipped" && unzip -q "${archives[0]}" -d "$dir/unzipped"
  cmp -s "$GOLDEN/rollover.log" "$dir/unzipped/CALLER.LOG" || fail "the archived log is not the old log"
  for f in BLT1 BLT2 BLT3; do
    cmp -s "$OUT/rollover-november/$f" "$dir/unzipped/$f" || fail "archived $f is not November's"
  done
else
  fail "no archive"
fi

# Clean-up: on the log's last day, then the next day on its result, then
# the status generator over the cleaned log.
dir=$(new_dir)
cp "$GOLDEN/cleanup.log" "$dir/CALLER.LOG"
for day in 16 17; do
  case=cleanup-01-$day
  mkdir -p "$OUT/$case"
  status=0
  (cd "$dir" && at "1995-01-$day 10:00:00" "$DRIMBLET" CALLER.LOG >"$OUT/$case/screen") || status=$?
  echo "$status" >"$OUT/$case/status"
  cp "$dir/CALLER.LOG" "$OUT/$case/CALLER.LOG"
  [ -f "$dir/DRIMBLET.ERR" ] && cp "$dir/DRIMBLET.ERR" "$OUT/$case/"
  [ -e "$dir/LOG.\$\$\$" ] && fail "$case: LOG.\$\$\$ left behind"
done
board=$(new_dir)
make_board "$board" "$OUT/cleanup-01-16/CALLER.LOG" ASCII2 Bright yes
run_status "$board" "1995-01-16 12:00:00" status-after-cleanup
collect "$board" status-after-cleanup

if [ -n "${RECORD:-}" ]; then
  rm -rf "$GOLDEN/expected"
  cp -r "$OUT" "$GOLDEN/expected"
  echo "recorded $(find "$GOLDEN/expected" -type f | wc -l) files"
  exit 0
fi
if ! diff -r "$GOLDEN/expected" "$OUT" >/dev/null; then
  diff -rq "$GOLDEN/expected" "$OUT" | head -20 >&2
  fail "outputs differ from golden/expected"
fi
finish
