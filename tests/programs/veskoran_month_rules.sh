# Which lines move the dates and which begin a new month: only a line that
# begins with a real date, and only one of a later month (year and month,
# on a sliding window of two-digit years). A junk "date" or a stray line of
# an earlier month is an ordinary line: the bulletins are those of the log
# without it. Also the new month's first line as the log's last line, and
# the totals entry built from the log.
source ./lib.sh "$@"

STARS=$(printf '*%.0s' $(seq 62))

# The bulletins of two boards are the same, byte for byte.
expect_same_bulletins() {
  local name
  for name in BLT1 BLT2 BLT3; do
    if [ -e "$1/PCB/GEN/$name" ] || [ -e "$2/PCB/GEN/$name" ]; then
      expect_same "$1/PCB/GEN/$name" "$2/PCB/GEN/$name"
    fi
  done
}

march() {
  cat <<'EOF'
03-01-96 (03:10) Beginning FIDO Message Export
      5 Msg(s)from area: ALPHA.
03-01-96 (03:11) Ending FIDO Message Export
03-14-96 (03:12) Beginning FIDO mail import
      7 messages imported to area ALPHA.
03-14-96 (03:13) Ending message import
EOF
  echo "$1"
  cat <<'EOF'
03-20-96 (00:02) Beginning FIDO Message Export
      2 Msg(s)from area: BETA.
03-20-96 (00:03) Ending FIDO Message Export
03-20-96 (00:04) Beginning FIDO mail import
      1 messages imported to area BETA.
03-20-96 (00:05) Ending message import
EOF
}

# --- Lines that begin no month and move no date. Each one in mid-March
# gives the bulletins of the log with an ordinary line in its place.
while IFS= read -r odd; do
  dir=$(new_dir) ref=$(new_dir)
  march "$odd" | plain_board "$dir"
  march "      an ordinary line" | plain_board "$ref"
  cp "$dir/PCB/CALLER.LOG" "$dir/before.log"
  expect_status 0 "$(plain_run "$dir" "1996-03-20 18:00:00")" "with \"$odd\""
  expect_status 0 "$(plain_run "$ref" "1996-03-20 18:00:00")" "reference for \"$odd\""
  expect_same "$dir/before.log" "$dir/PCB/CALLER.LOG"
  expect_same_bulletins "$ref" "$dir"
  ls "$dir/PCB" | grep -q '^MV' && fail "\"$odd\" archived the log"
  [ -e "$dir/PCB/ORBNET.TOT" ] && fail "\"$odd\" added a totals entry"
  expect_contains "$dir/PCB/GEN/BLT1" "Total Messages 03-01-96 through 03-20-96 in 2 conferences: 7"
done <<'EOF'
--------------------------------------------------------------
13-15-96 (10:00) Beginning FIDO Message Export
00-15-96 (10:00) Beginning FIDO mail import
03-00-96 (10:00) NODE 1 ONLINE
03-15-9X (10:00) NODE 1 ONLINE
      Beginning FIDO Message Export (no date)
02-29-96 (23:59) NODE 2 ONLINE
03-15-95 (23:59) NODE 2 ONLINE
EOF

# --- A stray line of an earlier month between two runs: the period, the
# run time and today's counts as without it.
april() {
  cat <<'EOF'
04-01-96 (00:00) Beginning FIDO Message Export
      5 Msg(s)from area: ALPHA.
EOF
  echo "$1"
  cat <<'EOF'
04-05-96 (00:02) Beginning FIDO mail import
      4 messages imported to area ALPHA.
04-05-96 (00:03) Ending message import
04-05-96 (10:00) Beginning FIDO Message Export
      2 Msg(s)from area: ALPHA.
EOF
}
dir=$(new_dir) ref=$(new_dir)
april "03-31-96 (23:59) NODE 2 ONLINE" | plain_board "$dir"
april "      NODE 2 ONLINE" | plain_board "$ref"
expect_status 0 "$(plain_run "$dir" "1996-04-05 18:00:00")" "stray line"
expect_status 0 "$(plain_run "$ref" "1996-04-05 18:00:00")" "without the stray line"
expect_same_bulletins "$ref" "$dir"
expect_contains "$dir/PCB/GEN/BLT1" "Total Messages 04-01-96 through 04-05-96 in 1 conferences: 7"
expect_contains "$dir/PCB/GEN/BLT3" "00:02a"
ls "$dir/PCB" | grep -q '^MV' && fail "the stray line archived the log"

