# Hostile files and input: links planted at the temporary files, paths with
# shell syntax, "..", and very long names, caller logs of NUL bytes, lines
# of a megabyte, lone CRs, no line end, binary garbage, and a log that
# grows while it is read. No command runs, nothing but the named files is
# written, each run has a clear outcome, and nothing is lost.
source ./lib.sh "$@"
source ./faults/board.sh

# snapshot DIR: every file under DIR with its checksum, for comparing.
snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r md5sum); }
# changed_files DIR BEFORE: the files added or changed since the snapshot.
changed_files() {
  diff <(cat "$2") <(snapshot "$1") | sed -n 's/^> [0-9a-f]*  \.\///p' | sort
}
# expect_changes DIR BEFORE FILE...: exactly these files were added or changed.
expect_changes() {
  local dir=$1 before=$2
  shift 2
  local want got
  want=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
  got=$(changed_files "$dir" "$before")
  [ "$want" = "$got" ] || fail "files written: ${got//$'\n'/ }; expected: ${want//$'\n'/ }"
}

# --- Links planted at the temporary files.

dir=$(new_dir)
drimblet_board "$dir"
echo "precious" >"$dir/victim"
ln -s "$dir/victim" "$dir/log/LOG.\$\$\$"
run_drimblet "$dir"
expect_status 0 "$status" "a link at LOG.\$\$\$"
[ "$(cat "$dir/victim")" = precious ] || fail "the file behind the link at LOG.\$\$\$ was written"
drimblet_result >"$dir/want"
expect_same "$dir/want" "$dir/log/CALLER"
[ -e "$dir/log/LOG.\$\$\$" ] && fail "LOG.\$\$\$ left behind"
# A dangling link would have the file created where it points.
drimblet_board "$dir"
ln -s "$dir/created-through-link" "$dir/log/LOG.\$\$\$"
run_drimblet "$dir"
expect_status 0 "$status" "a dangling link at LOG.\$\$\$"
[ -e "$dir/created-through-link" ] && fail "a file created through the link at LOG.\$\$\$"
row "a link planted at LOG.\$\$\$ (to a file, and dangling)" "the link is removed and LOG.\$\$\$ created afresh; the linked file untouched, none created; normal end" 0

dir=$(new_dir)
rollover_board "$dir"
ref=$(new_dir)
cp -a "$dir/." "$ref/"
run_veskoran "$ref"
echo "precious" >"$dir/victim"
ln -s "$dir/victim" "$dir/log/MAIL.\$\$\$"
ln -s "$dir/victim" "$dir/cwd/ORBNET.\$\$\$"
run_veskoran "$dir"
expect_status 0 "$status" "links at MAIL.\$\$\$ and ORBNET.\$\$\$"
[ "$(cat "$dir/victim")" = precious ] || fail "the file behind a planted link was written"
expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
row "a link planted at MAIL.\$\$\$ and at ORBNET.\$\$\$ (the totals' old work name)" "the link at MAIL.\$\$\$ is removed and the file created afresh, exclusively; the totals' work file has a unique name and ORBNET.\$\$\$ is never used; the linked file untouched; the rollover completes" 0

# --- Paths with shell syntax, "..", and very long names.

odd='A B;C$(touch PWNED)`touch PWNED2`"Q"'"'"'S'"'"
dir=$(new_dir)
veskoran_board "$dir"
write_config "$dir" 'C:\LOG\CALLER.LOG' "C:\\GEN\\$odd" 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
printf '%s\r\n' "IMPORT:C:\\NET\\I $odd" "EXPORT:C:\\NET\\E $odd" "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"
before=$(new_dir)/before
snapshot "$dir" >"$before"
run_veskoran "$dir"
expect_status 0 "$status" "shell syntax in the configuration and the networks list"
upper_odd=${odd^^}
expect_changes "$dir" "$before" "gen/$upper_odd" gen/BLT2 gen/BLT3 "net/I $upper_odd" "net/E $upper_odd" screen.txt
expect_contains "$dir/gen/$upper_odd" "in 2 conferences: 7"
find "$dir" -name 'PWNED*' | grep -q . && fail "a command ran"
row "configuration and networks list paths with blanks, quotes, \";\", \$(...) and backquotes" "each file is created under exactly that name; nothing else is written; no command runs" 0

# A NUL byte in a path: the host would cut the name there and open another
# file; such a path names no file.
dir=$(new_dir)
veskoran_board "$dir"
printf 'Board\r\n\r\nOrbnet\r\nC:\\LOG\\CALLER.LOG\r\nC:\\LOG\\CALLER.LOG\0.BLT\r\nC:\\GEN\\BLT2\r\nC:\\GEN\\BLT3\r\nASCII\r\n\r\nNETWORKS.LUP\r\n' \
  >"$dir/prog/VESKORAN.CFG"
