# The worked examples of the bulletins, from one run on one caller log:
# Export and Import bulletins, the last mail transfer bulletin, the networks
# bulletins (with the "No Conference Data" one), and the final screen.
source ./lib.sh "$@"

dir=$(new_dir)
mkdir -p "$dir/PCB/GEN"
cp examples/CALLER.LOG examples/NETWORKS.LUP examples/VESKORAN.CFG "$dir/PCB/"
cp "$VESKORAN" "$dir/PCB/veskoran"
cd "$dir/PCB"
status=0
DOS_DRIVE_C="$dir" at "1996-03-12 19:45:00" ./veskoran VESKORAN.CFG >stdout.txt 2>stderr.txt || status=$?
expect_status 0 "$status" "veskoran"
for f in BLT1 BLT2 BLT3 ORBEXP ORBIMP TRKEXP TRKIMP; do
  expect_same "$HERE/examples/expected/$f" "GEN/$f"
done
expect_same "$HERE/examples/expected/screen.txt" stdout.txt
[ -e VESKORAN.ERR ] && fail "VESKORAN.ERR written: $(cat VESKORAN.ERR)"
[ -e GORVENT.ERR ] && fail "GORVENT.ERR written"
cmp -s "$HERE/examples/CALLER.LOG" CALLER.LOG || fail "caller log changed"
finish
