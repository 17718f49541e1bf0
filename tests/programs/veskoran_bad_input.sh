# Bad input gets a clear outcome and loses nothing: an unwritable bulletin
# path, a count sum beyond 32 bits, a caller log of hostile lines.
source ./lib.sh "$@"

# board DIR LOG_LINES...: a board with its caller log.
board() {
  local dir=$1
  shift
  mkdir -p "$dir/gen"
  printf 'Board\r\n\r\nOrbnet\r\n%s/CALLER.LOG\r\n%s/GEN/BLT1\r\n%s/GEN/BLT2\r\n%s/GEN/BLT3\r\nASCII\r\n\r\n' \
    "$dir" "$dir" "$dir" "$dir" >"$dir/VESKORAN.CFG"
  printf '%s\r\n' "$@" >"$dir/CALLER.LOG"
  cp "$dir/CALLER.LOG" "$dir/before.log"
  cp "$VESKORAN" "$dir/veskoran"
}
run() {
  local dir=$1
  status=0
  (cd "$dir" && at "1996-03-12 19:45:00" ./veskoran VESKORAN.CFG >screen.txt 2>&1) || status=$?
}

# The bulletin directory is read-only: a fatal stop, exit status 1.
dir=$(new_dir)
board "$dir" '03-12-96 (03:10) Beginning FIDO Message Export' '      5 Msg(s)from area: ALPHA.'
chmod 555 "$dir/gen"
run "$dir"
if [ "$(id -u)" -ne 0 ] || ! touch "$dir/gen/probe" 2>/dev/null; then
  expect_status 1 "$status" "read-only bulletin directory"
  expect_contains "$dir/screen.txt" "Unable to open ${dir^^}/GEN/BLT1"
  expect_contains "$dir/VESKORAN.ERR" "Unable to open ${dir^^}/GEN/BLT1"
else
  # root writes anyway: a missing directory stands in for it.
  rm -f "$dir/gen/probe"
  sed -i 's#/GEN/BLT1#/NOWHERE/BLT1#' "$dir/VESKORAN.CFG"
  run "$dir"
  expect_status 1 "$status" "missing bulletin directory"
  expect_contains "$dir/screen.txt" "Unable to open ${dir^^}/NOWHERE/BLT1"
  expect_contains "$dir/VESKORAN.ERR" "Unable to open ${dir^^}/NOWHERE/BLT1"
fi
expect_contains "$dir/screen.txt" "Program Terminated!"
expect_same "$dir/before.log" "$dir/CALLER.LOG"

# A conference's sum beyond the signed 32-bit range: a clear stop of its own.
dir=$(new_dir)
# (A count word keeps 8 digits, so it takes 22 lines of the largest.)
board "$dir" '03-12-96 (03:10) Beginning FIDO Message Export' \
  $(for i in $(seq 22); do printf '%s\n' '99999999_Msg(s)from_area:_ALPHA.'; done)
sed -i 's/_/ /g' "$dir/CALLER.LOG"
cp "$dir/CALLER.LOG" "$dir/before.log"
run "$dir"
expect_status 215 "$status" "32-bit overflow"
expect_contains "$dir/screen.txt" "arithmetic overflow"
expect_same "$dir/before.log" "$dir/CALLER.LOG"

# Lines of 5,000 characters, NUL bytes, bytes above 127: read by the
# 200-character rule, without a crash.
dir=$(new_dir)
long=$(printf 'x%.0s' $(seq 5000))
board "$dir" '03-12-96 (03:10) Beginning FIDO Message Export' "$long" \
  "      7 Msg(s)from area: $(printf 'B\xe9TA').$long" '      3 Msg(s)from area: ALPHA.'
printf '\0\0\0\r\n\xff\xfe\r\n' >>"$dir/CALLER.LOG"
run "$dir"
expect_status 0 "$status" "hostile lines"
expect_contains "$dir/gen/BLT1" "in 2 conferences: 10"
grep -q "$(printf 'B\xe9TA')" "$dir/gen/BLT1" || fail "the name with a byte above 127 is lost"
finish
