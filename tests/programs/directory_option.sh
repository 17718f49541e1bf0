# -C DIR: an installed program, started by its bare name from another
# directory, runs as if started in the board's directory DIR: the same
# files, byte for byte, as a program beside the board's files started there,
# and nothing in the bin directory or the directory it was started from. A
# bad DIR: one line, exit status 1, nothing written. Without -C, a rollover
# from another directory says where the totals went; a problem met in both
# passes is recorded and said once, with the hint to run in the board's
# directory only where the run is elsewhere. And the cron job of the
# examples, which runs the installed programs so.
source ./lib.sh "$@"
EXAMPLE=$(realpath ../../examples)
export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}"

ROOT=$(new_dir)
BOARD=$ROOT/board       # drive C:, the board's directory C:\PCB
BIN=$ROOT/bin           # the "installed" programs
AWAY=$ROOT/home         # where cron or a shell starts them
mkdir "$BIN" "$AWAY"
cp "$VESKORAN" "$BIN/veskoran"
cp "$DRIMBLET" "$BIN/drimblet"
export DOS_DRIVE_C=$BOARD

# fresh_board: the example board at the end of March, with the bulletins of
# the month's last run (made by a copy of veskoran beside them, removed
# again), and the first mail run of April appended: the next veskoran run
# rolls over.
fresh_board() {
  rm -rf "$BOARD"
  mkdir -p "$BOARD"
  cp -r "$EXAMPLE/board/." "$BOARD/"
  rm "$BOARD/PCB/GEN/.keep"
  cp "$VESKORAN" "$BOARD/PCB/veskoran"
  (cd "$BOARD/PCB" && at "1996-03-31 23:55:00" ./veskoran VESKORAN.CFG >/dev/null 2>&1) ||
    fail "the March run"
  rm "$BOARD/PCB/veskoran"
  cat "$EXAMPLE/april-first.log" >>"$BOARD/PCB/CALLER.LOG"
}

