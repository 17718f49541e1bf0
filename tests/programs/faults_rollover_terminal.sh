# In a real terminal (tmux), while a large month is being archived, the
# screen is up to date: the start-up row, the banner and "Archiving Log and
# Bulletins" are shown during the archiving, not only after it.
source ./lib.sh "$@"
source ./faults/board.sh
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 0; }

dir=$(new_dir)
veskoran_board "$dir"
# February of about 60 MB of mailer lines that compress poorly, and the
# bulletins of its last run; March begins on the last lines.
awk 'BEGIN { srand(7); printf "02-27-96 (03:10) Beginning FIDO Message Export\r\n";
  printf "      4 Msg(s)from area: ALPHA.\r\n";
  for (i = 0; i < 1500000; i++) printf "      CONNECT %d/ARQ %07d%07d%07d\r\n", int(rand() * 9), int(rand() * 9999999), int(rand() * 9999999), int(rand() * 9999999) }' \
  >"$dir/log/CALLER.LOG"
run_veskoran "$dir" "1996-02-29 23:00:00"
expect_status 0 "$status" "February run"
march_log >>"$dir/log/CALLER.LOG"

session="rollover-test-$$"
socket="$dir/tmux.sock"
tmux -S "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
  "cd '$dir/cwd' && clear && ASAN_OPTIONS=verify_asan_link_order=0 DOS_DRIVE_C='$dir' \
   faketime '1996-03-12 19:45:00' '$dir/prog/veskoran' VESKORAN.CFG; echo \"status=\$?\"; sleep 60"
seen=""
for _ in $(seq 1200); do
  pane=$(tmux -S "$socket" capture-pane -p -t "$session")
  grep -q 'status=' <<<"$pane" && break
  if grep -q 'Archiving Log and Bulletins' <<<"$pane" && grep -q 'Working! Please Wait!' <<<"$pane" &&
    grep -q 'Network Mail Status' <<<"$pane"; then
    seen=yes
  fi
  sleep 0.05
done
tmux -S "$socket" kill-server 2>/dev/null
grep -q 'status=0' <<<"$pane" || fail "no clean end: $pane"
[ -n "$seen" ] || fail "the archiving was never on the screen"
unzip -Z1 "$dir/log/MV031296.ZIP" | grep -qx CALLER.LOG || fail "not archived"
row "a rollover of a 60 MB month in a terminal (tmux)" "the start-up row, the banner and \"Archiving Log and Bulletins\" shown while the archive is written" 0
finish
