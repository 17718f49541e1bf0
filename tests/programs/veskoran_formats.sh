# Each display format of the table and both tones on one caller log, on a
# board whose host files are in lower case while the configuration names
# them in upper case through DOS_DRIVE_C.
source ./lib.sh "$@"

esc=$(printf '\033')
for format in $formats; do
  for tone in Bright Normal; do
    dir=$(new_dir)
    mkdir -p "$dir/pcb/gen"
    cp examples/CALLER.LOG "$dir/pcb/caller.log"
    cp examples/NETWORKS.LUP "$dir/pcb/networks.lup"
    printf 'The Example Board\r\n\r\nOrbnet\r\nC:\\PCB\\CALLER.LOG\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\GEN\\BLT2\r\nC:\\PCB\\GEN\\BLT3\r\n%s\r\n%s\r\nNETWORKS.LUP\r\n' \
      "$format" "$tone" >"$dir/pcb/veskoran.cfg"
    cp "$VESKORAN" "$dir/pcb/veskoran"
    status=0
    (cd "$dir/pcb" && DOS_DRIVE_C="$dir" at "1996-03-12 19:45:00" ./veskoran veskoran.cfg >/dev/null) || status=$?
    expect_status 0 "$status" "$format $tone"
    for f in BLT1 BLT2 BLT3 ORBEXP ORBIMP TRKEXP TRKIMP; do
      file="$dir/pcb/gen/$f"
      [ -f "$file" ] || { fail "$format $tone: no $f"; continue; }
      case $format in
        ASCII*)
          grep -q '@X' "$file" && fail "$format: @ code in $f"
          grep -q "$esc" "$file" && fail "$format: ESC in $f" ;;
        PCB*)
          grep -q "$esc" "$file" && fail "$format: ESC in $f"
          # Bulletins open in green; the centred one opens its title line in white.
          first=$(head -c 4 "$file") want=@X0A
          [ "$f" = BLT3 ] && first=$(sed -n 2p "$file" | sed 's/^ *//' | head -c 4) want=@X0F
          [ "$tone" = Normal ] && want=${want/A/2} && want=${want/F/7}
          [ "$first" = "$want" ] || fail "$format $tone $f starts $first, not $want" ;;
        ANSI*)
          tail -c 7 "$file" | cmp -s - <(printf '\033[0;m\r\n') || fail "$format: $f does not end with the reset"
          grep -q '@X' "$file" && fail "$format: @ code in $f" ;;
        *) fail "$format: a format whose codes this test does not know yet" ;;
      esac
      if graphic_format "$format"; then
        grep -q $'\xcd' "$file" || fail "$format: no graphic rule in $f"
        grep -q '===' "$file" && fail "$format: plain rule in $f"
      else
        grep -q $'\xcd' "$file" && fail "$format: graphic rule in $f"
        grep -q '===' "$file" || fail "$format: no plain rule in $f"
      fi
    done
    if [ "$format" = ANSI ] && [ "$tone" = Normal ]; then
      grep -q "$esc\[0;37;2m" "$dir/pcb/gen/BLT1" || fail "ANSI normal lacks the faint white"
    fi
  done
done
finish