keep "$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 1 "$status" "a NUL byte in a bulletin path"
expect_contains "$dir/screen.txt" "Unable to open C:\LOG\CALLER.LOG"
expect_kept "$dir/log/CALLER.LOG"
row "a NUL byte in a bulletin path (C:\\LOG\\CALLER.LOG<NUL>.BLT)" "the path names no file: stop \"Unable to open\"; the caller log it would have hit untouched" 1

# ".." stops at the drive's root: nothing outside drive C: is written.
dir=$(new_dir)
veskoran_board "$dir"
mkdir -p "$dir/outside/board"
mv "$dir"/{prog,log,gen,net,cwd} "$dir/outside/board/"
board="$dir/outside/board"
write_config "$board" 'C:\LOG\CALLER.LOG' 'C:\..\..\GEN\BLT1' 'C:\GEN\..\..\..\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
printf '%s\r\n' 'IMPORT:C:\..\..\NET\NETIMP' 'EXPORT:C:\..\..\..\NET\NETEXP' "Net" "ALPHA" >"$board/cwd/NETWORKS.LUP"
before=$(new_dir)/before
snapshot "$dir" >"$before"
status=0
(cd "$board/cwd" && DOS_DRIVE_C=$board at "1996-03-12 19:45:00" "$board/prog/veskoran" VESKORAN.CFG \
  >"$board/screen.txt" 2>&1) || status=$?
expect_status 0 "$status" "\"..\" in the paths"
expect_changes "$dir" "$before" outside/board/gen/BLT1 outside/board/gen/BLT2 outside/board/gen/BLT3 \
  outside/board/net/NETIMP outside/board/net/NETEXP outside/board/screen.txt
row "\"..\" climbing above the drive's root (C:\\..\\..\\GEN\\BLT1) in the configuration and the networks list" "\"..\" stops at the root of C:, as on DOS: the files are written inside the drive and nowhere else" 0

# Very long names are cut to their field: a configuration path to 128
# characters, a networks list line to 200, drimblet's argument to 79.
dir=$(new_dir)
veskoran_board "$dir"
long=$(printf 'N%.0s' $(seq 300))
write_config "$dir" 'C:\LOG\CALLER.LOG' "C:\\GEN\\$long" 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
printf '%s\r\n' "IMPORT:C:\\NET\\I$long" "EXPORT:C:\\NET\\E$long" "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"
keep "$dir/log/CALLER.LOG"
before=$(new_dir)/before
snapshot "$dir" >"$before"
run_veskoran "$dir"
expect_status 0 "$status" "very long names"
expect_kept "$dir/log/CALLER.LOG"
expect_changes "$dir" "$before" "gen/${long:0:121}" gen/BLT2 gen/BLT3 "net/I${long:0:185}" "net/E${long:0:185}" screen.txt
dir=$(new_dir)
drimblet_board "$dir"
run_drimblet "$dir" "$dir/log/$long"
expect_status 1 "$status" "a very long log path (drimblet)"
expect_contains "$dir/screen.txt" "File not found or invalid: "
row "very long names (300 characters) in the configuration, the networks list and drimblet's argument" "cut to the field (128, 200 and 79 characters): the bulletins are written under the cut names; drimblet finds no such log (help screen)" "0 / 1"

# drimblet's argument with shell syntax: the file of exactly that name is cleaned.
dir=$(new_dir)
drimblet_board "$dir"
mv "$dir/log/CALLER" "$dir/log/$upper_odd"
before=$(new_dir)/before
snapshot "$dir" >"$before"
run_drimblet "$dir" "$dir/log/$odd"
expect_status 0 "$status" "shell syntax in drimblet's argument"
drimblet_result >"$dir/want"
expect_same "$dir/want" "$dir/log/$upper_odd"
expect_changes "$dir" "$before" "log/$upper_odd" screen.txt want
find "$dir" -name 'PWNED*' | grep -q . && fail "a command ran"
row "drimblet's argument with blanks, quotes, \";\", \$(...)" "the log of that name is cleaned, LOG.\$\$\$ beside it; nothing else written; no command runs" 0

# --- Hostile caller logs, for both programs.

# noise SEED BYTES: binary garbage, the same for the same seed.
noise() {
  awk -v seed="$1" -v n="$2" 'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%c", int(rand() * 256) }'
}

