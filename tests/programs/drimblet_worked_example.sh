# The clean-up's worked example, byte for byte, and the run of the next day;
# the rewrite keeps the log's permission bits and ignores a planted link.
source ./lib.sh "$@"
FIX=$HERE/drimblet

dir=$(new_dir)
cp "$FIX/worked.log" "$dir/CALLER"
chmod 640 "$dir/CALLER"
# A link planted at the temporary file's name must not redirect the writes.
echo "keep me" >"$dir/victim"
ln -s "$dir/victim" "$dir/LOG.\$\$\$"
status=0
(cd "$dir" && at "1995-01-16 10:00:00" "$DRIMBLET" caller >screen.txt 2>&1) || status=$?
expect_status 0 "$status" "worked example"
expect_same "$FIX/worked.after" "$dir/CALLER"
expect_same "$FIX/worked.screen" "$dir/screen.txt"
[ "$(stat -c %a "$dir/CALLER")" = 640 ] || fail "permission bits of the log: $(stat -c %a "$dir/CALLER")"
[ "$(cat "$dir/victim")" = "keep me" ] || fail "the planted link's target was written"
[ -e "$dir/LOG.\$\$\$" ] || [ -L "$dir/LOG.\$\$\$" ] && fail "LOG.\$\$\$ left behind"
[ -e "$dir/DRIMBLET.ERR" ] && fail "DRIMBLET.ERR written on a clean run"

# The next day, with more lines of the 16th: the blocks fold in again.
cat "$FIX/nextday.added" >>"$dir/CALLER"
status=0
(cd "$dir" && at "1995-01-17 10:00:00" "$DRIMBLET" CALLER >screen.txt 2>&1) || status=$?
expect_status 0 "$status" "next day"
expect_same "$FIX/nextday.after" "$dir/CALLER"
expect_contains "$dir/screen.txt" "All finished working on CALLER"

# A log named by a drive letter, the drive mapped by DOS_DRIVE_X.
dir=$(new_dir)
mkdir -p "$dir/x/pcb" "$dir/work"
cp "$FIX/worked.log" "$dir/x/pcb/caller"
status=0
(cd "$dir/work" && DOS_DRIVE_X="$dir/x" at "1995-01-16 10:00:00" "$DRIMBLET" 'x:\pcb\caller' \
  >screen.txt 2>&1) || status=$?
expect_status 0 "$status" "drive letter"
expect_same "$FIX/worked.after" "$dir/x/pcb/caller"
expect_contains "$dir/work/screen.txt" 'All finished working on X:\PCB\CALLER'
[ -e "$dir/x/pcb/LOG.\$\$\$" ] && fail "LOG.\$\$\$ left on drive X"

finish
