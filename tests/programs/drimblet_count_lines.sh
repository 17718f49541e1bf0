# Count lines whose conference names hold a word of the mailer's lines, of
# both markers, and count lines that begin with 24 blanks or end in
# "reque": the clean-up folds every count into its blocks, so the bulletins
# veskoran makes from the cleaned log are those it makes from the log
# before.
source ./lib.sh "$@"

STARS=$(printf '*%.0s' $(seq 62))

# veskoran DIR: the status of a run in the evening of the log's last day.
veskoran() { plain_run "$1" "1996-03-20 18:00:00"; }
# drimblet DIR: the status of a clean-up at noon.
drimblet() {
  local status=0
  (cd "$1/PCB" && at "1996-03-20 12:00:00" "$DRIMBLET" CALLER.LOG >"$1/screen.txt" 2>&1) ||
    status=$?
  echo "$status"
}

# A month's log with the count lines $1 (export) and $2 (import) in an old
# run and in today's, and a mailer's line between.
month() {
  printf '%s\n' "03-01-96 (03:10) NODE 1 ONLINE" \
    "03-14-96 (03:10) Beginning FIDO Message Export" "      5 Msg(s)from area: ALPHA." "$1" \
    "03-14-96 (03:11) Ending FIDO Message Export" "      Dialing 1:234/5" \
    "03-14-96 (03:12) Beginning FIDO mail import" "      7 messages imported to area ALPHA." "$2" \
    "03-14-96 (03:13) Ending message import" "$STARS" \
    "03-20-96 (00:02) Beginning FIDO Message Export" "      2 Msg(s)from area: BETA." "$1" \
    "03-20-96 (00:03) Ending FIDO Message Export" \
    "03-20-96 (00:04) Beginning FIDO mail import" "$2" "03-20-96 (00:05) Ending message import"
}

# Each row: an export count line and an import count line, "|" between,
# for one conference that counts 3 on export and 4 on import in each run.
B24=$(printf '%24s' '')
while IFS='|' read -r export_line import_line; do
  dir=$(new_dir) ref=$(new_dir)
  month "$export_line" "$import_line" | plain_board "$dir"
  month "$export_line" "$import_line" | plain_board "$ref"
  expect_status 0 "$(drimblet "$dir")" "clean-up with \"$export_line\""
  expect_contains "$dir/PCB/CALLER.LOG" "(Drimblet)"
  grep -q "Dialing" "$dir/PCB/CALLER.LOG" && fail "\"$export_line\": the mailer's line kept"
  expect_status 0 "$(veskoran "$dir")" "bulletins after the clean-up, \"$export_line\""
  expect_status 0 "$(veskoran "$ref")" "bulletins before the clean-up, \"$export_line\""
  for name in BLT1 BLT2 BLT3; do
    expect_same "$ref/PCB/GEN/$name" "$dir/PCB/GEN/$name"
  done
  expect_contains "$dir/PCB/GEN/BLT1" "Total Messages 03-01-96 through 03-20-96 in 3 conferences: 13"
  expect_contains "$dir/PCB/GEN/BLT2" "Total Messages 03-01-96 through 03-20-96 in 3 conferences: 15"
done <<EOF
      3 Msg(s)from area: Presentations.|      4 messages imported to area Presentations.
      3 Msg(s)from area: LOCAL.Consent.|      4 messages imported to area LOCAL.Consent.
      3 Msg(s)from area: Items_received.|      4 messages imported to area Items_received.
      3 Msg(s)from area: Filesrequested.|      4 messages imported to area Filesrequested.
      3 Msg(s)from area: Unduplicated.|      4 messages imported to area Unduplicated.
      3 Msg(s)from area: 9600 bps Echo.|      4 messages imported to area 9600 bps Echo.
      3 Msg(s)from area: from this packet.|      4 messages imported to area from this packet.
      3 Msg(s)from area: sentinel.|      4 messages imported to area sentinel.
      3 Msg(s)from area: Techreque.reque|      4 messages imported to area Techreque.reque
      3 Msg(s)from area: Freque.|      4 messages imported to area Freque.
${B24}3 Msg(s)from area: INDENTED.|${B24}4 messages imported to area INDENTED.
EOF

finish
