# A line the board is still writing: it writes a line in two pieces, and a
# run that reads between them finds a last piece without a line end. Both
# programs carry it into the new log as it is, unended, and the board's
# next write completes it into one whole line. The runs are compared byte
# for byte with runs on the log without the piece.
source ./lib.sh "$@"
source ./faults/board.sh

# The two pieces of the line the board is writing at the time of the run.
first_piece() { printf '03-12-96 (19:44) Beginning FIDO mail im'; }
second_piece() { printf 'port\r\n'; }

# --- drimblet: after today's part, and on a log without a line of today.
for kind in today no-today; do
  ref=$(new_dir)
  drimblet_board "$ref"
  if [ "$kind" = no-today ]; then
    grep -av '^03-12-96\|^      2 Msg' "$ref/log/CALLER" >"$ref/log/old" && mv "$ref/log/old" "$ref/log/CALLER"
  fi
  dir=$(new_dir)
  cp -a "$ref/." "$dir/"
  run_drimblet "$ref"
  expect_status 0 "$status" "drimblet ($kind), the log without the piece"
  first_piece >>"$dir/log/CALLER"
  run_drimblet "$dir"
  expect_status 0 "$status" "drimblet ($kind), the log ending in a piece"
  { cat "$ref/log/CALLER"; first_piece; } >"$dir/want"
  expect_same "$dir/want" "$dir/log/CALLER"
  [ -e "$dir/log/LOG.\$\$\$" ] && fail "drimblet ($kind): LOG.\$\$\$ left behind"
  # The board's next write.
  second_piece >>"$dir/log/CALLER"
  { cat "$ref/log/CALLER"; printf '03-12-96 (19:44) Beginning FIDO mail import\r\n'; } >"$dir/want"
  expect_same "$dir/want" "$dir/log/CALLER"
  # The same line counts as the run without the piece: it is no line of its own.
  grep -a -B3 "line change" "$ref/screen.txt" >"$ref/lines" || fail "drimblet ($kind): no line figures"
  grep -a -B3 "line change" "$dir/screen.txt" >"$dir/lines"
  expect_same "$ref/lines" "$dir/lines"
done

# --- veskoran: a rollover whose log ends in a piece.
ref=$(new_dir)
rollover_board "$ref"
dir=$(new_dir)
cp -a "$ref/." "$dir/"
run_veskoran "$ref"
expect_status 0 "$status" "veskoran, the log without the piece"
first_piece >>"$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 0 "$status" "veskoran, the log ending in a piece"
head -c 62 "$dir/log/CALLER.LOG" | grep -q '^\*\{62\}$' || fail "no rollover took place"
{ cat "$ref/log/CALLER.LOG"; first_piece; } >"$dir/want"
expect_same "$dir/want" "$dir/log/CALLER.LOG"
[ -e "$dir/log/MAIL.\$\$\$" ] && fail "veskoran: MAIL.\$\$\$ left behind"
second_piece >>"$dir/log/CALLER.LOG"
{ cat "$ref/log/CALLER.LOG"; printf '03-12-96 (19:44) Beginning FIDO mail import\r\n'; } >"$dir/want"
expect_same "$dir/want" "$dir/log/CALLER.LOG"
# The archive holds the old log as it was, piece and all.
unzip -p "$dir/log/MV031296.ZIP" CALLER.LOG >"$dir/archived"
tail -c "$(first_piece | wc -c)" "$dir/archived" >"$dir/archived-tail"
first_piece >"$dir/want-tail"
expect_same "$dir/want-tail" "$dir/archived-tail"

finish
