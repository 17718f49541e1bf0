# Standard error: every stop and every error record of a run gives one line
# "veskoran: ..." / "drimblet: ..." naming the host path as resolved (in
# quotes) and the reason, with what to do where it is known; the options
# --help, --version and the unknown ones; and drimblet --dry-run, which
# leaves the log byte for byte as it was and shows the figures the real run
# then shows.
source ./lib.sh "$@"
BOARD=$(realpath ../../examples/board)
export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}"

# board: a copy of the example board with both programs beside it; DIR is
# its top (drive C:).
board() {
  DIR=$(new_dir)
  cp -r "$BOARD/." "$DIR/"
  cp "$VESKORAN" "$DIR/PCB/veskoran"
  cp "$DRIMBLET" "$DIR/PCB/drimblet"
}

# run WHEN COMMAND...: in DIR/PCB with drive C: mapped to DIR (unless
# NO_DRIVE is set); leaves OUT, ERR and STATUS.
run() {
  local when=$1
  shift
  STATUS=0
  (cd "${RUN_IN:-$DIR/PCB}" &&
    if [ -n "${NO_DRIVE:-}" ]; then unset DOS_DRIVE_C; else export DOS_DRIVE_C="$DIR"; fi &&
    at "$when" "$@" >"$DIR/out" 2>"$DIR/err") || STATUS=$?
  OUT=$DIR/out
  ERR=$DIR/err
}

# expect_one_line NAME PROGRAM TEXT...: standard error is one line, begins
# with "PROGRAM: " and holds every TEXT.
expect_one_line() {
  local name=$1 program=$2 text
  shift 2
  [ "$(wc -l <"$ERR")" = 1 ] || fail "$name: $(wc -l <"$ERR") lines on standard error: $(cat "$ERR")"
  grep -q "^$program: " "$ERR" || fail "$name: standard error does not begin with $program: $(cat "$ERR")"
  for text in "$@"; do
    grep -qF -- "$text" "$ERR" || fail "$name: standard error lacks [$text]: $(cat "$ERR")"
  done
}

# config LINE4 LINE8 [LINE10]: a configuration for the example board.
config() {
  printf 'The Example Board\r\n\r\nFidoNet\r\n%s\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\GEN\\BLT2\r\nC:\\PCB\\GEN\\BLT3\r\n%s\r\nBright\r\n%s' \
    "$1" "$2" "${3:+$3$'\r\n'}" >"$DIR/PCB/VESKORAN.CFG"
}

WHEN="1996-03-31 19:45:00"

# --- veskoran's stops and records.
board
run "$WHEN" ./veskoran NOPE.CFG
expect_status 1 "$STATUS" "missing configuration"
expect_one_line "missing configuration" veskoran \
  "cannot open the configuration file \"$DIR/PCB/NOPE.CFG\": No such file or directory"
expect_contains "$DIR/PCB/VESKORAN.ERR" "Command line/configuration option error"

board
NO_DRIVE=1 run "$WHEN" ./veskoran VESKORAN.CFG
expect_status 1 "$STATUS" "unset DOS_DRIVE_C"
expect_one_line "unset DOS_DRIVE_C" veskoran "cannot open the caller log (configuration line 4" \
  "\"C:\\PCB\\CALLER.LOG\": drive C: is not mapped (DOS_DRIVE_C is not set" \
  "cannot create the bulletin \"C:\\PCB\\GEN\\BLT1\""

# The installed program started by its bare name from the board's directory:
# its program directory is where PATH found it.
board
rm "$DIR/PCB/veskoran"
bin=$(new_dir)
cp "$VESKORAN" "$bin/veskoran"
run "$WHEN" env PATH="$bin:$PATH" veskoran VESKORAN.CFG
expect_status 1 "$STATUS" "installed program"
expect_one_line "installed program" veskoran "\"$bin/VESKORAN.CFG\": No such file or directory" \
  "looked for in the program's directory \"$bin\"" "./VESKORAN.CFG"
run "$WHEN" env PATH="$bin:$PATH" veskoran ./VESKORAN.CFG
expect_status 0 "$STATUS" "installed program, ./VESKORAN.CFG"

board
config 'C:\PCB\CALLER.LOG ' ANSI2 NETWORKS.LUP
run "$WHEN" ./veskoran VESKORAN.CFG
expect_status 1 "$STATUS" "line 4 with a trailing blank"
expect_one_line "line 4 with a trailing blank" veskoran "configuration line 4" \
  "\"$DIR/PCB/CALLER.LOG \": No such file or directory" "ends with a blank"

board
config 'C:\PCB\CALLER.LOG' 'ANSI ' NETWORKS.LUP
run "$WHEN" ./veskoran VESKORAN.CFG
expect_status 1 "$STATUS" "line 8 with a trailing blank"
expect_one_line "line 8 with a trailing blank" veskoran \
  "configuration line 8 of \"$DIR/PCB/VESKORAN.CFG\": \"ANSI \" is not a display format" \
  "ends with a blank"

board
config 'C:\PCB\CALLER.LOG' ANSI2
run "$WHEN" ./veskoran VESKORAN.CFG
expect_status 0 "$STATUS" "no line 10"
expect_one_line "no line 10" veskoran "configuration line 10" "no network bulletins"

# A network bulletin that cannot be written: the run goes on, exit 0.
board
mkdir "$DIR/PCB/GEN/ORBEXP"
run "$WHEN" ./veskoran VESKORAN.CFG
expect_status 0 "$STATUS" "unwritable network bulletin"
expect_one_line "unwritable network bulletin" veskoran \
  "cannot create the network bulletin \"$DIR/PCB/GEN/ORBEXP\": Is a directory"

