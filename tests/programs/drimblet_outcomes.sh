# The outcomes of a clean-up run that leave the log as it was: their words
# on the screen, their records in DRIMBLET.ERR and their exit statuses.
source ./lib.sh "$@"
STARS=$(printf '%.0s*' $(seq 63))

# run DIR DATE ARGS...: the program in DIR with the clock fixed; sets status.
run() {
  local dir=$1 when=$2
  shift 2
  status=0
  (cd "$dir" && at "$when" "$DRIMBLET" "$@" >screen.txt 2>&1) || status=$?
}
# log DIR LINES...: DIR/CALLER with CR LF lines, and a copy to compare with.
log() {
  local dir=$1
  shift
  printf '%s\r\n' "$@" >"$dir/CALLER"
  cp "$dir/CALLER" "$dir/before"
}
untouched() {
  expect_same "$1/before" "$1/CALLER"
  [ -e "$1/LOG.\$\$\$" ] && fail "$1: LOG.\$\$\$ left behind"
  return 0
}

# Only today's data.
dir=$(new_dir)
log "$dir" '01-16-95 (00:02) NODE 1 ONLINE' '      2 Msg(s)from area: BETA.'
run "$dir" "1995-01-16 10:00:00" CALLER
expect_status 0 "$status" "only today"
expect_contains "$dir/screen.txt" "Only Today's data in log"
untouched "$dir"
[ -e "$dir/DRIMBLET.ERR" ] && fail "only today: DRIMBLET.ERR written"

# A change of month before today, and at today's first line.
for when in "1995-02-03 10:00:00" "1995-02-01 10:00:00"; do
  dir=$(new_dir)
  log "$dir" '01-31-95 (20:03) NODE 1 ONLINE' '      2 Msg(s)from area: BETA.' \
    '02-01-95 (00:02) NODE 1 ONLINE'
  run "$dir" "$when" CALLER
  expect_status 0 "$status" "change of month on $when"
  expect_contains "$dir/screen.txt" "  Log Rollover required: CALLER"
  untouched "$dir"
done

# No line of today: the whole log is cleaned, with both end texts.
dir=$(new_dir)
log "$dir" '01-14-95 (20:03) NODE 1 ONLINE' '      7 messages imported to area ALPHA.' \
  '01-15-95 (08:00) NODE 1 OFFLINE'
run "$dir" "1995-01-20 10:00:00" CALLER
expect_status 0 "$status" "no line of today"
printf '%s\r\n' '01-14-95 (20:03) NODE 1 ONLINE' '01-15-95 (08:00) NODE 1 OFFLINE' \
  "${STARS:1}" \
  '01-15-95 (08:00) Beginning FIDO Message Export (Drimblet)' \
  '         0 Msg(s)from area: ALPHA.' \
  '01-15-95 (08:00) Ending FIDO Message Export (Drimblet)' \
  '      ***** End Of New Export Data *****' \
  '01-15-95 (08:00) Beginning FIDO mail import (Drimblet)' \
  '      7 messages imported to area ALPHA.' \
  '01-15-95 (08:00) Ending message import (Drimblet)' \
  '****** Found End Of File before current date or rollover ******' >"$dir/expected"
expect_same "$dir/expected" "$dir/CALLER"
expect_contains "$dir/screen.txt" "All finished working on CALLER"
expect_contains "$dir/screen.txt" "8 lines longer"
[ -e "$dir/LOG.\$\$\$" ] && fail "no line of today: LOG.\$\$\$ left behind"

# No argument: the help screen, exit status 1.
dir=$(new_dir)
run "$dir" "1995-01-16 21:41:00"
expect_status 1 "$status" "no argument"
expect_contains "$dir/screen.txt" "Drimblet (Marrowvennik) Program Load Error"
expect_contains "$dir/screen.txt" "Syntax: drimblet [path]CALLER"
printf '%s\r\n' "$STARS" "Command line error: 01-16-95 - 09:41p" "No command line option entered" \
  "Example: DRIMBLET [path]logfile.ext" "$STARS" >"$dir/expected.err"
expect_same "$dir/expected.err" "$dir/DRIMBLET.ERR"

# A log that does not exist; the record is appended to the same error file.
run "$dir" "1995-01-16 21:41:00" 'pcb\caller' extra
expect_status 1 "$status" "missing log"
expect_contains "$dir/screen.txt" 'File not found or invalid: PCB\CALLER'
printf '%s\r\n' "Command line error: 01-16-95 - 09:41p" 'Command Line: DRIMBLET PCB\CALLER' \
  'File not found: PCB\CALLER' "Is this a valid [path]log file?" "$STARS" >>"$dir/expected.err"
expect_same "$dir/expected.err" "$dir/DRIMBLET.ERR"

# A log of 0 bytes.
dir=$(new_dir)
: >"$dir/CALLER"
cp "$dir/CALLER" "$dir/before"
run "$dir" "1995-01-16 10:00:00" CALLER
expect_status 1 "$status" "empty log"
expect_contains "$dir/screen.txt" "   Could Not get log file size"
expect_contains "$dir/screen.txt" "   Program Terminated!"
untouched "$dir"
printf '%s\r\n' "$STARS" "Could Not get log file size: 01-16-95 - 10:00a" \
  "Command Line: DRIMBLET CALLER" "CALLER was not altered in any way" "$STARS" >"$dir/expected.err"
expect_same "$dir/expected.err" "$dir/DRIMBLET.ERR"

# No dated line.
dir=$(new_dir)
log "$dir" 'just some text' 'and more'
run "$dir" "1995-01-16 10:00:00" caller
expect_status 1 "$status" "no dated line"
expect_contains "$dir/screen.txt" "   Error in CALLER, starting date not found"
untouched "$dir"
printf '%s\r\n' "$STARS" "Error in CALLER, starting date not found: 01-16-95 - 10:00a" \
  "Command Line: DRIMBLET CALLER" "CALLER was not altered in any way" "$STARS" >"$dir/expected.err"
expect_same "$dir/expected.err" "$dir/DRIMBLET.ERR"

# A drive letter without a DOS_DRIVE_ variable: no such log.
dir=$(new_dir)
log "$dir" '01-14-95 (20:03) NODE 1 ONLINE' '01-16-95 (00:02) NODE 1 ONLINE'
unset DOS_DRIVE_Q
run "$dir" "1995-01-16 10:00:00" 'Q:\CALLER'
expect_status 1 "$status" "drive Q"
expect_contains "$dir/screen.txt" 'File not found or invalid: Q:\CALLER'
untouched "$dir"

finish
