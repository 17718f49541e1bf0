# Both programs in a real terminal (tmux, 80 columns): the screen a run
# leaves there is, row by row, the final screen that the same run prints as
# text when its output is a file (as under cron), and the colours are the
# program's. Each case runs twice on identical copies of the example board.
source ./lib.sh "$@"
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 0; }
command -v perl >/dev/null || { echo "skipped: no perl"; exit 0; }
BOARD=$(realpath ../../examples/board)
# The tmux server takes this environment; the colour cases need colours.
unset NO_COLOR
RUN_ENV="ASAN_OPTIONS=verify_asan_link_order=0 DOS_DRIVE_C=\$(dirname \"\$PWD\")"

# board DIR: a copy of the example board in DIR, with both programs beside
# the configuration, as on DOS.
board() {
  cp -r "$BOARD/." "$1/"
  cp "$VESKORAN" "$1/PCB/veskoran"
  cp "$DRIMBLET" "$1/PCB/drimblet"
}

# in_terminal DIR ROWS COMMAND: runs COMMAND in DIR/PCB in a fresh tmux pane
# of 80 x ROWS, from the pane's last row, so a long run scrolls. Leaves the
# rows printed between the start marker and the exit status in DIR/pane.txt
# (plain) and DIR/pane.ansi (with tmux's colour codes), and the exit status
# in DIR/pane.status.
in_terminal() {
  local dir=$1 rows=$2 command=$3 session="screen-test-$$" socket="$1/tmux.sock"
  tmux -S "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y "$rows" \
    "cd '$dir/PCB' && clear && for i in \$(seq $rows); do echo; done && echo '<start>' && \
     $command 2>../stderr.txt; echo \"<status=\$?>\"; sleep 60"
  local waited=0
  until tmux -S "$socket" capture-pane -p -t "$session" | grep -q '<status='; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || break
  done
  tmux -S "$socket" capture-pane -p -S - -E - -t "$session" >"$dir/pane.all"
  tmux -S "$socket" capture-pane -p -e -S - -E - -t "$session" >"$dir/pane.ansi.all"
  tmux -S "$socket" kill-server 2>/dev/null
  between <"$dir/pane.all" >"$dir/pane.txt"
  between <"$dir/pane.ansi.all" >"$dir/pane.ansi"
  sed -n 's/.*<status=\([0-9]*\)>.*/\1/p' "$dir/pane.all" >"$dir/pane.status"
}
# between: the lines after "<start>" and before the "<status=" line.
between() {
  perl -ne 'if (/<status=/) { $on = 0 } print if $on; $on = 1 if /<start>/'
}

# same_screen NAME DIR_TERMINAL DIR_FILE: the pane's rows against the text,
# which leaves out the empty rows before the first text and after the last.
same_screen() {
  local name=$1 term=$2 file=$3
  perl -0777 -pe 's/\A\n+//; s/\n+\z/\n/' "$term/pane.txt" >"$term/pane.trimmed"
  if ! cmp -s "$file/screen.txt" "$term/pane.trimmed"; then
    fail "$name: the terminal shows another screen than the text output"
    diff "$file/screen.txt" "$term/pane.trimmed" | head -20 >&2
  fi
  # The same words on standard error, the boards' directories aside.
  [ "$(sed "s|$term|DIR|g" "$term/stderr.txt")" = "$(sed "s|$file|DIR|g" "$file/stderr.txt")" ] ||
    fail "$name: another standard error in the terminal: $(cat "$term/stderr.txt")"
  [ "$(cat "$term/pane.status")" = "$(cat "$file/status")" ] ||
    fail "$name: exit status $(cat "$term/pane.status") in the terminal, $(cat "$file/status") with a file"
}

# as_file DIR COMMAND: the same command with its output going to a file.
as_file() {
  local status=0
  (cd "$1/PCB" && eval "$2" >../screen.txt 2>../stderr.txt) || status=$?
  echo "$status" >"$1/status"
}

