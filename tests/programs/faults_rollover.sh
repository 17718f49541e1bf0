# The change of month on a hostile board: nodes whose clocks differ at
# midnight, a stray line of the old month, months missed, a rename that
# keeps failing, a bulletin missing, empty or cut short. In every case every
# line of every old month is in the day's archive or still in the log, each
# archived bulletin is there, the totals get one entry per month with that
# month's figures, and nothing is left half-written.
source ./lib.sh "$@"
source ./faults/board.sh

members() { unzip -Z1 "$1" | tr '\n' ' '; }

# The ordinary rollover, to compare with.
ref=$(new_dir)
rollover_board "$ref"
cp -a "$ref/." "$ref.board"
TEMP_DIRS+=("$ref.board")
run_veskoran "$ref"
expect_status 0 "$status" "the ordinary rollover"
[ "$(wc -l <"$ref/cwd/ORBNET.TOT")" = 6 ] || fail "the ordinary rollover: not one entry"

# board DIR: a copy of the board before the rollover.
board() { cp -a "$ref.board/." "$1/"; }

# Two nodes at midnight: 03-01 00:00 on one, then 02-29 23:59 on the other.
dir=$(new_dir)
board "$dir"
cat "$dir/log/CALLER.LOG" >"$dir/feb.log"
{
  sed -n "1,6p" "$dir/feb.log"
  printf '%s\r\n' '03-01-96 (00:00) Beginning FIDO Message Export' '      3 Msg(s)from area: BETA.' \
    '02-29-96 (23:59) Beginning FIDO Message Export' '      1 Msg(s)from area: ALPHA.' \
    '03-01-96 (00:01) Ending FIDO Message Export'
  march_log
} >"$dir/log/CALLER.LOG"
cp "$dir/log/CALLER.LOG" "$dir/old.log"
run_veskoran "$dir"
expect_status 0 "$status" "clocks a minute apart"
[ "$(members "$dir/log/MV031296.ZIP")" = "CALLER.LOG BLT1 BLT2 BLT3 " ] ||
  fail "clocks apart: members $(members "$dir/log/MV031296.ZIP")"
unzip -p "$dir/log/MV031296.ZIP" CALLER.LOG | cmp -s - "$dir/old.log" || fail "clocks apart: the archived log"
{
  printf '%s\r\n' "$(printf '*%.0s' $(seq 62))"
  tail -n +7 "$dir/old.log"
} >"$dir/want.log"
expect_same "$dir/want.log" "$dir/log/CALLER.LOG"
expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
row "two nodes whose clocks differ at midnight (03-01 00:00, then 02-29 23:59)" "one rollover: the archive holds the whole old log once, the late line stays in the new log (archived at the next change), one February entry" 0

# A stray February line after the rollover, in the next day's run.
dir=$(new_dir)
cp -a "$ref/." "$dir/"
printf '%s\r\n' '02-29-96 (23:58) Beginning FIDO mail import' '      2 messages imported to area ALPHA.' \
  '03-13-96 (03:10) Beginning FIDO Message Export' '      1 Msg(s)from area: ALPHA.' >>"$dir/log/CALLER.LOG"
keep "$dir/log/MV031296.ZIP" "$dir/cwd/ORBNET.TOT" "$dir/log/CALLER.LOG"
run_veskoran "$dir" "1996-03-13 19:45:00"
expect_status 0 "$status" "a stray line"
expect_kept "$dir/log/MV031296.ZIP" "$dir/cwd/ORBNET.TOT" "$dir/log/CALLER.LOG"
[ -e "$dir/log/MV031396.ZIP" ] && fail "a stray line: archived again"
row "a line of the month before after a rollover" "no rollover: the line stays in the log, the archive and the totals unchanged" 0

# Months missed: January, February and March in one log.
dir=$(new_dir)
board "$dir"
{
  printf '%s\r\n' '01-30-96 (03:10) Beginning FIDO Message Export' '      9 Msg(s)from area: GAMMA.' \
    '01-31-96 (03:12) Beginning FIDO mail import' '      5 messages imported to area GAMMA.'
  cat "$ref.board/log/CALLER.LOG"
} >"$dir/log/CALLER.LOG"
cp "$dir/log/CALLER.LOG" "$dir/old.log"
run_veskoran "$dir"
expect_status 0 "$status" "months missed"
[ "$(members "$dir/log/MV031296.ZIP")" = "CALLER.LOG BLT1 BLT2 BLT3 CALLER-2.LOG BLT1-2 BLT2-2 BLT3-2 " ] ||
  fail "months missed: members $(members "$dir/log/MV031296.ZIP")"
unzip -p "$dir/log/MV031296.ZIP" CALLER.LOG | cmp -s - "$dir/old.log" || fail "months missed: January lost"
expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
printf '%s\r\n' \
  'Export: Total Messages 01-30-96 through 01-31-96 in 1 conferences: 9' \
  'Import: Total Messages 01-30-96 through 01-31-96 in 1 conferences: 5' '' \
  'Export: Total Messages 02-28-96 through 02-29-96 in 1 conferences: 4' \
  'Import: Total Messages 02-28-96 through 02-29-96 in 1 conferences: 6' '' >"$dir/want.entries"
