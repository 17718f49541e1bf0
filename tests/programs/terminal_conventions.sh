# The conventions of a terminal program: NO_COLOR only when not empty,
# TERM=dumb without any escape sequence, Ctrl-Z and fg with the final screen
# intact, Ctrl-\ with the cursor given back, a reader that goes away early,
# cron output without empty lines around it, and a UTF-8 name shown with its
# characters. The runs on a pseudo-terminal use script(1); those that need
# job control use tmux.
source ./lib.sh "$@"
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 0; }
command -v script >/dev/null || { echo "skipped: no script"; exit 0; }
BOARD=$(realpath ../../examples/board)
unset NO_COLOR
export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}"

# board: a copy of the example board with both programs beside it.
board() {
  local dir
  dir=$(new_dir)
  cp -r "$BOARD/." "$dir/"
  cp "$VESKORAN" "$dir/PCB/veskoran"
  cp "$DRIMBLET" "$dir/PCB/drimblet"
  echo "$dir"
}

# on_pty DIR COMMAND: COMMAND in DIR/PCB with stdout a terminal; the bytes
# it wrote in DIR/raw.
on_pty() {
  (cd "$1/PCB" && TERM=${TERM_FOR_RUN-xterm} DOS_DRIVE_C="$1" \
    script -qec "faketime '1996-03-31 19:45:00' $2" /dev/null >"$1/raw" 2>&1 </dev/null)
}

# NO_COLOR set but empty keeps the colours; set to anything, they go.
dir=$(board)
NO_COLOR= on_pty "$dir" "./veskoran VESKORAN.CFG"
grep -q $'\e\[0;1;32m' "$dir/raw" || fail "NO_COLOR=: no colours"
dir=$(board)
NO_COLOR=1 on_pty "$dir" "./veskoran VESKORAN.CFG"
grep -q $'\e\[0;' "$dir/raw" && fail "NO_COLOR=1: colours"
grep -q $'\e\[?25l' "$dir/raw" || fail "NO_COLOR=1: the terminal is still driven"

# TERM=dumb or unset: the final screen as plain text, not one escape byte.
for term in dumb ""; do
  dir=$(board)
  TERM_FOR_RUN=$term on_pty "$dir" "./veskoran VESKORAN.CFG"
  grep -q $'\e' "$dir/raw" && fail "TERM='$term': escape bytes in the output"
  grep -q "All finished with BLT1, BLT2 and BLT3" "$dir/raw" || fail "TERM='$term': no final screen"
  dir=$(board)
  TERM_FOR_RUN=$term on_pty "$dir" "./drimblet CALLER.LOG"
  grep -q $'\e' "$dir/raw" && fail "TERM='$term': escape bytes in drimblet's output"
  grep -q "lines shorter" "$dir/raw" || fail "TERM='$term': no size report"
done

# Cron: the text begins and ends with a line of text.
for command in "./veskoran VESKORAN.CFG" "./drimblet CALLER.LOG" "./veskoran" "./drimblet"; do
  dir=$(board)
  (cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "1996-03-31 19:45:00" $command >../out 2>/dev/null)
  [ -n "$(head -1 "$dir/out")" ] || fail "$command: the output begins with an empty line"
  [ -n "$(tail -1 "$dir/out")" ] || fail "$command: the output ends with an empty line"
done

# A reader that stops after one line: the run completes with its own status.
dir=$(board)
(cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "1996-03-31 19:45:00" ./veskoran VESKORAN.CFG |
  head -1 >/dev/null; echo "${PIPESTATUS[0]}" >../status)
expect_status 0 "$(cat "$dir/status")" "veskoran | head -1"
[ -s "$dir/PCB/GEN/BLT3" ] || fail "veskoran | head -1: the run did not complete"

# A UTF-8 name is shown with its characters; the file is found as typed.
dir=$(board)
mv "$dir/PCB/CALLER.LOG" "$dir/PCB/café.log"
(cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "1996-03-31 19:50:00" ./drimblet café.log >../out 2>&1)
expect_contains "$dir/out" "All finished working on CAFé.LOG"
expect_contains "$dir/out" "lines shorter"

