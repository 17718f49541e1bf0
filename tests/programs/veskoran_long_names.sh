# Count lines whose conference name is longer than 23 characters: they
# count nowhere (no "." within the 24 characters after the marker) or under
# a name cut at an earlier ".", as before, so the bulletins are those of a
# log with ordinary lines in their place; and each run says so once, in
# one VESKORAN.ERR record and its line on standard error: how many, the
# first one's line number and its name as written. A large log, walked
# once for both passes, tells the same.
source ./lib.sh "$@"

# run DIR: the run on 03-12-96 at 19:45; its status, stderr in DIR/stderr.
run() { plain_run "$1" "1996-03-12 19:45:00"; }

expect_same_bulletins() {
  local name
  for name in BLT1 BLT2 BLT3; do expect_same "$1/PCB/GEN/$name" "$2/PCB/GEN/$name"; done
}

# march LINE3 LINE8: a log of March whose lines 3 and 8 are given.
march() {
  printf '%s\n' \
    '03-11-96 (03:10) Beginning FIDO Message Export' \
    '      5 Msg(s)from area: ALPHA.' \
    "$1" \
    '03-11-96 (03:11) Ending FIDO Message Export' \
    '03-12-96 (03:12) Beginning FIDO mail import' \
    '      7 messages imported to area ALPHA.' \
    '      6 messages imported to area SYSOPS.' \
    "$2" \
    '03-12-96 (03:13) Ending message import'
}

# The record of a run on 03-12-96 at 19:45 of this board.
record() {
  printf '%s\r\n' 'Error on: 03-12-96 - 07:45p' Orbnet "$1" 'Command Line: VESKORAN VESKORAN.CFG' \
    'Vital! Check contents of VESKORAN.CFG for valid entries!' \
    '**************************************************************'
}

# The table: lines 3 and 8 | the same lines counted as they are counted |
# the record's message | the stderr line's count and first line.
LONG_EXPORT='      2 Msg(s)from area: FIDO.LINUX_ADMINISTRATION_HELP.'
LONG_IMPORT='      4 messages imported to area LINUX_ADMINISTRATION_HELP_DESK.'
while IFS='|' read -r line3 line8 plain3 plain8 message count; do
  dir=$(new_dir) ref=$(new_dir)
  march "$line3" "$line8" | plain_board "$dir"
  march "$plain3" "$plain8" | plain_board "$ref"
  expect_status 0 "$(run "$dir")" "$message"
  expect_status 0 "$(run "$ref")" "$message: the reference"
  expect_same_bulletins "$ref" "$dir"
  expect_contains "$dir/PCB/GEN/BLT2" "in 2 conferences: 13"
  # The reference's records (the missing line 10), then the new one.
  {
    cat "$ref/PCB/VESKORAN.ERR"
    record "$message"
  } >"$dir/want.err"
  expect_same "$dir/want.err" "$dir/PCB/VESKORAN.ERR"
  {
    sed "s|$ref|$dir|g" "$ref/stderr"
    printf '%s\n' "veskoran: $count of the caller log \"$dir/PCB/CALLER.LOG\" $(
      [ "${count%% *}" = 1 ] && echo names || echo name
    ) an area of more than 23 characters, counted nowhere or under a name cut at an earlier \".\"; the first, line ${message#*line }\"" |
      sed 's/line \([0-9]*\): \(.*\)"$/line \1: "\2"/'
  } >"$dir/want.stderr"
  expect_same "$dir/want.stderr" "$dir/stderr"
  # Once per run: the next run adds one record more, and the bulletins
  # are those of the reference's next run.
  expect_status 0 "$(run "$dir")" "$message, again"
  expect_status 0 "$(run "$ref")" "$message, again: the reference"
  expect_same_bulletins "$ref" "$dir"
  [ "$(grep -c "^$message" "$dir/PCB/VESKORAN.ERR")" = 2 ] || fail "$message: not one record a run"
done <<TABLE
$LONG_EXPORT|$LONG_IMPORT|      2 Msg(s)from area: FIDO.|NODE 1 ONLINE|Area name over 23 chars: 2 lines, first line 3: FIDO.LINUX_ADMINISTRATION_HELP|2 count lines
NODE 1 ONLINE|$LONG_IMPORT|NODE 1 ONLINE|NODE 1 ONLINE|Area name over 23 chars: 1 line, line 8: LINUX_ADMINISTRATION_HELP_DESK|1 count line
      1 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVWX.|      3 messages imported to area ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ.|NODE 1|NODE 2|Area name over 23 chars: 2 lines, first line 3: ABCDEFGHIJKLMNOPQRSTUVWX|2 count lines
TABLE

# Names of 23 characters and shorter, and a line without any ".", are no
# such lines: no record.
dir=$(new_dir)
march '      1 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVW.' \
  '      3 messages imported to area LINUX_ADMINISTRATION_HELP_DESK' | plain_board "$dir"
expect_status 0 "$(run "$dir")" "names of 23 characters"
grep -q "Area name" "$dir/PCB/VESKORAN.ERR" && fail "a record for names of 23 characters"

# A large log, walked once for both passes: three such lines, the first far
# into the log; the bulletins those of the log with ordinary lines there.
count_lines() {
  awk -v N="$1" 'BEGIN { for (i = 0; i < N; i++) printf "      %d Msg(s)from area: AREA%d.\n", i % 9, i % 300 }'
}
dir=$(new_dir) ref=$(new_dir)
large() {
  printf '%s\n' '03-11-96 (03:10) Beginning FIDO Message Export'
  count_lines 90000
  echo "$1"
  count_lines 60000
  echo "$2"
  count_lines 1000
  printf '%s\n' '03-12-96 (03:12) Beginning FIDO mail import' '      7 messages imported to area ALPHA.'
  echo "$3"
}
large "$LONG_EXPORT" "      9 Msg(s)from area: AREA7.LINUX_ADMINISTRATION_HELP_DESK." "$LONG_IMPORT" | plain_board "$dir"
large '      2 Msg(s)from area: FIDO.' '      9 Msg(s)from area: AREA7.' 'NODE 1' | plain_board "$ref"
[ "$(stat -c %s "$dir/PCB/CALLER.LOG")" -gt $((4 << 20)) ] || fail "the large log is too small for parts"
expect_status 0 "$(run "$dir")" "a large log"
expect_status 0 "$(run "$ref")" "a large log: the reference"
expect_same_bulletins "$ref" "$dir"
# The record's 79 characters cut the name; standard error has it whole.
expect_contains "$dir/PCB/VESKORAN.ERR" "Area name over 23 chars: 3 lines, first line 90002: FIDO.LINUX_ADMINISTRATION_H"$'\r'
expect_contains "$dir/stderr" "the first, line 90002: \"FIDO.LINUX_ADMINISTRATION_HELP\""
[ "$(grep -c "Area name" "$dir/PCB/VESKORAN.ERR")" = 1 ] || fail "a large log: not one record"

finish
