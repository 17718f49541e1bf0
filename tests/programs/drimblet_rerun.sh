# A log cleaned before, with nothing new since, is left as it is: not
# rewritten, not replaced (the same inode, the same modification time),
# with "Log already clean: nothing to do" where the size report stands and
# exit status 0. With no line of today and with a part of today, the same
# day and (without today's part) a later day.
source ./lib.sh "$@"
FIX=$HERE/drimblet

STARS=$(printf '*%.0s' $(seq 62))

# clean DIR WHEN: a clean-up of DIR/CALLER at WHEN; its status.
clean() {
  local status=0
  (cd "$1" && at "$2" "$DRIMBLET" CALLER >screen.txt 2>&1) || status=$?
  echo "$status"
}

# rerun LOG FIRST SECOND...: the log cleaned at FIRST, then cleaned again
# at each later time with nothing new: left byte for byte, file untouched.
rerun() {
  local log=$1 first=$2 when dir
  shift 2
  dir=$(new_dir)
  cp "$log" "$dir/CALLER"
  expect_status 0 "$(clean "$dir" "$first")" "$log at $first"
  cmp -s "$log" "$dir/CALLER" && fail "$log at $first: not cleaned"
  expect_contains "$dir/screen.txt" "Start Size: "
  for when in "$@"; do
    cp "$dir/CALLER" "$dir/once"
    touch -d "1995-01-01 00:00:00" "$dir/CALLER"
    local before
    before=$(stat -c '%i %Y %Z' "$dir/CALLER")
    expect_status 0 "$(clean "$dir" "$when")" "$log again at $when"
    expect_same "$dir/once" "$dir/CALLER"
    [ "$(stat -c '%i %Y %Z' "$dir/CALLER")" = "$before" ] ||
      fail "$log again at $when: the log was replaced or written"
    expect_same "$FIX/already_clean.screen" "$dir/screen.txt"
    [ -e "$dir/LOG.\$\$\$" ] && fail "$log again at $when: LOG.\$\$\$ left behind"
    [ -e "$dir/DRIMBLET.ERR" ] && fail "$log again at $when: DRIMBLET.ERR written"
  done
}

dir=$(new_dir)
# No line of today: the blocks end with the clean-up's own two end lines,
# which a later run drops from the old part before it writes them anew.
printf '%s\n' "$STARS" "01-14-95 (20:03) NODE 1 ONLINE" "      Dialing 1:234/5" \
  "01-14-95 (20:05) Beginning FIDO Message Export" "      12 Msg(s)from area: ALPHA." \
  "      3 Msg(s)from area: Presentations." "01-14-95 (20:06) Ending FIDO Message Export" \
  "01-15-95 (03:10) Beginning FIDO mail import" "      7 messages imported to area ALPHA." \
  "01-15-95 (03:12) Ending message import" | crlf >"$dir/no_today.log"
rerun "$dir/no_today.log" "1995-01-16 10:00:00" "1995-01-16 10:05:00" "1995-01-17 10:00:00" \
  "1995-02-01 10:00:00"

# A part of today: twice the same day.
rerun "$FIX/worked.log" "1995-01-16 10:00:00" "1995-01-16 10:05:00" "1995-01-16 23:59:00"

# Today's first line inside an entry: the first run writes it on both
# sides of the blocks; the second leaves it so.
printf '%s\n' "01-15-95 (23:50) NODE 1 ONLINE" "      3 Msg(s)from area: ALPHA." \
  "01-15-95 (23:58) Caller typed a message" "01-16-95 (00:01) Caller logged off" \
  "01-16-95 (00:02) NODE 1 ONLINE" | crlf >"$dir/inside.log"
rerun "$dir/inside.log" "1995-01-16 10:00:00" "1995-01-16 10:05:00"

# A head line before the first dated line; the example board's log on its
# last day and the next.
printf '%s\n' "PCBoard caller log of node 1" "01-14-95 (20:03) NODE 1 ONLINE" \
  "      12 Msg(s)from area: ALPHA." "$STARS" "01-16-95 (00:02) NODE 1 ONLINE" |
  crlf >"$dir/head.log"
rerun "$dir/head.log" "1995-01-16 10:00:00" "1995-01-16 10:05:00"
rerun "$HERE/examples/CALLER.LOG" "1996-03-12 20:00:00" "1996-03-12 21:00:00"
rerun "$HERE/examples/CALLER.LOG" "1996-03-13 10:00:00" "1996-03-13 10:05:00" "1996-03-14 10:00:00"

# Lines added to today's part leave nothing to clean the same day; the
# next day they are part of the old part and are cleaned.
dir=$(new_dir)
cp "$FIX/worked.log" "$dir/CALLER"
expect_status 0 "$(clean "$dir" "1995-01-16 10:00:00")" "worked example"
printf '%s\n' "01-16-95 (11:00) NODE 2 ONLINE" "      Dialing 1:234/5" | crlf >>"$dir/CALLER"
cp "$dir/CALLER" "$dir/grown"
expect_status 0 "$(clean "$dir" "1995-01-16 11:30:00")" "today's part grown"
expect_same "$dir/grown" "$dir/CALLER"
expect_same "$FIX/already_clean.screen" "$dir/screen.txt"
expect_status 0 "$(clean "$dir" "1995-01-17 10:00:00")" "the next day"
grep -q "Dialing" "$dir/CALLER" && fail "the next day: the mailer's line kept"
expect_contains "$dir/screen.txt" "bytes smaller"

finish
