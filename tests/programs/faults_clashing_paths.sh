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