# in_tmux DIR COMMAND: COMMAND typed into an interactive shell in a tmux
# pane of 80 x 30 rows, in DIR/PCB; sets SOCKET and SESSION.
in_tmux() {
  SESSION="conventions-$$"
  SOCKET="$1/tmux.sock"
  tmux -S "$SOCKET" -f /dev/null new-session -d -s "$SESSION" -x 80 -y 30 \
    "cd '$1/PCB' && DOS_DRIVE_C='$1' PS1='$ ' bash --norc --noprofile -i"
  tmux -S "$SOCKET" send-keys -t "$SESSION" "clear; $2" Enter
}
pane() { tmux -S "$SOCKET" capture-pane -p -S - -E - -t "$SESSION"; }
# wait_for PATTERN: until the pane shows PATTERN (grep -E, at most 30 s).
wait_for() {
  local waited=0
  until pane | grep -qE -- "$1"; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || { fail "the pane never showed: $1"; pane >&2; return 1; }
  done
}

# Ctrl-Z while the clean-up works, then fg: the shell's words land below the
# program's rows, and after fg the rows are drawn again and finish intact.
dir=$(board)
cp -r "$dir" "$dir.file" && TEMP_DIRS+=("$dir.file")
(cd "$dir.file/PCB" && DOS_DRIVE_C="$dir.file" at "1996-03-31 19:50:00" ./drimblet CALLER.LOG >../screen.txt)
printf '%s\n' "faketime '1996-03-31 19:50:00' ./drimblet CALLER.LOG" 'echo "<status=$?>"' >"$dir/PCB/run.sh"
in_tmux "$dir" "sh run.sh"
wait_for "Working! Please Wait!" && {
  tmux -S "$SOCKET" send-keys -t "$SESSION" C-z
  wait_for "Stopped" && {
    before=$(pane)
    # The stop left the box whole above the shell's words.
    grep -q "└──" <<<"$before" || fail "Ctrl-Z: the banner is not whole before the shell's words"
    tmux -S "$SOCKET" send-keys -t "$SESSION" "fg" Enter
    wait_for "<status=[0-9]+>" && {
      after=$(pane)
      cursor=$(tmux -S "$SOCKET" display -p -t "$SESSION" '#{cursor_flag}')
      grep -q "<status=0>" <<<"$after" || fail "Ctrl-Z: the run did not end well: $after"
      # The rows drawn after fg, as the plain text of a run without a stop.
      perl -ne 'if (/<status=/) { $on = 0 } print if $on; $on = 1 if /^sh run.sh/' <<<"$after" |
        perl -0777 -pe 's/\A\n+//; s/\n+\z/\n/' >"$dir/after-fg.txt"
      expect_same "$dir.file/screen.txt" "$dir/after-fg.txt"
      [ "$cursor" = 1 ] || fail "Ctrl-Z: the cursor is hidden after the run"
    }
  }
}
tmux -S "$SOCKET" kill-server 2>/dev/null

# On a terminal the standard-error lines come after the final screen, below
# the banner's last row.
for command in "rm CALLER.LOG; ./veskoran VESKORAN.CFG" "./drimblet NOPE.LOG"; do
  dir=$(board)
  in_tmux "$dir" "$command; echo \"<status=\$?>\""
  wait_for "<status=[0-9]+>" && {
    after=$(pane)
    box_end=$(grep -n "└──" <<<"$after" | tail -1 | cut -d: -f1)
    error_line=$(grep -n "^[a-z]*: cannot open the caller log" <<<"$after" | cut -d: -f1)
    [ -n "$box_end" ] && [ -n "$error_line" ] && [ "$error_line" -gt "$box_end" ] ||
      fail "$command: the standard-error line is not below the final screen:"$'\n'"$after"
  }
  tmux -S "$SOCKET" kill-server 2>/dev/null
done

# Ctrl-\ (SIGQUIT) ends the run as the break does: the words, status 255,
# the cursor shown, the log as it was.
dir=$(board)
cp "$dir/PCB/CALLER.LOG" "$dir/before"
printf '%s\n' "trap '' QUIT" "./drimblet CALLER.LOG" 'echo "<status=$?>"' >"$dir/PCB/run.sh"
in_tmux "$dir" "sh run.sh"
wait_for "Working! Please Wait!" && {
  tmux -S "$SOCKET" send-keys -t "$SESSION" 'C-\'
  wait_for "<status=[0-9]+>" && {
    after=$(pane)
    cursor=$(tmux -S "$SOCKET" display -p -t "$SESSION" '#{cursor_flag}')
    grep -q "<status=255>" <<<"$after" || fail "Ctrl-\\: exit status: $after"
    grep -q "User Termination" <<<"$after" || fail "Ctrl-\\: no User Termination"
    [ "$cursor" = 1 ] || fail "Ctrl-\\: the cursor is hidden after the run"
  }
}
tmux -S "$SOCKET" kill-server 2>/dev/null
expect_same "$dir/before" "$dir/PCB/CALLER.LOG"
finish
