# The change of month: the old log and the bulletins go into
# MVmmddyy.ZIP, the log is cut to the new month, the totals file gets its
# entry, with no outside program;
# with too little space only the "Drive space of " record.
source ./lib.sh "$@"

november() {
  printf '%s\r\n' \
    '11-29-96 (03:10) Beginning FIDO Message Export' \
    '      5 Msg(s)from area: ALPHA.' \
    '11-29-96 (03:11) Ending FIDO Message Export' \
    '11-29-96 (03:12) Beginning FIDO mail import' \
    '      7 messages imported to area ALPHA.' \
    '11-29-96 (03:13) Ending message import' \
    '11-30-96 (03:10) Beginning FIDO Message Export' \
    '      2 Msg(s)from area: BETA.' \
    '11-30-96 (03:11) Ending FIDO Message Export' \
    '11-30-96 (03:12) Beginning FIDO mail import' \
    '      1 messages imported to area BETA.' \
    '11-30-96 (03:13) Ending message import'
}
december() {
  printf '%s\r\n' \
    '12-01-96 (03:10) Beginning FIDO Message Export' \
    '      3 Msg(s)from area: GAMMA.' \
    '12-01-96 (03:11) Ending FIDO Message Export' \
    '12-01-96 (03:12) Beginning FIDO mail import' \
    '      4 messages imported to area GAMMA.' \
    '12-01-96 (03:13) Ending message import'
}

# A board at the end of November: bulletins of the month's last run.
make_board() {
  local dir=$1
  mkdir -p "$dir/PCB/GEN"
  printf 'Sample Board\r\n\r\nOrbnet\r\nC:\\PCB\\CALLER.LOG\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\GEN\\BLT2\r\nC:\\PCB\\GEN\\BLT3\r\nASCII\r\nBright\r\n' \
    >"$dir/PCB/VESKORAN.CFG"
  cp "$VESKORAN" "$dir/PCB/veskoran"
  november >"$dir/PCB/CALLER.LOG"
  (cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "1996-11-30 23:00:00" ./veskoran VESKORAN.CFG >/dev/null) ||
    fail "November run"
  december >>"$dir/PCB/CALLER.LOG"
  cp "$dir/PCB/CALLER.LOG" "$dir/old.log"
  rm -f "$dir/PCB/VESKORAN.ERR"
}

# The ordinary rollover.
dir=$(new_dir)
make_board "$dir"
status=0
(cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "1996-12-01 04:00:00" ./veskoran VESKORAN.CFG >/dev/null) || status=$?
expect_status 0 "$status" "rollover"
zip="$dir/PCB/MV120196.ZIP"
if [ -f "$zip" ]; then
  listing=$(unzip -l "$zip")
  for name in CALLER.LOG BLT1 BLT2 BLT3; do
    grep -qw "$name" <<<"$listing" || fail "$name not in the archive"
  done
  mkdir "$dir/unzipped" && unzip -q "$zip" -d "$dir/unzipped"
  cmp -s "$dir/old.log" "$dir/unzipped/CALLER.LOG" || fail "archived log differs from the old log"
else
  fail "no archive $zip"
fi
{ printf '%s\r\n' "$(printf '*%.0s' $(seq 62))"; december; } >"$dir/want.log"
expect_same "$dir/want.log" "$dir/PCB/CALLER.LOG"
tot="$dir/PCB/ORBNET.TOT"
if [ -f "$tot" ]; then
  [ "$(wc -l <"$tot")" -eq 6 ] || fail "ORBNET.TOT has $(wc -l <"$tot") lines, not 6"
  expect_contains "$tot" "Export: Total Messages 11-29-96 through 11-30-96 in 2 conferences: 7"
  expect_contains "$tot" "Import: Total Messages 11-29-96 through 11-30-96 in 2 conferences: 8"
else
  fail "no ORBNET.TOT"
fi
expect_contains "$dir/PCB/GEN/BLT1" "Total Messages 12-01-96 through 12-01-96 in 1 conferences: 3"
grep -q ALPHA "$dir/PCB/GEN/BLT1" && fail "the new month's bulletin lists the old month"
[ -e "$dir/PCB/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left behind"

# No outside program is needed: with an empty PATH the rollover is the same.
dir2=$(new_dir)
make_board "$dir2"
status=0
(cd "$dir2/PCB" && DOS_DRIVE_C="$dir2" at "1996-12-01 04:00:00" env PATH=/nonexistent ./veskoran VESKORAN.CFG >/dev/null) ||
  status=$?
expect_status 0 "$status" "rollover without PATH"
expect_same "$dir/PCB/CALLER.LOG" "$dir2/PCB/CALLER.LOG"
expect_same "$dir/PCB/ORBNET.TOT" "$dir2/PCB/ORBNET.TOT"
grep -q "archive procedure" "$dir2/PCB/VESKORAN.ERR" 2>/dev/null && fail "an archive problem without PATH"
[ -e "$dir2/PCB/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left behind"

# Too little space on the log's drive: the log alone on a small file system
# mapped as drive D.
small=/tmp/veskoran-small.$$
if [ "$(id -u)" -eq 0 ] && mkdir -p "$small" && mount -t tmpfs -o size=256k tmpfs "$small" 2>/dev/null; then
  dir=$(new_dir)
  make_board "$dir"
  sed -i 's/^C:\\PCB\\CALLER.LOG/D:\\CALLER.LOG/' "$dir/PCB/VESKORAN.CFG"
  cp "$dir/old.log" "$small/CALLER.LOG"
  status=0
  (cd "$dir/PCB" && DOS_DRIVE_C="$dir" DOS_DRIVE_D="$small" at "1996-12-01 04:00:00" ./veskoran VESKORAN.CFG >/dev/null) ||
    status=$?
  expect_status 0 "$status" "rollover with little space"
  expect_same "$dir/old.log" "$small/CALLER.LOG"
  expect_contains "$dir/PCB/VESKORAN.ERR" "Drive space of 4 = "
  expect_contains "$dir/PCB/VESKORAN.ERR" ", log not archived"
  umount "$small"
  rmdir "$small"
else
  echo "skipped: the small file system needs root"
fi
finish
