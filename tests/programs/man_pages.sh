# The manual pages render without a warning and describe what the programs
# do: every exit status, the sections a sysop looks for, and the display
# formats and texts the programs themselves show.
source ./lib.sh "$@"
PAGES=$(realpath ../../docs/man)
command -v groff >/dev/null || { echo "skipped: no groff"; exit 0; }

# render PAGE: the page as a reader sees it, 80 columns, no highlighting.
render() {
  if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$1" 2>/dev/null
  else
    groff -man -Tutf8 -rLL=80n -P-cbou "$1"
  fi | perl -CSD -pe 's/.\x08//g'
}

dir=$(new_dir)
for page in veskoran drimblet; do
  file="$PAGES/$page.1"
  [ -f "$file" ] || { fail "$file missing"; continue; }
  warnings=$(groff -man -Tutf8 -ww -z "$file" 2>&1)
  [ -z "$warnings" ] || fail "$page.1 warns: $warnings"
  render "$file" >"$dir/$page.txt"
  for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section\$" "$dir/$page.txt" || fail "$page.1 has no $section section"
  done
  # Lines wider than the terminal mean an unbreakable example or table.
  perl -CSD -ne 'if (length($_) > 81) { print; $bad = 1 } END { exit $bad }' "$dir/$page.txt" >&2 ||
    fail "$page.1 renders wider than 80 columns"
  # The running text on one line, hyphenated words joined, for the text checks.
  perl -CSD -0pe 's/\x{2010}\n\s*//g; s/\s+/ /g' "$dir/$page.txt" >"$dir/$page.flat"
done

# exit_statuses PAGE: the numbers listed under EXIT STATUS.
exit_statuses() {
  awk '/^EXIT STATUS$/ { on = 1; next } /^[A-Z]/ { on = 0 } on && $1 ~ /^[0-9]+$/ { print $1 }' \
    "$dir/$1.txt" | tr '\n' ' '
}
want="0 1 2 3 4 5 75 100 101 103 215 255 "
[ "$(exit_statuses veskoran)" = "$want" ] ||
  fail "veskoran.1 exit statuses: $(exit_statuses veskoran), expected $want"
for status in 0 1 2 3 4 5 75 100 101 103 255; do
  grep -qw -- "$status" <<<"$(exit_statuses drimblet)" || fail "drimblet.1 lacks exit status $status"
done

# The texts the programs show, as the pages quote them.
(cd "$dir" && "$VESKORAN" >veskoran.help 2>&1)
(cd "$dir" && "$DRIMBLET" >drimblet.help 2>&1)
# The help screen lists the formats from the program's table, each of which
# the page must describe; the six of old must be among them.
formats=$(sed -n 's/^     \([A-Z0-9]\+\) .*/\1/p' "$dir/veskoran.help")
for format in PCB PCB2 ANSI ANSI2 ASCII ASCII2; do
  grep -qx "$format" <<<"$formats" || fail "the help screen lacks format $format"
done
for format in $formats; do
  grep -q "^       $format  " "$dir/veskoran.txt" || fail "veskoran.1 does not describe format $format"
done
for text in VESKORAN.ERR GORVENT.ERR DOS_DRIVE_X VESKORAN NO_COLOR PATH "MVmmddyy.ZIP" "NAME.TOT" \
  "NetIndex not found in" "Drive space of" "Unable to locate" "starting date not found"; do
  grep -qF -- "$text" "$dir/veskoran.flat" || fail "veskoran.1 lacks $text"
done
for text in DRIMBLET.ERR 'LOG.$$$' DOS_DRIVE_X NO_COLOR "Only Today's data in log" \
  "Log Rollover required" "Could not open temporary log file" "Termination Error:"; do
  grep -qF -- "$text" "$dir/drimblet.flat" || fail "drimblet.1 lacks $text"
done
# An empty NO_COLOR keeps the colours, as terminal_conventions.sh checks.
for page in veskoran drimblet; do
  grep -qF "NO_COLOR When set and not empty" "$dir/$page.flat" ||
    fail "$page.1 does not say that only a non-empty NO_COLOR counts"
done
grep -qF "Syntax: drimblet [path]CALLER" "$dir/drimblet.help" || fail "drimblet help screen changed"
# The synopses and the help screens name every option.
grep -qF "drimblet [--dry-run|-n] [-C dir] [path]CALLER" "$dir/drimblet.flat" || fail "drimblet.1 synopsis"
grep -qF "veskoran [-C dir] [--dry-run] [--figures file] config-file" "$dir/veskoran.flat" ||
  fail "veskoran.1 synopsis"
for page in veskoran drimblet; do
  grep -qF -- "-C dir, --directory dir" "$dir/$page.flat" || fail "$page.1 does not describe -C"
done
(cd "$dir" && "$VESKORAN" --help >veskoran.options && "$DRIMBLET" --help >drimblet.options)
for option in -C --dry-run --figures --help --version; do
  grep -qF -- "$option" "$dir/veskoran.options" || fail "veskoran's help screen lacks $option"
done
for option in -C --dry-run --help --version; do
  grep -qF -- "$option" "$dir/drimblet.options" || fail "drimblet's help screen lacks $option"
done
finish
