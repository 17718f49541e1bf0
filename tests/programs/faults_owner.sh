# The board's files keep what the board needs when the programs, run as
# root from cron, replace them: owner, group, mode, ACL and extended
# attributes; a log that is a symbolic link stays a link to the same file,
# which gets the new content; the board's user can append afterwards. Where
# the owner cannot be kept, or the log has other hard links, the log is left
# as it was, with a record saying why.
source ./lib.sh "$@"
source ./faults/board.sh

if [ "$(id -u)" -ne 0 ] || ! command -v setfacl >/dev/null || ! command -v setfattr >/dev/null; then
  echo "skipped: needs root, setfacl and setfattr"
  exit 0
fi
id bbs >/dev/null 2>&1 || useradd --system --user-group --no-create-home bbs ||
  { echo "skipped: no user bbs"; exit 0; }

# What must survive a replacement, as text.
attributes() {
  stat -c '%U:%G %a %h' "$1"
  getfacl -c "$1" 2>/dev/null
  getfattr -d -m 'user\.' "$1" 2>/dev/null | tail -n +2
}

# give_to_board FILE...: bbs:bbs 0660, one more user by ACL, a mark of the board.
give_to_board() {
  local f
  for f in "$@"; do
    chown bbs:bbs "$f"
    chmod 0660 "$f"
    setfacl -m u:nobody:r "$f"
    setfattr -n user.board -v node1 "$f"
  done
}

# expect_attributes FILE: as they were when `remember` was called.
remember() { attributes "$1" >"$1.attrs.want"; }
expect_attributes() {
  attributes "$1" >"$1.attrs.got"
  cmp -s "$1.attrs.want" "$1.attrs.got" || {
    fail "$1 lost its owner, mode, ACL or attributes"
    diff "$1.attrs.want" "$1.attrs.got" >&2
  }
}

board_can_append() {
  chmod a+x "$(dirname "$(dirname "$1")")" "$(dirname "$1")"
  runuser -u bbs -- sh -c "printf 'board line\r\n' >>'$1'" || fail "the board's user cannot append to $1"
}

# A rollover: the log, the bulletins and the totals file all the board's.
dir=$(new_dir)
rollover_board "$dir"
cp -a "$dir/." "$dir.ref"
TEMP_DIRS+=("$dir.ref")
run_veskoran "$dir.ref"
# The totals file already holds January.
printf 'header\r\nExport: Total Messages 01-02-96 through 01-31-96 in 1 conferences: 3\r\nImport: -\r\n\r\n' \
  >"$dir/cwd/ORBNET.TOT"
files=("$dir/log/CALLER.LOG" "$dir/gen/BLT1" "$dir/gen/BLT2" "$dir/gen/BLT3" "$dir/cwd/ORBNET.TOT")
give_to_board "${files[@]}"
for f in "${files[@]}"; do remember "$f"; done
run_veskoran "$dir"
expect_status 0 "$status" "rollover as root"
expect_same "$dir.ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
for f in "${files[@]}"; do expect_attributes "$f"; done
expect_contains "$dir/cwd/ORBNET.TOT" "Export: Total Messages 02-28-96 through 02-29-96"
board_can_append "$dir/log/CALLER.LOG"
row "a rollover run by root on a log, bulletins and totals file of bbs:bbs 0660 with an ACL entry and a user attribute" "each replaced file keeps owner, group, mode, ACL (getfacl) and attributes; the board's user appends afterwards" 0

# The same for the clean-up.
dir=$(new_dir)
drimblet_board "$dir"
give_to_board "$dir/log/CALLER"
remember "$dir/log/CALLER"
run_drimblet "$dir"
expect_status 0 "$status" "clean-up as root"
drimblet_result >"$dir/want"
expect_same "$dir/want" "$dir/log/CALLER"
expect_attributes "$dir/log/CALLER"
board_can_append "$dir/log/CALLER"
row "a clean-up run by root on a log of bbs:bbs 0660 with an ACL entry and a user attribute" "the new log keeps owner, group, mode, ACL and attributes; the board's user appends afterwards" 0

# A log that is a symbolic link to the board's own file elsewhere.
dir=$(new_dir)
rollover_board "$dir"
cp -a "$dir/." "$dir.ref"
TEMP_DIRS+=("$dir.ref")
run_veskoran "$dir.ref"
mkdir "$dir/board"
mv "$dir/log/CALLER.LOG" "$dir/board/CALLER.LOG"
ln -s ../board/CALLER.LOG "$dir/log/CALLER.LOG"
give_to_board "$dir/board/CALLER.LOG"
remember "$dir/board/CALLER.LOG"
run_veskoran "$dir"
expect_status 0 "$status" "rollover of a linked log"
[ -L "$dir/log/CALLER.LOG" ] && [ "$(readlink "$dir/log/CALLER.LOG")" = ../board/CALLER.LOG ] ||
  fail "the link is no longer the same link"
