# A real terminal (tmux, 80x25): started on the last screen row, the run
# scrolls and still lands its closing summary on the row above the banner;
# box characters show as such, colours are right, the cursor is visible after.
source ./lib.sh "$@"
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 0; }

dir=$(new_dir)
mkdir -p "$dir/PCB/GEN"
cp examples/CALLER.LOG examples/NETWORKS.LUP examples/VESKORAN.CFG "$dir/PCB/"
cp "$VESKORAN" "$dir/PCB/veskoran"
session="veskoran-test-$$"
socket="$dir/tmux.sock"
tmux -S "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
  "cd '$dir/PCB' && clear && for i in \$(seq 24); do echo; done && printf 'start'; echo; \
   ASAN_OPTIONS=verify_asan_link_order=0 DOS_DRIVE_C='$dir' faketime '1996-03-12 19:45:00' ./veskoran VESKORAN.CFG; echo \"status=\$?\"; sleep 30"
for _ in $(seq 100); do
  tmux -S "$socket" capture-pane -p -t "$session" | grep -q 'status=' && break
  sleep 0.1
done
plain=$(tmux -S "$socket" capture-pane -p -t "$session")
coloured=$(tmux -S "$socket" capture-pane -p -e -t "$session")
cursor=$(tmux -S "$socket" display -p -t "$session" '#{cursor_flag}')
tmux -S "$socket" kill-server 2>/dev/null
[ -n "${SHOW:-}" ] && printf "%s\n" "$coloured" | cat -v

grep -q 'status=0' <<<"$plain" || fail "no clean end: $plain"
summary_row=$(grep -n 'All finished with BLT1, BLT2 and BLT3' <<<"$plain" | cut -d: -f1)
box_row=$(grep -n '^┌─' <<<"$plain" | cut -d: -f1)
[ -n "$summary_row" ] && [ -n "$box_row" ] && [ "$((summary_row + 1))" -eq "$box_row" ] ||
  fail "summary row $summary_row is not right above the banner row $box_row:"$'\n'"$plain"
grep -q '│  Network Mail Status  │  Marrowvennik Version 2-A beta  │' <<<"$plain" || fail "banner row 2"
grep -q '└─────' <<<"$plain" || fail "banner bottom"
# tmux reports bold (colours 8-15) apart from the colour: white summary
# with light red names, light green frame, yellow title, brown edition.
grep -qF $'\e[1m\e[37m   All finished with \e[31mBLT1\e[37m, \e[31mBLT2' <<<"$coloured" ||
  fail "summary colours"
grep -qF $'\e[1m\e[32m\u250c' <<<"$coloured" || fail "frame not light green"
grep -qF $'\e[33m Network Mail Status\e[32m' <<<"$coloured" || fail "title not yellow"
grep -qF $'\e[0m\e[33m\e[49mMarrowvennik' <<<"$coloured" || fail "edition not brown"
[ "$cursor" = 1 ] || fail "cursor hidden after the run"
finish
