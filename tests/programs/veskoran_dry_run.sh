# veskoran --dry-run / -n: the real run over a layer that writes nothing.
# The board stays byte for byte as it was (every file, error files too, at a
# change of month as well), the exit status is the real run's, the figures
# are byte for byte those of the real run made next on the same board, and
# the report names each bulletin with the totals line the real one then has,
# and at a change of month the archive, its members, the new log's length
# and the totals entry.
source ./lib.sh "$@"

# snapshot DIR: every file and directory under DIR with its checksum.
snapshot() {
  (cd "$1" && find . -print0 | sort -z | xargs -0 -r -n1 sh -c \
    'if [ -f "$0" ]; then echo "$0 $(md5sum <"$0")"; else echo "$0 (not a file)"; fi')
}
# run DIR WHEN ARGS...: veskoran in DIR/PCB with drive C at DIR; sets
# $status; the screen in DIR/out.txt, standard error in DIR/err.txt.
run() {
  local dir=$1 when=$2
  shift 2
  status=0
  (cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "$when" ./veskoran "$@" >"$dir/out.txt" 2>"$dir/err.txt") ||
    status=$?
}
# dry_then_real DIR WHEN ARGS...: a dry run, the board checked untouched, then
# the real run on it; both with figures outside the board. Sets $dry_status
# and $status, keeps the dry run's screen in DIR/dry.txt.
dry_then_real() {
  local dir=$1 when=$2
  shift 2
  snapshot "$dir/PCB" >"$dir/before.txt"
  run "$dir" "$when" --dry-run --figures "$dir/dry.json" "$@"
  dry_status=$status
  mv "$dir/out.txt" "$dir/dry.txt"
  mv "$dir/err.txt" "$dir/dry-err.txt"
  snapshot "$dir/PCB" >"$dir/after.txt"
  expect_same "$dir/before.txt" "$dir/after.txt"
  run "$dir" "$when" --figures "$dir/real.json" "$@"
  expect_status "$status" "$dry_status" "dry run beside the real one"
  # The real run's complaints on standard error are the dry run's too.
  expect_same "$dir/err.txt" "$dir/dry-err.txt"
}
# report_line DIR FILE: the totals line the dry run printed under FILE.
report_line() { grep -A1 -F "(\"$1\"):" "$2" | sed -n 2p | sed 's/^ *//'; }
# totals_line FILE: a bulletin's next-to-last line, without its colour codes
# and its indent.
totals_line() { tail -n 2 "$1" | head -n 1 | tr -d '\r' | sed 's/@X[0-9A-F][0-9A-F]//g; s/^ *//'; }

# The worked example: seven bulletins, nothing else.
dir=$(new_dir)
mkdir -p "$dir/PCB/GEN"
cp examples/CALLER.LOG examples/NETWORKS.LUP examples/VESKORAN.CFG "$dir/PCB/"
cp "$VESKORAN" "$dir/PCB/veskoran"
dry_then_real "$dir" "1996-03-12 19:45:00" VESKORAN.CFG
expect_status 0 "$dry_status" "dry run"
expect_same "$dir/real.json" "$dir/dry.json"
# The final screen, then the report.
head -n "$(wc -l <"$HERE/examples/expected/screen.txt")" "$dir/dry.txt" >"$dir/dry-screen.txt"
expect_same "$HERE/examples/expected/screen.txt" "$dir/dry-screen.txt"
expect_contains "$dir/dry.txt" "Dry run: nothing was written. The run would have:"
for f in BLT1 BLT2 BLT3 ORBEXP ORBIMP TRKEXP TRKIMP; do
  want=$(totals_line "$dir/PCB/GEN/$f")
  got=$(report_line "$dir/PCB/GEN/$f" "$dir/dry.txt")
  [ -n "$want" ] && [ "$want" = "$got" ] || fail "$f: the dry run printed \"$got\", the bulletin has \"$want\""
