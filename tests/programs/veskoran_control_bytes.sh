# A conference name from the caller log holding an escape sequence (one
# that would clear a caller's screen and start blinking): in every display
# format each control byte reaches the bulletins as "?", the dot leader is
# measured on what is written, and the table's columns stay in place.
source ./lib.sh "$@"

name=$'X\e[2J\e[H\e[5mEVIL'
shown='X?[2J?[H?[5mEVIL'
# The table line without colour codes, as every format must show it.
row=" ALPHA..................    5      5    $shown.......   12     12"
net_row=" $shown.......   12     12    "
for format in $formats; do
  dir=$(new_dir)
  printf '%s\r\n' 'Board' '' 'Orbnet' 'CALLER.LOG' 'BLT1' 'BLT2' 'BLT3' "$format" 'Bright' \
    'NETWORKS.LUP' >"$dir/VESKORAN.CFG"
  printf '%s\r\n' 'IMPORT:NETIMP' 'EXPORT:NETEXP' 'Evil Net' 'X' >"$dir/NETWORKS.LUP"
  printf '%s\r\n' '03-12-96 (03:10) Beginning FIDO Message Export' \
    "      12 Msg(s)from area: $name." '      5 Msg(s)from area: ALPHA.' \
    '03-12-96 (03:11) Ending FIDO Message Export' \
    '03-12-96 (03:12) Beginning FIDO mail import' \
    "      12 messages imported to area $name." '      5 messages imported to area ALPHA.' \
    '03-12-96 (03:13) Ending message import' >"$dir/CALLER.LOG"
  cp "$VESKORAN" "$dir/veskoran"
  status=0
  (cd "$dir" && at "1996-03-12 19:45:00" ./veskoran VESKORAN.CFG >screen.txt 2>&1) || status=$?
  expect_status 0 "$status" "$format"
  for f in BLT1 BLT2 NETEXP NETIMP; do
    file="$dir/$f"
    [ -f "$file" ] || { fail "$format: no $f"; continue; }
    # No raw escape sequence of the name: only the format's own codes.
    grep -qa $'\e\\[2J\\|\e\\[H\\|\e\\[5m' "$file" && fail "$format: the name's escapes in $f"
    plain=$(sed -e 's/@X[0-9A-F][0-9A-F]//g' -e $'s/\e\\[[0-9;]*m//g' -e 's/\r$//' "$file")
    want=$row
    case $f in NET*) want=$net_row ;; esac
    grep -qxF -- "$want" <<<"$plain" || {
      fail "$format: $f lacks the table line with stand-ins"
      grep -aF -- "$shown" <<<"$plain" | cat -A >&2
    }
  done
done
finish