# expect_colour DIR TEXT COLOUR: every non-blank character of the first
# occurrence of TEXT on the pane has the PC colour COLOUR (0-15, +128 for
# blinking). tmux reports colours 8-15 as bold and the start-up colour 7 as
# the default colours.
expect_colour() {
  local got
  got=$(perl -CSDA -e '
    # tmux carries the attribute over from one line to the next.
    my $text = shift;
    # ANSI colour numbers in the order of the PC colours.
    my @pc = (0, 4, 2, 6, 1, 5, 3, 7);
    my ($fg, $bold, $blink) = (7, 0, 0);
    while (my $line = <STDIN>) {
      chomp $line;
      my (@chars, @attrs);
      while ($line =~ /\G(?:\e\[([0-9;]*)m|(.))/gs) {
        if (defined $2) { push @chars, $2; push @attrs, ($fg % 8) + 8 * ($bold || $fg >= 8) + 128 * $blink; next }
        for my $p (split /;/, ($1 eq "" ? "0" : $1)) {
          if ($p == 0) { ($fg, $bold, $blink) = (7, 0, 0) }
          elsif ($p == 1) { $bold = 1 } elsif ($p == 22) { $bold = 0 }
          elsif ($p == 5) { $blink = 1 } elsif ($p == 25) { $blink = 0 }
          elsif ($p >= 30 && $p <= 37) { $fg = $pc[$p - 30] } elsif ($p == 39) { $fg = 7 }
          elsif ($p >= 90 && $p <= 97) { $fg = $pc[$p - 90] + 8 }
        }
      }
      my $at = index(join("", @chars), $text);
      next if $at < 0;
      my %seen;
      for my $i ($at .. $at + length($text) - 1) { $seen{$attrs[$i]} = 1 if $chars[$i] ne " " }
      print join(",", sort { $a <=> $b } keys %seen);
      exit;
    }
    print "absent";' "$2" <"$1/pane.ansi")
  [ "$got" = "$3" ] || fail "colour of '$2' in $(basename "$1"): $got, expected $3"
}

# case NAME ROWS COMMAND: the run in the terminal and with a file; leaves the
# terminal's directory in $T.
case_run() {
  local name=$1 rows=$2 command=$3
  T=$(new_dir)
  F=$(new_dir)
  board "$T"
  board "$F"
  [ -n "${PREPARE:-}" ] && (cd "$T/PCB" && eval "$PREPARE") && (cd "$F/PCB" && eval "$PREPARE")
  in_terminal "$T" "$rows" "$command"
  as_file "$F" "$command"
  same_screen "$name" "$T" "$F"
  [ -n "${SHOW:-}" ] && cat -v "$T/pane.ansi"
  return 0
}

VES="$RUN_ENV faketime '1996-03-31 19:45:00' ./veskoran"
DRI="$RUN_ENV faketime '1996-03-31 19:50:00' ./drimblet"

# The status generator's complete run on a month of log.
case_run "veskoran run" 25 "$VES VESKORAN.CFG"
expect_colour "$T" "   All finished with" 15
expect_colour "$T" "BLT1" 12
expect_colour "$T" " and " 15
expect_colour "$T" "BLT3" 12
expect_colour "$T" "┌───────────────────────┬" 10
expect_colour "$T" " Network Mail Status" 14
expect_colour "$T" "Marrowvennik Version 2-A beta" 6
expect_colour "$T" "Freeware for sysops with love" 9
expect_colour "$T" "♥" 4
expect_colour "$T" "Enjoy" 15
for f in BLT1 BLT2 BLT3 ORBEXP TRKIMP; do
  cmp -s "$T/PCB/GEN/$f" "$F/PCB/GEN/$f" || fail "GEN/$f differs between the two runs"
done

# Monochrome: the same screen without any colour.
case_run "veskoran NO_COLOR" 25 "NO_COLOR=1 $VES VESKORAN.CFG"
expect_colour "$T" "   All finished with BLT1, BLT2 and BLT3" 7
expect_colour "$T" "│  Network Mail Status  │  Marrowvennik Version 2-A beta  │" 7
grep -q $'\e\[3[0-7]m\|\e\[1m' "$T/pane.ansi" && fail "NO_COLOR: colours on the terminal"

# The help screen clears the screen first; it needs more than 25 rows.
case_run "veskoran help" 40 "$VES"
expect_colour "$T" "Syntax: " 142
expect_colour "$T" "veskoran VESKORAN.CFG" 15
expect_colour "$T" "any file name" 11
expect_colour "$T" "Format as follows:" 10
expect_colour "$T" "(" 14
expect_colour "$T" " Network: " 15
expect_colour "$T" "MVmmddyy.ZIP" 15
expect_colour "$T" "Veskoran v2-A beta" 11

# A fatal stop: the caller log is missing.
PREPARE="rm CALLER.LOG" case_run "veskoran stop" 25 "$VES VESKORAN.CFG"
expect_colour "$T" "   Unable to locate C:\\PCB\\CALLER.LOG" 14
expect_colour "$T" "   Program Terminated!" 140

# The clean-up of the same month, with its size report (scrolls on 25 rows).
case_run "drimblet run" 25 "$DRI CALLER.LOG"
expect_colour "$T" "All finished working on " 15
expect_colour "$T" "CALLER.LOG" 12
expect_colour "$T" "  Start Size: " 15
expect_colour "$T" "209406" 14
expect_colour "$T" "══════" 15
expect_colour "$T" "95098" 11
expect_colour "$T" " bytes smaller" 10
expect_colour "$T" " lines shorter" 10
expect_colour "$T" "Network Mail Status CleanUp" 14
expect_colour "$T" "Marrowvennik Version 2-A │" 6,10
cmp -s "$T/PCB/CALLER.LOG" "$F/PCB/CALLER.LOG" || fail "the two clean-ups left different logs"

# The clean-up's help screen, centred.
case_run "drimblet help" 40 "$DRI"
expect_colour "$T" "Drimblet (Marrowvennik) Program Load Error" 11
expect_colour "$T" "Syntax: " 12
expect_colour "$T" "drimblet " 15
expect_colour "$T" "[path]" 13
expect_colour "$T" "DRIMBLET.ERR" 10

# A log that reaches into the next month is left to the status generator.
PREPARE="cat '$BOARD/../april-first.log' >>CALLER.LOG" case_run "drimblet rollover required" 25 \
  "$RUN_ENV faketime '1996-04-01 03:30:00' ./drimblet CALLER.LOG"
expect_colour "$T" "Log Rollover required: " 12
expect_colour "$T" "CALLER.LOG" 14
finish