tail -n 6 "$dir/cwd/ORBNET.TOT" | cmp -s - "$dir/want.entries" || {
  fail "months missed: the entries"
  tail -n 6 "$dir/cwd/ORBNET.TOT" >&2
}
[ "$(wc -l <"$dir/cwd/ORBNET.TOT")" = 9 ] || fail "months missed: not two entries"
expect_contains "$dir/prog/VESKORAN.ERR" "BLT1 or BLT2 not of 01-96: Monthly Total built from the log"
row "January, February and March in one log (rollovers missed)" "two rollovers: CALLER.LOG and CALLER-2.LOG in the archive, January and February each entered once with their own figures" 0

# Bulletins missing or spoiled before the rollover.
for kind in transfer-missing export-empty export-cut import-missing; do
  dir=$(new_dir)
  board "$dir"
  case $kind in
    transfer-missing) rm "$dir/gen/BLT3" ;;
    export-empty) : >"$dir/gen/BLT1" ;;
    export-cut) head -c 300 "$ref.board/gen/BLT1" >"$dir/gen/BLT1" ;;
    import-missing) rm "$dir/gen/BLT2" ;;
  esac
  run_veskoran "$dir"
  expect_status 0 "$status" "bulletin $kind"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  # The entry from February's lines, as the bulletins of February gave it.
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  case $kind in
    transfer-missing | import-missing)
      expect_contains "$dir/prog/VESKORAN.ERR" "Problem with archive procedure on Bulletins" ;;
  esac
  case $kind in
    transfer-missing) want="CALLER.LOG BLT1 BLT2 " ;;
    import-missing) want="CALLER.LOG BLT1 BLT3 " ;;
    *) want="CALLER.LOG BLT1 BLT2 BLT3 " ;;
  esac
  [ "$(members "$dir/log/MV031296.ZIP")" = "$want" ] || fail "bulletin $kind: members $(members "$dir/log/MV031296.ZIP")"
done
row "the last mail bulletin missing at a rollover" "\"Problem with archive procedure on Bulletins\"; the others archived; the log shortened; the month entered" 0
row "the Export bulletin at 0 bytes (a full disk the evening before), cut short in its table, or the Import bulletin missing" "the entry's line built from February's lines of the log (\"... not of 02-96: Monthly Total built from the log\"): the same entry as from whole bulletins" 0

# A network named "Mail", run in the log's directory: the totals file is
# MAIL.TOT beside the rollover's MAIL.$$$; their work files never meet.
dir=$(new_dir)
board "$dir"
sed -i '3s/.*/Mail\r/' "$dir/prog/VESKORAN.CFG"
status=0
(cd "$dir/log" && DOS_DRIVE_C=$dir at "1996-03-12 19:45:00" "$dir/prog/veskoran" 'C:\PROG\VESKORAN.CFG' \
  >"$dir/screen.txt" 2>&1) || status=$?
expect_status 0 "$status" "a network named Mail"
expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
[ "$(grep -c '^Export: ' "$dir/log/MAIL.TOT")" = 1 ] || fail "a network named Mail: not one entry"
[ -e "$dir/log/MAIL.\$\$\$" ] && fail "a network named Mail: MAIL.\$\$\$ left"
row "a network named \"Mail\", run in the log's directory (MAIL.TOT beside MAIL.\$\$\$)" "the rollover completes with one entry; the totals' work file has a name of its own" 0

# A rename that keeps failing: the log is a mount point, which no rename
# can replace, and no check ahead can tell. Each night the totals are put
# in place first (the month entered once, the first night), the rename
# fails with its own reason and a record, the log keeps the month and the
# run goes on; the day's archive gets the log once. The night the rename
# works, the log is shortened and the entry is not added again.
if can_mount; then
  dir=$(new_dir)
  board "$dir"
  mount --bind "$dir/log/CALLER.LOG" "$dir/log/CALLER.LOG" && MOUNTS+=("$dir/log/CALLER.LOG")
  keep "$dir/log/CALLER.LOG"
  for night in 1 2; do
    run_veskoran "$dir"
    expect_status 0 "$status" "rename failing, night $night"
    expect_kept "$dir/log/CALLER.LOG"
    expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
    # (The Import pass tries once more and records it too.)
    [ "$(grep -c 'Log not replaced: Device or resource busy' "$dir/prog/VESKORAN.ERR")" -ge "$night" ] ||
      fail "rename failing, night $night: no record"
    expect_contains "$dir/screen.txt" "was not replaced: Device or resource busy"
    [ -e "$dir/log/MAIL.\$\$\$" ] && fail "rename failing, night $night: MAIL.\$\$\$ left"
    ls -a "$dir/cwd" | grep -q '\.new$' && fail "rename failing, night $night: a work file left"
    [ "$(unzip -Z1 "$dir/log/MV031296.ZIP" | grep -c '^CALLER')" = 1 ] ||
      fail "rename failing, night $night: the log archived again: $(members "$dir/log/MV031296.ZIP")"
  done
  umount "$dir/log/CALLER.LOG"
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after the rename works again"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  row "a rename over the log that keeps failing (the log a mount point), two nights" "the totals put in place first, the month entered once; the rename's own reason (\"Log not replaced: Device or resource busy\") recorded each night; the log keeps the month, the run goes on; the day's archive holds the log once; the night the rename works, the log shortened and no second entry" 0
fi

finish