expect_same "$dir.ref/log/CALLER.LOG" "$dir/board/CALLER.LOG"
expect_attributes "$dir/board/CALLER.LOG"
[ -e "$dir/log/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left behind"
drimblet_board "$dir"
mv "$dir/log/CALLER" "$dir/board/CALLER"
ln -s "$dir/board/CALLER" "$dir/log/CALLER"
run_drimblet "$dir"
expect_status 0 "$status" "clean-up of a linked log"
[ -L "$dir/log/CALLER" ] || fail "the clean-up made the link a file"
drimblet_result >"$dir/want"
expect_same "$dir/want" "$dir/board/CALLER"
row "a caller log that is a symbolic link (rollover and clean-up)" "the link stays the same link; its target holds the new log, with its owner, mode and ACL" 0

# Run by another user, who may write the directory but cannot give the new
# log the board's owner: the log is not replaced.
dir=$(new_dir)
rollover_board "$dir"
chmod -R a+rwX "$dir"
# Only the log is the board's; the bulletins are the running user's.
chown -R "nobody:$(id -gn nobody)" "$dir/gen" "$dir/net" "$dir/cwd" "$dir/prog"
chmod 0666 "$dir/log/CALLER.LOG"
chown bbs:bbs "$dir/log/CALLER.LOG"
keep "$dir/log/CALLER.LOG"
status=0
(cd "$dir/cwd" && DOS_DRIVE_C=$dir runuser -u nobody -- env ASAN_OPTIONS="verify_asan_link_order=0" \
  faketime "1996-03-12 19:45:00" "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) || status=$?
expect_status 0 "$status" "a rollover by a user who cannot keep the owner"
expect_kept "$dir/log/CALLER.LOG"
[ "$(stat -c %U:%G "$dir/log/CALLER.LOG")" = bbs:bbs ] || fail "the log changed hands"
expect_contains "$dir/prog/VESKORAN.ERR" "Log not replaced: owner bbs:bbs cannot be kept; run as that user"
[ -e "$dir/cwd/ORBNET.TOT" ] && fail "a totals entry while the log was kept"
[ -e "$dir/log/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left behind"
drimblet_board "$dir"
chmod 0666 "$dir/log/CALLER"
chown bbs:bbs "$dir/log/CALLER"
keep "$dir/log/CALLER"
status=0
(cd "$dir/cwd" && runuser -u nobody -- env ASAN_OPTIONS="verify_asan_link_order=0" \
  faketime "1996-03-12 10:00:00" "$DRIMBLET" "$dir/log/CALLER" >"$dir/screen.txt" 2>&1) || status=$?
expect_status 1 "$status" "a clean-up by a user who cannot keep the owner"
expect_kept "$dir/log/CALLER"
expect_contains "$dir/screen.txt" "Log not replaced: owner bbs:bbs cannot be kept"
[ -e "$dir/log/LOG.\$\$\$" ] && fail "LOG.\$\$\$ left behind"
row "a run by a user who may write the log's directory but not give a file to bbs" "the log is not replaced (rollover: record \"Log not replaced: owner bbs:bbs cannot be kept; run as that user\", no totals entry; clean-up: the same message, stop)" "0/1"

# The same run where only the Export bulletin is the board's: it is not
# replaced, and the run stops with access denied, saying why.
dir=$(new_dir)
veskoran_board "$dir"
run_veskoran "$dir"
chmod -R a+rwX "$dir"
chown -R "nobody:$(id -gn nobody)" "$dir"
chown bbs:bbs "$dir/gen/BLT1"
keep "$dir/gen/BLT1"
status=0
(cd "$dir/cwd" && DOS_DRIVE_C=$dir runuser -u nobody -- env ASAN_OPTIONS="verify_asan_link_order=0" \
  faketime "1996-03-12 19:45:00" "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) || status=$?
expect_status 5 "$status" "a bulletin whose owner cannot be kept"
expect_kept "$dir/gen/BLT1"
[ "$(stat -c %U:%G "$dir/gen/BLT1")" = bbs:bbs ] || fail "the bulletin changed hands"
expect_contains "$dir/screen.txt" "not replaced: this run cannot give the new file the old one's owner"
ls -a "$dir/gen" | grep -q '\.new$' && fail "a bulletin's work file left"
row "a run by a user who cannot give a bulletin to bbs" "the bulletin not replaced; the run stops with error 5, saying why (\"not replaced: this run cannot give the new file the old one's owner ...\")" 5

# A log with a second hard link: replacing it would leave the old month
# under the other name, so it is left as it was.
dir=$(new_dir)
rollover_board "$dir"
ln "$dir/log/CALLER.LOG" "$dir/log/CALLER.BAK"
keep "$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 0 "$status" "a rollover of a log with two links"
expect_kept "$dir/log/CALLER.LOG"
[ "$(stat -c %h "$dir/log/CALLER.LOG")" = 2 ] || fail "the links were split"
expect_contains "$dir/prog/VESKORAN.ERR" "Log not replaced: its other hard links would keep the old month"
[ -e "$dir/cwd/ORBNET.TOT" ] && fail "a totals entry while the log was kept"
row "a caller log with a second hard link" "not replaced: record \"Log not replaced: its other hard links would keep the old month\"; both names keep the log" 0

finish