done
expect_contains "$dir/dry.txt" "  written the Export bulletin C:\\PCB\\GEN\\BLT1 (\"$dir/PCB/GEN/BLT1\"):"
expect_contains "$dir/dry.txt" "  written the Import bulletin of Trekker Net C:\\PCB\\GEN\\TRKIMP"
grep -q "error file\|archive\|caller log" "$dir/dry.txt" && fail "the dry run reports more than the bulletins"
# -n is --dry-run; with --figures - the figures alone on standard output.
dir2=$(new_dir)
mkdir -p "$dir2/PCB/GEN"
cp examples/CALLER.LOG examples/NETWORKS.LUP examples/VESKORAN.CFG "$dir2/PCB/"
cp "$VESKORAN" "$dir2/PCB/veskoran"
snapshot "$dir2/PCB" >"$dir2/before.txt"
run "$dir2" "1996-03-12 19:45:00" -n --figures - VESKORAN.CFG
expect_status 0 "$status" "-n --figures -"
snapshot "$dir2/PCB" >"$dir2/after.txt"
expect_same "$dir2/before.txt" "$dir2/after.txt"
sed "s#$dir#$dir2#g" "$dir/real.json" >"$dir2/want.json"
expect_same "$dir2/want.json" "$dir2/out.txt"
expect_same "$HERE/examples/expected/screen.txt" "$dir2/err.txt"

# The change of month: November's board, December's first run; an error
# file and a totals file there already.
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
    '11-30-96 (03:11) Ending FIDO Message Export'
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
dir=$(new_dir)
mkdir -p "$dir/PCB/GEN"
printf 'Sample Board\r\n\r\nOrbnet\r\nC:\\PCB\\CALLER.LOG\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\GEN\\BLT2\r\nC:\\PCB\\GEN\\BLT3\r\nPCB\r\nBright\r\n' \
  >"$dir/PCB/VESKORAN.CFG"
cp "$VESKORAN" "$dir/PCB/veskoran"
november >"$dir/PCB/CALLER.LOG"
run "$dir" "1996-11-30 23:00:00" VESKORAN.CFG
expect_status 0 "$status" "November run"
december >>"$dir/PCB/CALLER.LOG"
printf 'an older record\r\n' >"$dir/PCB/VESKORAN.ERR"
printf 'an older totals file\r\n' >"$dir/PCB/ORBNET.TOT"
log_bytes=$(stat -c %s "$dir/PCB/CALLER.LOG")
dry_then_real "$dir" "1996-12-01 04:00:00" VESKORAN.CFG
expect_status 0 "$dry_status" "dry run at the change of month"
expect_same "$dir/real.json" "$dir/dry.json"
[ -f "$dir/PCB/MV120196.ZIP" ] || fail "the real run made no archive"
[ "$(grep -c "added to the archive" "$dir/dry.txt")" = 1 ] || fail "the archive named more than once"
expect_contains "$dir/dry.txt" "  added to the archive C:\\PCB\\MV120196.ZIP (\"$dir/PCB/MV120196.ZIP\"):"
expect_contains "$dir/dry.txt" "      CALLER.LOG, $(printf "%'d" "$log_bytes") bytes"
# November's last run imported nothing that day: it left no BLT3.
grep -q "BLT3, " "$dir/dry.txt" && fail "the dry run archives a BLT3 there is none of"
for member in BLT1 BLT2; do
  size=$(unzip -Z -l "$dir/PCB/MV120196.ZIP" "$member" | awk '{print $4}')
  expect_contains "$dir/dry.txt" "      $member, $size bytes"