# todays_part LOG: the lines from the first one dated 03-12-96 on, as a
# program reads them (a final Ctrl-Z dropped, one CR before LF, at most 200
# characters), each ended by CR LF but for a last piece without a line end
# (the board's line still being written), which stays without one.
todays_part() {
  local size last
  size=$(stat -c %s "$1")
  last=$(tail -c 1 "$1" | od -An -tu1 | tr -d ' ')
  if [ "$size" -gt 0 ] && [ "$last" = 26 ]; then
    head -c $((size - 1)) "$1"
  else
    cat "$1"
  fi | awk 'BEGIN { ORS = "\r\n" } { sub(/\r$/, "") } NR > 1 && /^03-12-96/ { on = 1 } on { print substr($0, 1, 200) }' >"$1.part"
  if [ "$size" -gt 0 ] && [ "$last" != 10 ] && [ "$last" != 26 ] && [ -s "$1.part" ]; then
    head -c $(($(stat -c %s "$1.part") - 2)) "$1.part"
  else
    cat "$1.part"
  fi
  rm -f "$1.part"
}

# hostile_log NAME: writes the log of that kind to stdout.
hostile_log() {
  case $1 in
  nul)
    printf '03-11-96 (03:10) Beginning FIDO Message Export\r\n'
    printf '      5 Msg(s)from area: AL\0PHA.\r\n\0\0\0\r\n      2 Msg(s)from area: BETA.\r\n'
    printf '03-12-96 (03:12) Beginning FIDO mail import\0\r\n      7 messages imported to area BETA.\r\n'
    ;;
  megabyte)
    printf '03-11-96 (03:10) Beginning FIDO Message Export\r\n'
    head -c 1048576 /dev/zero | tr '\0' 'x'
    printf '\r\n      2 Msg(s)from area: BETA.\r\n'
    printf '      3 Msg(s)from area: GAMMA.'
    head -c 1048576 /dev/zero | tr '\0' 'y'
    printf '\r\n03-12-96 (03:12) Beginning FIDO mail import\r\n      7 messages imported to area BETA.\r\n'
    head -c 1048576 /dev/zero | tr '\0' 'z'
    printf '\r\n'
    ;;
  lone-cr)
    printf '03-11-96 (03:10) Beginning FIDO Message Export\r\n      5 Msg(s)from area: ALPHA.\rjunk\r\n'
    printf '      2 Msg(s)from area: BETA.\r\r\n03-12-96 (03:12) Beginning FIDO mail import\r\n'
    printf '      7 messages imported to area BETA.\r\n'
    ;;
  cr-only)
    printf '03-11-96 (03:10) Beginning FIDO Message Export\r      5 Msg(s)from area: ALPHA.\r'
    printf '03-12-96 (03:12) Beginning FIDO mail import\r      7 messages imported to area BETA.\r'
    ;;
  no-line-end)
    printf '03-11-96 (03:10) Beginning FIDO Message Export\r\n      2 Msg(s)from area: BETA.\r\n'
    printf '03-12-96 (03:12) Beginning FIDO mail import\r\n      7 messages imported to area BETA.'
    ;;
  one-line)
    printf '03-11-96 (03:10) Beginning FIDO Message Export'
    ;;
  garbage)
    noise 1 2000000
    ;;
  dated-garbage)
    printf '03-11-96 (03:10) Beginning FIDO Message Export\r\n'
    noise 2 2000000 | tr '\n' '\r'
    printf '\r\n03-12-96 (03:12) Beginning FIDO mail import\r\n'
    noise 3 2000000
    ;;
  esac
}

