# Paths the programs would write that name a file they read or keep: a
# bulletin, a networks bulletin, the totals file, the archive or a work
# file naming the caller log, the configuration, the networks list, an
# error file or the program itself (by the same path, another spelling, a
# symbolic link or a hard link). Each run stops before it writes anything,
# naming both; the log, the configuration and the networks list stay byte
# for byte as they were.
source ./lib.sh "$@"
source ./faults/board.sh

# clash WANT [CONFIG ARGS | -]: runs veskoran on $dir and checks the stop.
expect_clash() {
  local want=$1
  keep "$dir/log/CALLER.LOG" "$dir/prog/VESKORAN.CFG" "$dir/cwd/NETWORKS.LUP"
  rm -f "$dir/gen/"* "$dir/net/"*
  run_veskoran "$dir"
  expect_status 1 "$status" "$want"
  expect_contains "$dir/screen.txt" "   Path clash: $want"
  expect_contains "$dir/screen.txt" "which the run must not write; nothing was written"
  expect_contains "$dir/prog/VESKORAN.ERR" "Path clash: $want"
  expect_kept "$dir/log/CALLER.LOG" "$dir/prog/VESKORAN.CFG" "$dir/cwd/NETWORKS.LUP"
  [ -z "$(find "$dir/gen" "$dir/net" -type f)" ] || fail "$want: a bulletin was written"
  [ -e "$dir/log/MAIL.\$\$\$" ] && fail "$want: MAIL.\$\$\$ written"
  return 0
}

# Configuration lines 5 to 7 naming the caller log: the same path, another
# spelling, a symbolic link, a hard link.
dir=$(new_dir)
veskoran_board "$dir"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
expect_clash "line 5 (Export bulletin) is line 4 (caller log)"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'c:/gen/../log/caller.log' NETWORKS.LUP
expect_clash "line 7 (last mail bulletin) is line 4 (caller log)"
ln -s log/CALLER.LOG "$dir/LINK"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\LINK' 'C:\GEN\BLT3' NETWORKS.LUP
expect_clash "line 6 (Import bulletin) is line 4 (caller log)"
rm "$dir/LINK"
ln "$dir/log/CALLER.LOG" "$dir/HARD"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\HARD' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
expect_clash "line 5 (Export bulletin) is line 4 (caller log)"
rm "$dir/HARD"
row "configuration line 5, 6 or 7 naming the caller log (the same path, other case and \"..\", a symbolic link, a hard link)" "stop \"Path clash: line 5 (Export bulletin) is line 4 (caller log)\" (and so on) before anything is written; the log and the configuration byte for byte as they were" 1

# Lines 5 to 7 naming the configuration, an error file, the networks list,
# the program.
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\PROG\VESKORAN.CFG' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
expect_clash "line 5 (Export bulletin) is the configuration file"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\PROG\GORVENT.ERR' 'C:\GEN\BLT3' NETWORKS.LUP
expect_clash "line 6 (Import bulletin) is GORVENT.ERR"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\CWD\NETWORKS.LUP' NETWORKS.LUP
expect_clash "line 7 (last mail bulletin) is line 10 (networks list)"
# (Left out when the program under test is a script that starts it, as an
# emulator's wrapper is: the running program's file is then another one, and
# the run would write over the script.)
if [ "$(head -c2 "$VESKORAN")" != '#!' ]; then
  write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\PROG\VESKORAN' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
  expect_clash "line 5 (Export bulletin) is the program file"
fi
row "configuration line 5, 6 or 7 naming the configuration, GORVENT.ERR, the networks list or the program (a link to it)" "stop \"Path clash: ...\" naming both lines; nothing written" 1

# The networks list's bulletins.
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
printf '%s\r\n' 'IMPORT:C:\NET\NETIMP' 'EXPORT:C:\PROG\VESKORAN.CFG' "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"
expect_clash "a networks list IMPORT:/EXPORT: line is the configuration file"
printf '%s\r\n' 'IMPORT:C:\NET\NETIMP' 'EXPORT:C:\NET\NETEXP' "Net" "ALPHA" \
  'import:c:\log\caller.log' 'EXPORT:C:\NET\X' "Two" >"$dir/cwd/NETWORKS.LUP"
expect_clash "a networks list IMPORT:/EXPORT: line is line 4 (caller log)"
row "a networks list EXPORT: line naming the configuration, an IMPORT: line (lower case) the caller log" "stop \"Path clash: a networks list IMPORT:/EXPORT: line is ...\"; nothing written" 1

