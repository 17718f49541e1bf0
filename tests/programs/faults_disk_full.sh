# A full disk at each kind of write of both programs (small tmpfs file
# systems mounted for the test; skipped when they cannot be mounted), and a
# file size limit: a clear outcome, the log as it was, the error files and
# the monthly totals with everything they held, and the next run works.
source ./lib.sh "$@"
source ./faults/board.sh

if ! can_mount; then
  echo "skipped: tmpfs cannot be mounted here (needs root)"
  exit 0
fi

# page_sized FILE LINE: FILE holds LINE and filler lines, 8192 bytes in all,
# so that on tmpfs a record appended needs a new page (a full disk).
page_sized() {
  {
    printf '%s\r\n' "$2"
    for _ in $(seq 127); do printf '%062d\r\n' 0; done
  } | head -c 8190 >"$1"
  printf '\r\n' >>"$1"
}

# copy_board DIR: a copy of the board for the run without a fault.
copy_board() {
  local copy
  copy=$(new_dir)
  cp -a "$1/." "$copy/"
  echo "$copy"
}

# --- The status generator.

# The bulletins' directory full: the run ends with the write error.
dir=$(new_dir)
veskoran_board "$dir"
on_tmpfs "$dir/gen" 64k
fill "$dir/gen"
keep "$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 101 "$status" "bulletins on a full disk"
expect_contains "$dir/screen.txt" "Error 101 (disk write error) writing C:\\GEN\\BLT1"
expect_kept "$dir/log/CALLER.LOG"
unfill "$dir/gen"
run_veskoran "$dir"
expect_status 0 "$status" "the run after the disk was freed"
expect_contains "$dir/gen/BLT1" "in 2 conferences: 7"
row "full disk: Export bulletin (veskoran)" "stops: \"Error 101 (disk write error) writing\" the bulletin; the next run writes it" 101

# The networks bulletins' directory full.
dir=$(new_dir)
veskoran_board "$dir"
on_tmpfs "$dir/net" 64k
fill "$dir/net"
keep "$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 101 "$status" "networks bulletin on a full disk"
expect_contains "$dir/screen.txt" "writing C:\\NET\\NETEXP"
expect_kept "$dir/log/CALLER.LOG"
row "full disk: networks bulletin (veskoran)" "stops with error 101 naming the bulletin" 101

# The program's directory full while VESKORAN.ERR gets a record (a nine-line
# configuration always adds one); what the file held stays.
dir=$(new_dir)
veskoran_board "$dir"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3'
page_sized "$dir/prog/VESKORAN.ERR" "$(printf '%062d' 0 | tr 0 '*')"
on_tmpfs "$dir/prog" 64k
fill "$dir/prog"
keep "$dir/log/CALLER.LOG" "$dir/prog/VESKORAN.ERR"
run_veskoran "$dir"
expect_status 101 "$status" "VESKORAN.ERR on a full disk"
expect_contains "$dir/screen.txt" "Error 101 (disk write error) writing"
expect_kept "$dir/log/CALLER.LOG"
expect_grown "$dir/prog/VESKORAN.ERR"
row "full disk: VESKORAN.ERR record (veskoran)" "stops with error 101; the records already in the file stay" 101

# GORVENT.ERR: a networks block whose bulletin cannot be created is recorded there.
dir=$(new_dir)
veskoran_board "$dir"
printf '%s\r\n' 'IMPORT:C:\NOWHERE\NETIMP' 'EXPORT:C:\NOWHERE\NETEXP' "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"
page_sized "$dir/prog/GORVENT.ERR" "$(printf '%062d' 0 | tr 0 '*')"
on_tmpfs "$dir/prog" 64k
fill "$dir/prog"
keep "$dir/log/CALLER.LOG" "$dir/prog/GORVENT.ERR"
run_veskoran "$dir"
expect_status 101 "$status" "GORVENT.ERR on a full disk"
expect_kept "$dir/log/CALLER.LOG"
expect_grown "$dir/prog/GORVENT.ERR"
row "full disk: GORVENT.ERR record (veskoran)" "stops with error 101; the records already in the file stay" 101