# --- A later month is one of a later year too, and two-digit years roll
# on without a century: the log is archived and the month entered.
while read -r first later today archive entry; do
  dir=$(new_dir)
  printf '%s\n' "$first (03:10) Beginning FIDO Message Export" "      5 Msg(s)from area: ALPHA." \
    "$later (03:10) Beginning FIDO Message Export" "      2 Msg(s)from area: ALPHA." |
    plain_board "$dir"
  expect_status 0 "$(plain_run "$dir" "$today 04:00:00")" "$first then $later"
  [ -f "$dir/PCB/$archive" ] || fail "$first then $later: no $archive"
  expect_contains "$dir/PCB/ORBNET.TOT" "Export: Total Messages $first through $first in 1 conferences: 5"
  expect_contains "$dir/PCB/GEN/BLT1" "Total Messages $later through $later in 1 conferences: 2"
  [ "$(grep -c "^Export: " "$dir/PCB/ORBNET.TOT")" -eq "$entry" ] || fail "$first then $later: entries"
done <<'EOF'
04-10-96 04-02-97 1997-04-02 MV040297.ZIP 1
12-30-79 01-01-80 1980-01-01 MV010180.ZIP 1
12-30-99 01-01-00 2000-01-01 MV010100.ZIP 1
EOF

# --- The new month's first line is the log's last line (a caller who
# logged off at midnight, the night run at 00:05): the month is archived
# and entered, and the bulletins are those of a month with nothing yet.
dir=$(new_dir)
{ march "      an ordinary line"; echo "04-01-96 (00:00) NODE 1 LOGOFF"; } | plain_board "$dir"
expect_status 0 "$(plain_run "$dir" "1996-04-01 00:05:00")" "new month on the last line"
[ -f "$dir/PCB/MV040196.ZIP" ] || fail "new month on the last line: not archived"
printf '%s\n' "$STARS" "04-01-96 (00:00) NODE 1 LOGOFF" | crlf >"$dir/want.log"
expect_same "$dir/want.log" "$dir/PCB/CALLER.LOG"
expect_contains "$dir/PCB/ORBNET.TOT" "Export: Total Messages 03-01-96 through 03-20-96 in 2 conferences: 7"
expect_contains "$dir/PCB/GEN/BLT1" "No Entries Found"
grep -q "starting date not found" "$dir/PCB/VESKORAN.ERR" 2>/dev/null &&
  fail "new month on the last line: recorded as a log without a date"

# --- The entry built from the log (no bulletins to copy it from) says
# what the month's last bulletins said: count lines above the first dated
# line and a stray line at the month's end change nothing.
dir=$(new_dir)
{
  echo "      9 Msg(s)from area: HEADER."
  echo "      9 messages imported to area HEADER."
  march "      an ordinary line"
  echo "02-28-96 (23:59) NODE 2 ONLINE"
} | plain_board "$dir"
expect_status 0 "$(plain_run "$dir" "1996-03-31 23:00:00")" "the month's last run"
export_summary=$(tail -n 2 "$dir/PCB/GEN/BLT1" | head -n 1 | tr -d '\r' | sed 's/^ *//')
import_summary=$(tail -n 2 "$dir/PCB/GEN/BLT2" | head -n 1 | tr -d '\r' | sed 's/^ *//')
rm "$dir/PCB/GEN/BLT1" "$dir/PCB/GEN/BLT2"
echo "04-01-96 (03:10) NODE 1 ONLINE" | crlf >>"$dir/PCB/CALLER.LOG"
expect_status 0 "$(plain_run "$dir" "1996-04-01 04:00:00")" "rollover without bulletins"
expect_contains "$dir/PCB/ORBNET.TOT" "Export: $export_summary"
expect_contains "$dir/PCB/ORBNET.TOT" "Import: $import_summary"
expect_contains "$dir/PCB/VESKORAN.ERR" "Monthly Total built from the log"

finish
