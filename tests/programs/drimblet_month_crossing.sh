# The two programs agree on the change of month. A log veskoran left after
# archiving March, with a stray March line among April's (a node whose
# clock is behind), is cleaned as an April log: no "Log Rollover
# required", and the bulletins veskoran makes after the clean-up are those
# it makes before, byte for byte. A log whose months differ by the year
# only is a change of month for the clean-up too: the log is left alone.
source ./lib.sh "$@"

STARS=$(printf '*%.0s' $(seq 62))

# drimblet DIR WHEN: the status of a clean-up.
drimblet() {
  local status=0
  (cd "$1/PCB" && at "$2" "$DRIMBLET" CALLER.LOG >"$1/screen.txt" 2>&1) || status=$?
  echo "$status"
}

# March's runs, then April's with the stray line among them.
dir=$(new_dir)
printf '%s\n' "03-30-96 (03:10) Beginning FIDO Message Export" "      5 Msg(s)from area: ALPHA." \
  "03-30-96 (03:11) Ending FIDO Message Export" "$STARS" \
  "04-01-96 (00:10) Beginning FIDO Message Export" "      3 Msg(s)from area: ALPHA." \
  "      Dialing 1:234/5" "04-01-96 (00:11) Ending FIDO Message Export" \
  "03-31-96 (23:59) NODE 2 ONLINE" "      a caller whose node's clock is behind" \
  "04-02-96 (03:12) Beginning FIDO mail import" "      7 messages imported to area ALPHA." \
  "      2 messages imported to area BETA." "04-02-96 (03:13) Ending message import" "$STARS" \
  "04-05-96 (00:02) Beginning FIDO Message Export" "      2 Msg(s)from area: BETA." \
  "04-05-96 (00:03) Ending FIDO Message Export" |
  plain_board "$dir"

# veskoran's morning run archives March and leaves the April log.
expect_status 0 "$(plain_run "$dir" "1996-04-05 06:00:00")" "the rollover"
[ -f "$dir/PCB/MV040596.ZIP" ] || fail "March not archived"
expect_contains "$dir/PCB/CALLER.LOG" "03-31-96 (23:59) NODE 2 ONLINE"
grep -q "^03-30-96" "$dir/PCB/CALLER.LOG" && fail "March's lines left in the log"
ref=$(new_dir)
cp -r "$dir/PCB" "$ref/"
cp "$dir/PCB/CALLER.LOG" "$dir/rolled.log"

# The clean-up at noon, veskoran's evening run on both logs.
expect_status 0 "$(drimblet "$dir" "1996-04-05 12:00:00")" "the clean-up"
grep -q "Log Rollover required" "$dir/screen.txt" && fail "the stray line taken for a rollover"
expect_contains "$dir/screen.txt" "All finished working on CALLER.LOG"
cmp -s "$dir/rolled.log" "$dir/PCB/CALLER.LOG" && fail "the April log not cleaned"
expect_contains "$dir/PCB/CALLER.LOG" "03-31-96 (23:59) NODE 2 ONLINE"
expect_contains "$dir/PCB/CALLER.LOG" "04-02-96 (03:13) Beginning FIDO Message Export (Drimblet)"
expect_status 0 "$(plain_run "$dir" "1996-04-05 18:00:00")" "bulletins after the clean-up"
expect_status 0 "$(plain_run "$ref" "1996-04-05 18:00:00")" "bulletins without the clean-up"
for name in BLT1 BLT2 BLT3; do
  if [ -e "$ref/PCB/GEN/$name" ] || [ -e "$dir/PCB/GEN/$name" ]; then
    expect_same "$ref/PCB/GEN/$name" "$dir/PCB/GEN/$name"
  fi
done
expect_contains "$dir/PCB/GEN/BLT1" "Total Messages 04-01-96 through 04-05-96 in 2 conferences: 5"
[ "$(ls "$dir/PCB" | grep -c '^MV')" -eq 1 ] || fail "the cleaned log archived again"
expect_same "$ref/PCB/ORBNET.TOT" "$dir/PCB/ORBNET.TOT"

# April 1996, then April 1997: a later month for both programs.
dir=$(new_dir)
printf '%s\n' "04-10-96 (03:10) Beginning FIDO Message Export" "      5 Msg(s)from area: ALPHA." \
  "04-10-96 (03:11) Ending FIDO Message Export" "04-12-97 (03:10) NODE 1 ONLINE" |
  plain_board "$dir"
cp "$dir/PCB/CALLER.LOG" "$dir/before.log"
expect_status 0 "$(drimblet "$dir" "1997-04-20 12:00:00")" "April 1996 then April 1997"
expect_contains "$dir/screen.txt" "  Log Rollover required: CALLER.LOG"
expect_same "$dir/before.log" "$dir/PCB/CALLER.LOG"
[ -e "$dir/PCB/LOG.\$\$\$" ] && fail "April 1996 then April 1997: LOG.\$\$\$ left behind"

finish
