# --figures FILE: the run's figures as JSON beside the bulletins, read back
# and held against the bulletins of the same run (check_figures.py), in a
# plain and a coloured format; "-" for standard output, with the screen then
# on standard error; refused when it names an input; none after a stop.
source ./lib.sh "$@"

# board DIR [FORMAT]: the example board (its networks list included).
board() {
  mkdir -p "$1/PCB/GEN"
  cp examples/CALLER.LOG examples/NETWORKS.LUP examples/VESKORAN.CFG "$1/PCB/"
  [ -n "${2:-}" ] && sed -i "8s/.*/$2\r/" "$1/PCB/VESKORAN.CFG"
  cp "$VESKORAN" "$1/PCB/veskoran"
}
# run DIR ARGS...: veskoran in DIR's board on the worked example's day;
# sets $status, screen in DIR/out.txt and DIR/err.txt.
run() {
  local dir=$1
  shift
  status=0
  (cd "$dir/PCB" && DOS_DRIVE_C="$dir" at "1996-03-12 19:45:00" ./veskoran "$@" \
    >"$dir/out.txt" 2>"$dir/err.txt") || status=$?
}
json_ok() { python3 -c 'import json,sys; json.load(open(sys.argv[1], encoding="utf-8"))' "$1"; }

# Beside the bulletins, which stay the worked examples; in each format the
# numbers are the bulletins'.
for format in ASCII PCB ANSI2; do
  dir=$(new_dir)
  board "$dir" "$format"
  run "$dir" --figures "$dir/figures.json" VESKORAN.CFG
  expect_status 0 "$status" "$format run with --figures"
  if json_ok "$dir/figures.json"; then
    python3 "$HERE/check_figures.py" "$dir/figures.json" || fail "$format: figures and bulletins differ"
  else
    fail "$format: figures.json is not JSON"
  fi
  [ -s "$dir/err.txt" ] && fail "$format: standard error: $(cat "$dir/err.txt")"
  if [ "$format" = ASCII ]; then
    for f in BLT1 BLT2 BLT3 ORBEXP ORBIMP TRKEXP TRKIMP; do
      expect_same "$HERE/examples/expected/$f" "$dir/PCB/GEN/$f"
    done
    expect_same "$HERE/examples/expected/screen.txt" "$dir/out.txt"
    ascii=$dir
  fi
done

# The worked example's figures, field by field.
python3 - "$ascii/figures.json" <<'EOF' || fail "the worked example's figures"
import json, sys
f = json.load(open(sys.argv[1], encoding="utf-8"))
assert f["run"] == {"date": "03-12-96", "weekday": "Tuesday", "time": "07:45p"}, f["run"]
assert (f["board"], f["network"]) == ("The Example Board", "Orbnet")
assert f["period"] == {"first": "03-01-96", "last": "03-12-96"}, f["period"]
names = [c["name"] for c in f["conferences"]]
assert names == ["ALPHA.CHAT", "BETA.TECH", "GAMMA.NEWS"], names
assert f["conferences"][0]["export"] == {"today": 12, "period": 1234}
t = f["bulletins"]["export"]["totals"]
assert (t["conferences"], t["today"], t["today_conferences"], t["period"]) == (3, 15, 2, 1297), t
assert [n["name"] for n in f["networks"]] == ["OrbNet Science", "Trekker Net"]
trek = f["networks"][1]["import"]
assert trek["conferences"] == [] and trek["totals"]["conferences"] == 1, trek
assert f["last_mail"]["written"] and f["last_mail"]["time"] == "07:40p", f["last_mail"]
EOF

# --figures=FILE names the same file; "-" sends the very same bytes to
# standard output, which then holds nothing else, and the screen goes to
# standard error.
dir=$(new_dir)
board "$dir"
run "$dir" --figures=figures.json VESKORAN.CFG
expect_status 0 "$status" "--figures=FILE"
sed "s#$ascii#$dir#g" "$ascii/figures.json" >"$dir/want.json"
expect_same "$dir/want.json" "$dir/PCB/figures.json"
dir=$(new_dir)
board "$dir"
run "$dir" VESKORAN.CFG --figures -
expect_status 0 "$status" "--figures -"
sed "s#$ascii#$dir#g" "$ascii/figures.json" >"$dir/want.json"
expect_same "$dir/want.json" "$dir/out.txt"
expect_same "$HERE/examples/expected/screen.txt" "$dir/err.txt"
[ -e "$dir/PCB/-" ] && fail "--figures - wrote a file named -"

# A figures file that names an input is refused before anything is written.
for input in CALLER.LOG VESKORAN.CFG NETWORKS.LUP 'c:\pcb\caller.log'; do
  dir=$(new_dir)
  board "$dir"
  run "$dir" --figures "$input" VESKORAN.CFG
  expect_status 1 "$status" "--figures $input"
  expect_contains "$dir/PCB/VESKORAN.ERR" "Path clash: the figures file (--figures) is"
  cmp -s examples/CALLER.LOG "$dir/PCB/CALLER.LOG" || fail "--figures $input: caller log changed"
  cmp -s examples/VESKORAN.CFG "$dir/PCB/VESKORAN.CFG" || fail "--figures $input: configuration changed"
  [ -e "$dir/PCB/GEN/BLT1" ] && fail "--figures $input: a bulletin was written"
done

# No figures after a stop (a missing log), nor for an option without its
# file; a figures file that cannot be written is the run's failure.
dir=$(new_dir)
board "$dir"
rm "$dir/PCB/CALLER.LOG"
run "$dir" --figures "$dir/figures.json" VESKORAN.CFG
expect_status 1 "$status" "missing log with --figures"
[ -e "$dir/figures.json" ] && fail "figures written after a stop"
dir=$(new_dir)
board "$dir"
run "$dir" VESKORAN.CFG --figures
expect_status 1 "$status" "--figures without a file"
expect_contains "$dir/err.txt" 'veskoran: option "--figures" needs a file name'
[ -e "$dir/PCB/GEN/BLT1" ] && fail "--figures without a file: a bulletin was written"
dir=$(new_dir)
board "$dir"
run "$dir" --figures "$dir/none/figures.json" VESKORAN.CFG
expect_status 2 "$status" "figures in a missing directory"
expect_contains "$dir/err.txt" "veskoran: cannot write the figures file (--figures)"
expect_same "$HERE/examples/expected/BLT1" "$dir/PCB/GEN/BLT1"
finish