# snapshot NAME: the board's files as they stand, the archive unpacked (its
# members carry the files' times, which the clock of faketime does not set).
snapshot() {
  local to=$ROOT/$1 zip
  rm -rf "$to"
  cp -r "$BOARD" "$to"
  for zip in "$to"/PCB/*.ZIP; do
    [ -f "$zip" ] || continue
    mkdir "$zip.members" && unzip -q "$zip" -d "$zip.members" && rm "$zip"
  done
}

# expect_same_tree A B: the same files with the same bytes.
expect_same_tree() {
  diff -r "$ROOT/$1" "$ROOT/$2" >"$ROOT/tree.diff" 2>&1 ||
    fail "$2 differs from $1: $(head -5 "$ROOT/tree.diff")"
}

# expect_only DIR NAMES...: DIR holds exactly these names.
expect_only() {
  local dir=$1
  shift
  local want="" got
  [ $# -gt 0 ] && want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  got=$(find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
  [ "$want" = "$got" ] || fail "$dir holds [$got], expected [$want]"
}

# lines FILE WANT...: FILE holds exactly these lines.
expect_lines() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$ROOT/want.lines"
  expect_same "$ROOT/want.lines" "$file"
}

APRIL="1996-04-01 03:30:00"

# --- veskoran -C: the rollover of March, as a program beside the board's
# files started there does it. A directory at a network bulletin's name
# gives a GORVENT.ERR record, so the error files are seen to go there too.
fresh_board
rm "$BOARD/PCB/GEN/ORBEXP" && mkdir "$BOARD/PCB/GEN/ORBEXP"
cp "$VESKORAN" "$BOARD/PCB/veskoran"
status=0
(cd "$BOARD/PCB" && at "$APRIL" ./veskoran VESKORAN.CFG >"$ROOT/beside.out" 2>"$ROOT/beside.err") ||
  status=$?
expect_status 0 "$status" "veskoran beside the board's files"
rm "$BOARD/PCB/veskoran"
snapshot beside
[ -f "$ROOT/beside/PCB/FIDONET.TOT" ] || fail "the rollover wrote no FIDONET.TOT"
[ -f "$ROOT/beside/PCB/GORVENT.ERR" ] || fail "no GORVENT.ERR record"

for option in "-C $BOARD/PCB" "--directory $BOARD/PCB" "--directory=$BOARD/PCB" "-C$BOARD/PCB"; do
  fresh_board
  rm "$BOARD/PCB/GEN/ORBEXP" && mkdir "$BOARD/PCB/GEN/ORBEXP"
  status=0
  # shellcheck disable=SC2086 # the option's words
  (cd "$AWAY" && PATH="$BIN:$PATH" at "$APRIL" veskoran $option VESKORAN.CFG \
    >"$ROOT/away.out" 2>"$ROOT/away.err") || status=$?
  expect_status 0 "$status" "veskoran $option"
  snapshot away
  expect_same_tree beside away
  expect_same "$ROOT/beside.out" "$ROOT/away.out"
  expect_same "$ROOT/beside.err" "$ROOT/away.err"
  expect_only "$AWAY"
  expect_only "$BIN" veskoran drimblet
done

# --- drimblet -C: the clean-up of the example board's March, and a log that
# is not there (the help screen, DRIMBLET.ERR in DIR).
MARCH="1996-03-31 19:50:00"
for log in CALLER.LOG NOPE.LOG; do
  want=0
  [ "$log" = NOPE.LOG ] && want=1
  fresh_board
  cp "$DRIMBLET" "$BOARD/PCB/drimblet"
  status=0
  (cd "$BOARD/PCB" && at "$MARCH" ./drimblet "$log" >"$ROOT/beside.out" 2>"$ROOT/beside.err") ||
    status=$?
  expect_status "$want" "$status" "drimblet $log beside the board's files"
  rm "$BOARD/PCB/drimblet"
  snapshot beside
  fresh_board
  status=0
  (cd "$AWAY" && PATH="$BIN:$PATH" at "$MARCH" drimblet -C "$BOARD/PCB" "$log" \
    >"$ROOT/away.out" 2>"$ROOT/away.err") || status=$?
  expect_status "$want" "$status" "drimblet -C DIR $log"
  snapshot away
  expect_same_tree beside away
  expect_same "$ROOT/beside.out" "$ROOT/away.out"
  expect_same "$ROOT/beside.err" "$ROOT/away.err"
  [ "$log" = NOPE.LOG ] && { [ -f "$ROOT/away/PCB/DRIMBLET.ERR" ] || fail "no DRIMBLET.ERR in DIR"; }
  expect_only "$AWAY"
  expect_only "$BIN" veskoran drimblet
done

# --- A bad -C: one line on standard error, exit status 1, nothing on the
# screen and nothing written anywhere.
fresh_board
: >"$BOARD/PCB/A.FILE"
snapshot before
while IFS='|' read -r program args line; do
  args=${args//@/$ROOT}
  status=0
  # shellcheck disable=SC2086 # the arguments' words
  (cd "$AWAY" && PATH="$BIN:$PATH" at "$APRIL" $program $args >"$ROOT/bad.out" 2>"$ROOT/bad.err") ||
    status=$?
  expect_status 1 "$status" "$program $args"
  expect_lines "$ROOT/bad.err" "$program: ${line//@/$ROOT}"
  [ -s "$ROOT/bad.out" ] && fail "$program $args: the screen: $(cat "$ROOT/bad.out")"
  snapshot after
  expect_same_tree before after
  expect_only "$AWAY"
  expect_only "$BIN" veskoran drimblet
done <<'EOF'
veskoran|-C @/nowhere VESKORAN.CFG|cannot change to the directory "@/nowhere" named by -C: No such file or directory; nothing was done
veskoran|--directory=@/board/PCB/A.FILE VESKORAN.CFG|cannot change to the directory "@/board/PCB/A.FILE" named by -C: Not a directory; nothing was done
veskoran|-C nowhere VESKORAN.CFG|cannot change to the directory "@/home/nowhere" named by -C: No such file or directory; nothing was done
veskoran|-C @/board -C PCB/NOWHERE VESKORAN.CFG|cannot change to the directory "@/board/PCB/NOWHERE" named by -C: No such file or directory; nothing was done
veskoran|VESKORAN.CFG -C|option "-C" needs a directory; usage: veskoran [--help] [--version] [--dry-run] [-C DIR] [--figures FILE] CONFIG
veskoran|-x VESKORAN.CFG|unknown option "-x"; usage: veskoran [--help] [--version] [--dry-run] [-C DIR] [--figures FILE] CONFIG
drimblet|-C @/nowhere CALLER.LOG|cannot change to the directory "@/nowhere" named by -C: No such file or directory; nothing was done
drimblet|--directory @/board/PCB/A.FILE CALLER.LOG|cannot change to the directory "@/board/PCB/A.FILE" named by -C: Not a directory; nothing was done
drimblet|CALLER.LOG --directory|option "--directory" needs a directory; usage: drimblet [--help] [--version] [--dry-run] [-C DIR] [path]CALLER
drimblet|-x CALLER.LOG|unknown option "-x"; usage: drimblet [--help] [--version] [--dry-run] [-C DIR] [path]CALLER
EOF

# --- Without -C, started by its path from another directory at a change of
# month: the totals go to the current directory, and standard error says
# so; the networks list (a bare name) is looked for there too, not found,
# recorded once in the run and said once, with the hint.
fresh_board
cp "$VESKORAN" "$BOARD/PCB/veskoran"
status=0
(cd "$AWAY" && at "$APRIL" "$BOARD/PCB/veskoran" 'C:\PCB\VESKORAN.CFG' >/dev/null 2>"$ROOT/away.err") ||
  status=$?
expect_status 0 "$status" "rollover from another directory"
[ -f "$AWAY/FIDONET.TOT" ] || fail "the totals did not go to the current directory"
[ -e "$BOARD/PCB/FIDONET.TOT" ] && fail "FIDONET.TOT in the board's directory"
expect_lines "$ROOT/away.err" \
  "veskoran: the monthly totals of 03-96 were added to \"$AWAY/FIDONET.TOT\" in the current directory, not in the program's directory \"$BOARD/PCB\"; run veskoran in the board's directory or give it -C DIR" \
  "veskoran: cannot open the networks list (configuration line 10) \"$AWAY/NETWORKS.LUP\": No such file or directory: no network bulletins this run; a name without a directory is looked for in the current directory \"$AWAY\", not in the program's directory \"$BOARD/PCB\", so run veskoran in the board's directory or give it -C DIR"
stars=$(printf '%62s' '' | tr ' ' '*')
printf '%s\r\n' "$stars" "Error on: 04-01-96 - 03:30a" FidoNet "Unable to open NETWORKS.LUP" \
  'Command Line: VESKORAN C:\PCB\VESKORAN.CFG' \
  'Vital! Check contents of C:\PCB\VESKORAN.CFG for valid entries!' "$stars" >"$ROOT/want.err"
expect_same "$ROOT/want.err" "$BOARD/PCB/VESKORAN.ERR"
rm -f "$AWAY"/*

# --- A typo in configuration line 10, run in the board's directory: one
# record, one line, and no hint to run where the run already is.
fresh_board
sed -i 's/^NETWORKS.LUP/NETWORKS.LUX/' "$BOARD/PCB/VESKORAN.CFG"
cp "$VESKORAN" "$BOARD/PCB/veskoran"
status=0
(cd "$BOARD/PCB" && at "$APRIL" ./veskoran VESKORAN.CFG >/dev/null 2>"$ROOT/typo.err") || status=$?
expect_status 0 "$status" "line 10 typo"
expect_lines "$ROOT/typo.err" \
  "veskoran: cannot open the networks list (configuration line 10) \"$BOARD/PCB/NETWORKS.LUX\": No such file or directory: no network bulletins this run"
printf '%s\r\n' "$stars" "Error on: 04-01-96 - 03:30a" FidoNet "Unable to open NETWORKS.LUX" \
  'Command Line: VESKORAN VESKORAN.CFG' \
  'Vital! Check contents of VESKORAN.CFG for valid entries!' "$stars" >"$ROOT/want.err"
expect_same "$ROOT/want.err" "$BOARD/PCB/VESKORAN.ERR"
# The same with -C: the run is in the board's directory, so no hint either.
rm "$BOARD/PCB/VESKORAN.ERR" "$BOARD/PCB/veskoran"
(cd "$AWAY" && PATH="$BIN:$PATH" at "$APRIL" veskoran -C "$BOARD/PCB" VESKORAN.CFG \
  >/dev/null 2>"$ROOT/typo-c.err") || fail "line 10 typo with -C: exit status $?"
expect_same "$ROOT/typo.err" "$ROOT/typo-c.err"
expect_same "$ROOT/want.err" "$BOARD/PCB/VESKORAN.ERR"
expect_only "$AWAY"

# --- The cron job of examples/cron, with the installed programs on PATH and
# started from elsewhere, as cron does: both programs run on the board, and
# nothing lands in the bin directory or where the job was started.
fresh_board
cp "$EXAMPLE/board/PCB/CALLER.LOG" "$BOARD/PCB/CALLER.LOG"
status=0
(cd "$AWAY" && PATH="$BIN:$PATH" BOARD="$BOARD/PCB" at "$MARCH" \
  sh "$EXAMPLE/cron/nightly-status.sh" >"$ROOT/job.out" 2>&1) || status=$?
expect_status 0 "$status" "the cron job"
expect_contains "$ROOT/job.out" "All finished with BLT1, BLT2 and BLT3"
expect_contains "$ROOT/job.out" "veskoran: exit status 0"
expect_contains "$ROOT/job.out" "All finished working on CALLER.LOG"
expect_contains "$ROOT/job.out" "drimblet: exit status 0"
grep -q "^New in" "$ROOT/job.out" && fail "the cron job found new error records: $(cat "$ROOT/job.out")"
expect_only "$AWAY"
expect_only "$BIN" veskoran drimblet
finish