# MAIL.$$$: the log's directory full while the new month is copied out (the
# drive itself has room, so the rollover starts). The log stays whole.
dir=$(new_dir)
rollover_board "$dir" 100000
ref=$(copy_board "$dir")
run_veskoran "$ref"
expect_status 0 "$status" "rollover without a fault"
on_tmpfs "$dir/log" 8m
fill "$dir/log" 65536
keep "$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 101 "$status" "MAIL.\$\$\$ on a full disk"
expect_contains "$dir/screen.txt" 'writing C:\LOG\MAIL.$$$'
expect_kept "$dir/log/CALLER.LOG"
[ -e "$dir/cwd/ORBNET.TOT" ] && fail "a totals entry without a rollover"
unfill "$dir/log"
run_veskoran "$dir"
expect_status 0 "$status" "the rollover after the disk was freed"
expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
[ -e "$dir/log/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left after the rollover"
row "full disk: MAIL.\$\$\$ (new month copied out at a rollover)" "stops with error 101, the log untouched; the next run rolls over" 101

# The archive: room for MAIL.$$$ but not for MV031296.ZIP. The archive is not
# written, so the old month stays in the log, the problem is recorded, and no
# totals entry.
dir=$(new_dir)
rollover_board "$dir" 0 100000
ref=$(copy_board "$dir")
run_veskoran "$ref"
on_tmpfs "$dir/log" 8m
fill "$dir/log" 16384
keep "$dir/log/CALLER.LOG"
run_veskoran "$dir"
expect_status 0 "$status" "archive on a full disk"
expect_kept "$dir/log/CALLER.LOG"
expect_contains "$dir/prog/VESKORAN.ERR" 'Unable to perform archive procedure on C:\LOG\CALLER.LOG'
[ -e "$dir/cwd/ORBNET.TOT" ] && fail "a totals entry without an archived log"
[ -e "$dir/log/MAIL.\$\$\$" ] && fail "MAIL.\$\$\$ left behind"
unfill "$dir/log"
run_veskoran "$dir"
expect_status 0 "$status" "the rollover after the disk was freed"
expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
# One entry, with its header, with February's figures: the bulletins of the
# run that could not archive counted both months, so the entry is made from
# February's lines of the log, as the bulletins of February gave it.
expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
row "full disk: archive MVmmddyy.ZIP (the archive cannot be written)" "records \"Unable to perform archive procedure on\"; the log keeps the old month, no totals entry; the next run rolls over and enters the month once with its own figures" 0

# The monthly totals: the working directory full. The entry and the log's
# replacement come together in the next run; an old totals file stays whole.
for old in none one; do
  dir=$(new_dir)
  rollover_board "$dir"
  ref=$(copy_board "$dir")
  if [ "$old" = one ]; then
    printf 'Export: January\r\nImport: January\r\n\r\n' >"$dir/cwd/ORBNET.TOT"
    cp "$dir/cwd/ORBNET.TOT" "$ref/cwd/ORBNET.TOT"
  fi
  run_veskoran "$ref"
  on_tmpfs "$dir/cwd" 64k
  fill "$dir/cwd"
  keep "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
  run_veskoran "$dir"
  expect_status 101 "$status" "totals on a full disk ($old before)"
  expect_kept "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
  unfill "$dir/cwd"
  run_veskoran "$dir"
  expect_status 0 "$status" "the rollover after the disk was freed"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
done
row "full disk: monthly totals ORBNET.TOT (new and existing)" "stops with error 101 before the log is replaced; the totals file as it was (or none); the next run adds the entry once, with its header" 101

# --- The clean-up.

# drimblet_many_log N: an old part of N count lines and N other lines, then
# today's part.
drimblet_many_log() {
  printf '%s\r\n' '**************************************************************' \
    '03-10-96 (20:03) NODE 1 ONLINE'
  awk -v N="$1" 'BEGIN { for (i = 0; i < N; i++)
    printf "      %d Msg(s)from area: AREA%03d.\r\n      Caller number %d\r\n", i % 7, i % 500, i }'
  printf '%s\r\n' '03-12-96 (00:02) Beginning FIDO Message Export' '      2 Msg(s)from area: BETA.'
}