done
lines=$(wc -l <"$dir/PCB/CALLER.LOG")
expect_contains "$dir/dry.txt" "  replaced the caller log C:\\PCB\\CALLER.LOG (\"$dir/PCB/CALLER.LOG\"): $lines lines (15 now)"
# The entry the real run appended, as the dry run printed it.
expect_contains "$dir/dry.txt" "  added to the totals file ORBNET.TOT (\"$dir/PCB/ORBNET.TOT\"):"
tail -n 3 "$dir/PCB/ORBNET.TOT" | tr -d '\r' | sed 's/@X[0-9A-F][0-9A-F]//g; /^$/d; s/^/      /' >"$dir/entry.txt"
grep -A2 -F "added to the totals file" "$dir/dry.txt" | tail -n 2 >"$dir/dry-entry.txt"
expect_same "$dir/entry.txt" "$dir/dry-entry.txt"
expect_contains "$dir/entry.txt" "Export: Total Messages 11-29-96 through 11-30-96 in 2 conferences: 7"
for f in BLT1 BLT2 BLT3; do
  want=$(totals_line "$dir/PCB/GEN/$f")
  got=$(report_line "$dir/PCB/GEN/$f" "$dir/dry.txt")
  [ -n "$want" ] && [ "$want" = "$got" ] || fail "$f: the dry run printed \"$got\", the bulletin has \"$want\""
done

# Error files: a networks list whose bulletins cannot be made records in
# GORVENT.ERR in a real run; the dry run makes no error file and says what
# the records would be.
dir=$(new_dir)
mkdir -p "$dir/PCB/GEN"
cp examples/CALLER.LOG examples/VESKORAN.CFG "$dir/PCB/"
sed 's/GEN/NOWHERE/' examples/NETWORKS.LUP >"$dir/PCB/NETWORKS.LUP"
cp "$VESKORAN" "$dir/PCB/veskoran"
dry_then_real "$dir" "1996-03-12 19:45:00" VESKORAN.CFG
expect_status 0 "$dry_status" "dry run with bad networks bulletins"
expect_same "$dir/real.json" "$dir/dry.json"
[ -f "$dir/PCB/GORVENT.ERR" ] || fail "the real run made no GORVENT.ERR"
expect_contains "$dir/dry.txt" "  created the error file C:\\PCB\\GORVENT.ERR"
expect_contains "$dir/dry.txt" "      Unable to open IMPORT:C:\\PCB\\NOWHERE\\ORBIMP"

# Stops: a missing log (exit 1, empty bulletins and a record in a real
# run), an unknown display format; the dry run writes none of it.
for fault in missing-log bad-format; do
  dir=$(new_dir)
  mkdir -p "$dir/PCB/GEN"
  cp examples/CALLER.LOG examples/NETWORKS.LUP examples/VESKORAN.CFG "$dir/PCB/"
  cp "$VESKORAN" "$dir/PCB/veskoran"
  case $fault in
    missing-log) rm "$dir/PCB/CALLER.LOG" ;;
    bad-format) sed -i '8s/.*/VGA\r/' "$dir/PCB/VESKORAN.CFG" ;;
  esac
  dry_then_real "$dir" "1996-03-12 19:45:00" VESKORAN.CFG
  expect_status 1 "$dry_status" "dry run, $fault"
  [ -e "$dir/dry.json" ] && fail "$fault: figures after a stop"
  [ -f "$dir/PCB/VESKORAN.ERR" ] || fail "$fault: the real run made no VESKORAN.ERR"
  expect_contains "$dir/dry.txt" "  created the error file C:\\PCB\\VESKORAN.ERR"
done

# The run lock is taken as for a real run: beside another run, the same stop.
dir=$(new_dir)
mkdir -p "$dir/PCB/GEN"
cp examples/CALLER.LOG examples/NETWORKS.LUP examples/VESKORAN.CFG "$dir/PCB/"
cp "$VESKORAN" "$dir/PCB/veskoran"
snapshot "$dir/PCB" >"$dir/before.txt"
exec 9<"$dir/PCB"
flock -n 9 || fail "cannot lock the board"
run "$dir" "1996-03-12 19:45:00" --dry-run VESKORAN.CFG
exec 9<&-
expect_status 75 "$status" "dry run beside another run"
expect_contains "$dir/out.txt" "Another run is working on"
snapshot "$dir/PCB" >"$dir/after.txt"
expect_same "$dir/before.txt" "$dir/after.txt"
finish