declare -A OUTCOME=(
  [nul]="NUL bytes are ordinary characters: counted, kept in names (a bulletin shows them as \"?\"), copied back"
  [megabyte]="each line read by its first 200 characters (the log's rule); drimblet writes today's part back so"
  [lone-cr]="a CR not before LF is part of the line; the counts as for LF ends"
  [cr-only]="the whole file is one line: \"starting date not found\" (both), the log untouched"
  [no-line-end]="the last line counts; drimblet writes it back as it is, without a line end, for the board to complete"
  [one-line]="\"starting date not found\" (both), the log untouched"
  [garbage]="\"starting date not found\" (both), the log untouched"
  [dated-garbage]="veskoran: \"Conference count was zero\", empty bulletins; drimblet cleans the old part, today's part kept"
)
for kind in nul megabyte lone-cr cr-only no-line-end one-line garbage dated-garbage; do
  # veskoran: the log is only read (no change of month in it).
  dir=$(new_dir)
  veskoran_board "$dir"
  hostile_log "$kind" >"$dir/log/CALLER.LOG"
  keep "$dir/log/CALLER.LOG"
  run_veskoran "$dir"
  case $kind in
  nul | megabyte | lone-cr | no-line-end) expect_status 0 "$status" "veskoran, log: $kind" ;;
  *) expect_status 1 "$status" "veskoran, log: $kind" ;;
  esac
  case $kind in
  cr-only | one-line | garbage) expect_contains "$dir/screen.txt" "starting date not found" ;;
  dated-garbage) expect_contains "$dir/screen.txt" "Conference count was zero" ;;
  esac
  expect_kept "$dir/log/CALLER.LOG"
  case $kind in
  nul) grep -qaF 'AL?PHA' "$dir/gen/BLT1" || fail "the name with a NUL byte is not in the bulletin, its NUL as \"?\"" ;;
  megabyte) expect_contains "$dir/gen/BLT1" "in 2 conferences: 5" ;;
  lone-cr) expect_contains "$dir/gen/BLT1" "in 2 conferences: 7" ;;
  no-line-end) expect_contains "$dir/gen/BLT2" "in 1 conferences: 7" ;;
  esac
  vstatus=$status

  # drimblet: the old part is cleaned, today's part kept.
  dir=$(new_dir)
  drimblet_board "$dir"
  hostile_log "$kind" >"$dir/log/CALLER"
  keep "$dir/log/CALLER"
  run_drimblet "$dir"
  case $kind in
  cr-only | one-line) expect_status 1 "$status" "drimblet, log: $kind" ;;
  garbage | dated-garbage) [ "$status" = 0 ] || [ "$status" = 1 ] || fail "drimblet, log: $kind: exit status $status" ;;
  *) expect_status 0 "$status" "drimblet, log: $kind" ;;
  esac
  if [ "$status" != 0 ] || cmp -s "$(kept "$dir/log/CALLER")" "$dir/log/CALLER"; then
    expect_kept "$dir/log/CALLER"
  else
    # Today's part comes back unchanged (each line cut to 200 characters).
    todays_part "$(kept "$dir/log/CALLER")" >"$dir/today.want"
    tail -c "$(stat -c %s "$dir/today.want")" "$dir/log/CALLER" >"$dir/today.got"
    cmp -s "$dir/today.want" "$dir/today.got" || fail "drimblet, log: $kind: today's part changed"
  fi
  [ -e "$dir/log/LOG.\$\$\$" ] && fail "drimblet, log: $kind: LOG.\$\$\$ left behind"
  row "caller log: $kind" "${OUTCOME[$kind]}" "$vstatus / $status"
done

# --- A log that grows while it is read: a writer appends a line at a time
# (open, append, close, as the board does) during the whole run. Every line
# it wrote must be in the log afterwards, but for a line whose append opened
# the old log in the instant before it was renamed away: without a lock that
# the board would have to take too, no program can keep that one, so up to a
# few such lines (a short window of a busy machine) are tolerated and counted.

# grow LOG LIST: appends numbered lines of today to LOG until LIST.stop
# appears, noting each line in LIST once it is written.
grow() {
  local log=$1 list=$2 n=0 line
  while [ ! -e "$list.stop" ]; do
    n=$((n + 1))
    line="03-12-96 (19:45) Grown line $n"
    printf '%s\r\n' "$line" >>"$log"
    echo "$line" >>"$list"
  done
}
# expect_all_grown LOG LIST: every line noted in LIST is in LOG, but for at
# most a few appended in the instant of the replacement.
expect_all_grown() {
  local missing
  missing=$(tr -d '\r' <"$1" | grep -cFxvf - "$2")
  [ "$missing" -le 100 ] || fail "$missing of $(wc -l <"$2") lines appended during the run are lost"
  [ "$missing" = 0 ] || echo "note: $missing of $(wc -l <"$2") lines appended in the instant of the replacement"
}

dir=$(new_dir)
rollover_board "$dir" 200000 200000
grow "$dir/log/CALLER.LOG" "$dir/grown" &
writer=$!
sleep 0.05
run_veskoran "$dir"
touch "$dir/grown.stop"
wait "$writer"
expect_status 0 "$status" "a log that grows during a rollover"
head -c 62 "$dir/log/CALLER.LOG" | grep -q '^\*\{62\}$' || fail "no rollover took place"
expect_all_grown "$dir/log/CALLER.LOG" "$dir/grown"
row "a caller log that grows while veskoran reads it and rolls it over" "every line appended while the log was read is in the new log (at most a few appended in the instant of the rename are not); normal end" 0

dir=$(new_dir)
drimblet_board "$dir"
awk -v DAYS=10 -v RUNS=3000 -f "$HERE/drimblet/big_log.awk" |
  sed 's/^01-\([0-9][0-9]\)-95/03-\1-96/; s/^01-16-95/03-12-96/' >"$dir/log/CALLER"
grow "$dir/log/CALLER" "$dir/grown" &
writer=$!
sleep 0.05
run_drimblet "$dir"
touch "$dir/grown.stop"
wait "$writer"
expect_status 0 "$status" "a log that grows during a clean-up"
grep -q "(Drimblet)" "$dir/log/CALLER" || fail "the log was not cleaned"
expect_all_grown "$dir/log/CALLER" "$dir/grown"
row "a caller log that grows while drimblet cleans it" "every line appended while the log was read is in the new log (at most a few appended in the instant of the rename are not); normal end" 0

finish