# LOG.$$$: the log's directory full while the new log is written.
dir=$(new_dir)
drimblet_board "$dir"
drimblet_many_log 20000 >"$dir/log/CALLER"
ref=$(copy_board "$dir")
run_drimblet "$ref" "$ref/log/CALLER"
expect_status 0 "$status" "clean-up without a fault"
on_tmpfs "$dir/log" 2m
fill "$dir/log" 65536
keep "$dir/log/CALLER"
run_drimblet "$dir"
expect_status 101 "$status" "LOG.\$\$\$ on a full disk"
expect_contains "$dir/screen.txt" "Error: 101"
expect_contains "$dir/cwd/DRIMBLET.ERR" "Program Error: 101"
expect_kept "$dir/log/CALLER"
unfill "$dir/log"
run_drimblet "$dir"
expect_status 0 "$status" "the clean-up after the disk was freed"
expect_same "$ref/log/CALLER" "$dir/log/CALLER"
[ -e "$dir/log/LOG.\$\$\$" ] && fail "LOG.\$\$\$ left after the clean-up"
row "full disk: LOG.\$\$\$ (the clean-up's new log)" "\"Abnormal Exit\", \"Error: 101\", record in DRIMBLET.ERR; the log untouched; the next run cleans it" 101

# The rewrite needs no room: LOG.$$$ just fits and leaves the disk full when
# it takes the log's place.
dir=$(new_dir)
drimblet_board "$dir"
drimblet_many_log 20000 >"$dir/log/CALLER"
new_size=$(stat -c %s "$ref/log/CALLER")
on_tmpfs "$dir/log" 2m
fill "$dir/log" $(((new_size + 4095) / 4096 * 4096))
run_drimblet "$dir"
expect_status 0 "$status" "a rewrite that fills the disk"
expect_same "$ref/log/CALLER" "$dir/log/CALLER"
row "full disk: the log's replacement (disk full once LOG.\$\$\$ is written)" "normal end: the rename needs no room; the log is the complete new one" 0

# DRIMBLET.ERR: the working directory full when the record of a stop is written.
dir=$(new_dir)
drimblet_board "$dir"
page_sized "$dir/cwd/DRIMBLET.ERR" "$(printf '%063d' 0 | tr 0 '*')"
on_tmpfs "$dir/cwd" 64k
fill "$dir/cwd"
keep "$dir/log/CALLER" "$dir/cwd/DRIMBLET.ERR"
run_drimblet "$dir" "$dir/log/NOSUCH"
expect_status 101 "$status" "DRIMBLET.ERR on a full disk"
expect_contains "$dir/screen.txt" "Error: 101"
expect_kept "$dir/log/CALLER"
expect_grown "$dir/cwd/DRIMBLET.ERR"
row "full disk: DRIMBLET.ERR record (drimblet)" "\"Abnormal Exit\", \"Error: 101\" on the screen; the records already in the file stay" 101

# A file size limit (ulimit -f) is a write error, not a silent end.
dir=$(new_dir)
drimblet_board "$dir"
drimblet_many_log 20000 >"$dir/log/CALLER"
keep "$dir/log/CALLER"
status=0
(ulimit -f 200 && cd "$dir/cwd" && at "1996-03-12 10:00:00" "$DRIMBLET" "$dir/log/CALLER" \
  >"$dir/screen.txt" 2>&1) || status=$?
expect_status 101 "$status" "file size limit (drimblet)"
expect_contains "$dir/screen.txt" "Error: 101"
expect_kept "$dir/log/CALLER"
dir=$(new_dir)
rollover_board "$dir" 100000
keep "$dir/log/CALLER.LOG"
status=0
(ulimit -f 200 && cd "$dir/cwd" && DOS_DRIVE_C=$dir at "1996-03-12 19:45:00" \
  "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) || status=$?
expect_status 101 "$status" "file size limit (veskoran)"
expect_kept "$dir/log/CALLER.LOG"
row "file size limit (ulimit -f 200) during LOG.\$\$\$ and MAIL.\$\$\$" "write error 101 (EFBIG) with the usual report; the log untouched" 101

finish