# The rollover's files: a caller log named MAIL.$$$ (the work file beside
# it), a networks list named as the totals file.
printf '%s\r\n' 'IMPORT:C:\NET\NETIMP' 'EXPORT:C:\NET\NETEXP' "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"
mv "$dir/log/CALLER.LOG" "$dir/log/MAIL.\$\$\$"
write_config "$dir" 'C:\LOG\MAIL.$$$' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
keep "$dir/log/MAIL.\$\$\$"
rm -f "$dir/gen/"*
run_veskoran "$dir"
expect_status 1 "$status" "a caller log named MAIL.\$\$\$"
expect_contains "$dir/screen.txt" "Path clash: MAIL.\$\$\$ (line 4's directory) is line 4 (caller log)"
expect_kept "$dir/log/MAIL.\$\$\$"
mv "$dir/log/MAIL.\$\$\$" "$dir/log/CALLER.LOG"
mv "$dir/cwd/NETWORKS.LUP" "$dir/cwd/ORBNET.TOT"
write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' ORBNET.TOT
keep "$dir/cwd/ORBNET.TOT"
run_veskoran "$dir"
expect_status 1 "$status" "a networks list named as the totals file"
expect_contains "$dir/screen.txt" "Path clash: the totals file ORBNET.TOT is line 10 (networks list)"
expect_kept "$dir/cwd/ORBNET.TOT"
row "a caller log named MAIL.\$\$\$ (the rollover's work file), a networks list named ORBNET.TOT (the totals file)" "stop \"Path clash: MAIL.\$\$\$ (line 4's directory) is line 4 (caller log)\", \"... the totals file ORBNET.TOT is line 10 (networks list)\"; nothing written" 1

# Files the run writes naming each other: a bulletin naming the totals file
# (it would overwrite every month's history), lines 5 and 6 naming one file
# (the month's Export totals line would show the import figure), line 7
# naming line 5, two networks list lines naming one file. The board has a
# history (February's totals, the bulletins of a run); each run stops
# before it writes anything: every file of the board byte for byte as it
# was, VESKORAN.ERR grown by the stop's record.

# board_files DIR: every file and link of the board with its content's sum,
# but the screen and VESKORAN.ERR.
board_files() {
  (cd "$1" && find . ! -name screen.txt ! -name VESKORAN.ERR \( -type f -o -type l \) -printf '%y %p %l\n' |
    sort && find . -type f ! -name screen.txt ! -name VESKORAN.ERR -print0 | sort -z |
    xargs -0 sha256sum)
}

# expect_written_clash WANT: runs veskoran on $dir, checks the stop and the board.
expect_written_clash() {
  local want=$1
  board_files "$dir" >"$dir/../before.txt"
  keep "$dir/prog/VESKORAN.ERR"
  run_veskoran "$dir"
  expect_status 1 "$status" "$want"
  expect_contains "$dir/screen.txt" "   Path clash: $want"
  expect_contains "$dir/screen.txt" "which the run writes as well; nothing was written"
  expect_contains "$dir/prog/VESKORAN.ERR" "Path clash: $want"
  expect_grown "$dir/prog/VESKORAN.ERR"
  board_files "$dir" >"$dir/../after.txt"
  expect_same "$dir/../before.txt" "$dir/../after.txt"
}

top=$(new_dir)
dir=$top/board
mkdir "$dir"
rollover_board "$dir"
run_veskoran "$dir"
expect_status 0 "$status" "the board's March run"
[ -s "$dir/cwd/ORBNET.TOT" ] && [ -s "$dir/gen/BLT1" ] && [ -s "$dir/net/NETEXP" ] ||
  fail "the board has no history"