# Started elsewhere: the networks list is looked for in the current directory
# (one record, and so one line, in each pass).
board
RUN_IN=$(new_dir) run "$WHEN" "$DIR/PCB/veskoran" 'C:\PCB\VESKORAN.CFG'
expect_status 0 "$STATUS" "networks list not found"
sort -u "$ERR" >"$ERR.once" && mv "$ERR.once" "$ERR"
expect_one_line "networks list not found" veskoran "cannot open the networks list" \
  "No such file or directory" "looked for in the current directory"

# The month not archived because the archive cannot be written (a directory
# at its name): exit 0, and it says so.
board
cat "$BOARD/../april-first.log" >>"$DIR/PCB/CALLER.LOG"
mkdir "$DIR/PCB/MV040196.ZIP"
run "1996-04-01 03:30:00" ./veskoran VESKORAN.CFG
expect_status 0 "$STATUS" "archive not written"
grep -qF "the month was not archived into \"$DIR/PCB/MV040196.ZIP\"" "$ERR" ||
  fail "archive not written: standard error: $(cat "$ERR")"

# --- drimblet's stops.
board
run "$WHEN" ./drimblet NOPE.LOG
expect_status 1 "$STATUS" "missing log"
expect_one_line "missing log" drimblet \
  "cannot open the caller log \"$DIR/PCB/NOPE.LOG\": No such file or directory"

board
run "$WHEN" ./drimblet 'D:\PCB\CALLER.LOG'
expect_status 1 "$STATUS" "unmapped drive"
expect_one_line "unmapped drive" drimblet "\"D:\\PCB\\CALLER.LOG\"" "DOS_DRIVE_D is not set"

board
: >"$DIR/PCB/EMPTY.LOG"
run "$WHEN" ./drimblet EMPTY.LOG
expect_status 1 "$STATUS" "empty log"
expect_one_line "empty log" drimblet "the caller log \"$DIR/PCB/EMPTY.LOG\" is empty"

# --- Options: help and version exit 0 and record nothing; an unknown
# option is a one-line error; extra arguments a warning.
for program in veskoran drimblet; do
  for option in --help -h; do
    board
    run "$WHEN" ./$program $option
    expect_status 0 "$STATUS" "$program $option"
    expect_contains "$OUT" "Syntax: $program "
    [ -s "$ERR" ] && fail "$program $option: standard error: $(cat "$ERR")"
    ls "$DIR"/PCB/*.ERR >/dev/null 2>&1 && fail "$program $option: an error file was written"
  done
  for option in --version -V; do
    board
    run "$WHEN" ./$program $option
    expect_status 0 "$STATUS" "$program $option"
    [ "$(wc -l <"$OUT")" = 1 ] && grep -q "^$program (Marrowvennik) 2-A" "$OUT" ||
      fail "$program $option: $(cat "$OUT")"
    ls "$DIR"/PCB/*.ERR >/dev/null 2>&1 && fail "$program $option: an error file was written"
  done
  board
  run "$WHEN" ./$program -x
  expect_status 1 "$STATUS" "$program -x"
  expect_one_line "$program -x" $program "unknown option \"-x\"; usage: $program"
  ls "$DIR"/PCB/*.ERR >/dev/null 2>&1 && fail "$program -x: an error file was written"
done
board
run "$WHEN" ./veskoran VESKORAN.CFG MORE
expect_status 0 "$STATUS" "veskoran, extra argument"
expect_one_line "veskoran, extra argument" veskoran "extra argument \"MORE\" ignored"
board
cp "$DIR/PCB/CALLER.LOG" "$DIR/before"
run "$WHEN" ./drimblet CALLER.LOG MORE
expect_status 0 "$STATUS" "drimblet, extra argument"
expect_one_line "drimblet, extra argument" drimblet "extra argument \"MORE\" ignored"

# --- The dry run: the log byte for byte as it was, no LOG.$$$, and the
# size report the real run then shows.
size_report() { grep -E "Start Size|End Size| bytes | lines (shorter|longer)| line change|No change" "$1"; }
for log in "$BOARD/PCB/CALLER.LOG" golden/cleanup.log; do
  board
  cp "$log" "$DIR/PCB/CALLER.LOG"
  cp "$log" "$DIR/before"
  when="1996-03-31 19:50:00"
  [ "$log" = golden/cleanup.log ] && when="1995-01-16 10:00:00"
  run "$when" ./drimblet --dry-run CALLER.LOG
  expect_status 0 "$STATUS" "dry run of $log"
  expect_same "$DIR/before" "$DIR/PCB/CALLER.LOG"
  [ -e "$DIR/PCB/LOG.\$\$\$" ] && fail "dry run of $log: LOG.\$\$\$ left behind"
  expect_contains "$OUT" "Dry run finished on CALLER.LOG"
  expect_contains "$OUT" "Dry run: CALLER.LOG is left as it was."
  grep -q "Lines dropped: [0-9]* of [0-9]* old lines" "$OUT" || fail "dry run of $log: no lines dropped"
  grep -q "Counts folded: [0-9]* into [0-9]* summary lines" "$OUT" || fail "dry run of $log: no counts"
  size_report "$OUT" >"$DIR/dry.report"
  run "$when" ./drimblet -n CALLER.LOG
  expect_same "$DIR/before" "$DIR/PCB/CALLER.LOG"
  run "$when" ./drimblet CALLER.LOG
  expect_status 0 "$STATUS" "real run of $log"
  size_report "$OUT" >"$DIR/real.report"
  [ -s "$DIR/real.report" ] || fail "real run of $log: no size report"
  expect_same "$DIR/real.report" "$DIR/dry.report"
done
finish
