# The size report of a log of 177,300,003 bytes: every digit of both sizes
# on the screen, and the difference between them. The old part is mailer
# lines that the clean-up drops, so the log is quick to make and to clean.
source ./lib.sh "$@"

dir=$(new_dir)
head_line=$'03-10-96 (20:03) NODE 1 ONLINE\r\n'
tail_line=$'03-12-96 (00:02) NODE 1 ONLINE\r\n'
mailer=$'      CONNECT 14400\r\n'
target=177300003
body=$((target - ${#head_line} - ${#tail_line}))
{
  printf '%s' "$head_line"
  # Whole mailer lines, the last one lengthened to reach the size exactly.
  yes "${mailer%$'\n'}" | head -n $((body / ${#mailer} - 1))
  printf '      CONNECT 14400%*s\r\n' $((body % ${#mailer})) ''
  printf '%s' "$tail_line"
} >"$dir/CALLER"
[ "$(stat -c %s "$dir/CALLER")" = "$target" ] || fail "the log is not $target bytes"

status=0
(cd "$dir" && at "1996-03-12 10:00:00" "$DRIMBLET" CALLER >screen.txt 2>&1) || status=$?
expect_status 0 "$status" "177 MB log"
end=$(stat -c %s "$dir/CALLER")
expect_contains "$dir/screen.txt" "  Start Size: $target"
expect_contains "$dir/screen.txt" "    End Size: $(printf '%9s' "$end")"
expect_contains "$dir/screen.txt" "$((target - end)) bytes smaller"
rm -f "$dir/CALLER"  # give the disk back at once
finish