lines=('C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP)
printf '%s\r\n' 'IMPORT:C:\NET\NETIMP' 'EXPORT:C:\NET\NETEXP' "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"

# The table: configuration lines 4 to 7 and 10 | the networks list's lines |
# the stop's message.
ln -s BLT1 "$dir/gen/LINK1"
ln "$dir/gen/BLT1" "$dir/gen/HARD1"
while IFS='|' read -r config list want; do
  IFS=' ' read -r -a args <<<"$config"
  write_config "$dir" "${args[@]}"
  IFS=' ' read -r -a blocks <<<"$list"
  printf '%s\r\n' "${blocks[@]}" >"$dir/cwd/NETWORKS.LUP"
  expect_written_clash "$want"
done <<'TABLE'
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\BLT2 C:\CWD\ORBNET.TOT NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA|the totals file ORBNET.TOT is line 7 (last mail bulletin)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\BLT2 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\CWD\ORBNET.TOT EXPORT:C:\NET\NETEXP Net ALPHA|the totals file ORBNET.TOT is networks list line 1 (IMPORT:)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\BLT1 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA|line 6 (Import bulletin) is line 5 (Export bulletin)
C:\LOG\CALLER.LOG C:\GEN\BLT1 c:\gen\blt1 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA|line 6 (Import bulletin) is line 5 (Export bulletin)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\NET\..\GEN\BLT1 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA|line 6 (Import bulletin) is line 5 (Export bulletin)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\LINK1 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA|line 6 (Import bulletin) is line 5 (Export bulletin)
C:\LOG\CALLER.LOG C:\GEN\HARD1 C:\GEN\BLT1 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA|line 6 (Import bulletin) is line 5 (Export bulletin)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\BLT2 C:\GEN\BLT1 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA|line 7 (last mail bulletin) is line 5 (Export bulletin)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\BLT2 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\GEN\BLT1 Net ALPHA|networks list line 2 (EXPORT:) is line 5 (Export bulletin)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\BLT2 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETIMP EXPORT:C:\NET\NETEXP Net ALPHA IMPORT:C:\NET\TWOIMP EXPORT:c:\net\netexp Two BETA|networks list line 6 (EXPORT:) is networks list line 2 (EXPORT:)
C:\LOG\CALLER.LOG C:\GEN\BLT1 C:\GEN\BLT2 C:\GEN\BLT3 NETWORKS.LUP|IMPORT:C:\NET\NETEXP EXPORT:C:\NET\NETEXP Net ALPHA|networks list line 2 (EXPORT:) is networks list line 1 (IMPORT:)
TABLE
expect_contains "$dir/screen.txt" "veskoran: networks list line 2 (EXPORT:) \"$dir/net/NETEXP\" names the same file as networks list line 1 (IMPORT:) \"$dir/net/NETEXP\", which the run writes as well; nothing was written"
row "a bulletin naming the totals file (line 7, a networks IMPORT: line); lines 5 and 6 naming one file (the same path, other case, \"..\", a symbolic link, a hard link); line 7 naming line 5; a networks line naming line 5; two networks lines naming one file" "stop \"Path clash: the totals file ORBNET.TOT is line 7 (last mail bulletin)\", \"... line 6 (Import bulletin) is line 5 (Export bulletin)\", \"... networks list line 6 (EXPORT:) is networks list line 2 (EXPORT:)\" (and so on) before anything is written; every file of the board byte for byte as it was" 1

# The same board with its own lines runs as before.
rm "$dir/gen/LINK1" "$dir/gen/HARD1"
write_config "$dir" "${lines[@]}"
printf '%s\r\n' 'IMPORT:C:\NET\NETIMP' 'EXPORT:C:\NET\NETEXP' "Net" "ALPHA" >"$dir/cwd/NETWORKS.LUP"
run_veskoran "$dir"
expect_status 0 "$status" "the board without a clash"

# A board without any clash runs as before (the check passes quietly).
dir=$(new_dir)
veskoran_board "$dir"
run_veskoran "$dir"
expect_status 0 "$status" "a board without a clash"

# --- drimblet: a log named LOG.$$$ would be removed when the temporary file
# is made; a log named DRIMBLET.ERR would be rewritten.
for name in 'LOG.$$$' DRIMBLET.ERR; do
  dir=$(new_dir)
  drimblet_board "$dir"
  if [ "$name" = DRIMBLET.ERR ]; then
    mv "$dir/log/CALLER" "$dir/cwd/$name"
    log=$dir/cwd/$name
    want="the log is DRIMBLET.ERR"
  else
    mv "$dir/log/CALLER" "$dir/log/$name"
    log=$dir/log/$name
    want="LOG.\$\$\$ is the log"
  fi
  keep "$log"
  run_drimblet "$dir" "$log"
  expect_status 1 "$status" "drimblet, a log named $name"
  expect_contains "$dir/screen.txt" "   Path clash: $want"
  expect_contains "$dir/screen.txt" "Program Terminated!"
  expect_grown "$log"
  [ "$name" = 'LOG.$$$' ] && expect_kept "$log"
done
row "drimblet on a log named LOG.\$\$\$ (its temporary file) or DRIMBLET.ERR (its error file)" "stop \"Path clash: LOG.\$\$\$ is the log\" / \"the log is DRIMBLET.ERR\"; the log as it was (DRIMBLET.ERR gets its record)" 1

finish
