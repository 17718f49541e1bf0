# A missing caller log: both "No Entries Found!" bulletins, the Import one a
# byte copy of the Export one, "Unable to locate " + path, exit status 1.
source ./lib.sh "$@"

dir=$(new_dir)
mkdir -p "$dir/gen"
printf 'The Example Board\r\n\r\nOrbnet\r\n%s/NOLOG.LOG\r\n%s/GEN/BLT1\r\n%s/GEN/BLT2\r\n%s/GEN/BLT3\r\nPCB\r\n\r\n' \
  "$dir" "$dir" "$dir" "$dir" >"$dir/VESKORAN.CFG"
cp "$VESKORAN" "$dir/veskoran"
status=0
(cd "$dir" && at "1996-03-12 19:45:00" ./veskoran VESKORAN.CFG >screen.txt) || status=$?
expect_status 1 "$status" "missing log"
cmp -s "$dir/gen/BLT1" "$dir/gen/BLT2" || fail "Import bulletin is not a copy of the Export one"
grep -q 'No Entries Found!' "$dir/gen/BLT1" || fail "no empty bulletin"
# The margin comes first on the frame lines, after the colour code on the others.
head -c 20 "$dir/gen/BLT1" | grep -q '^                @X0A' || fail "PCB empty bulletin line 1"
sed -n 2p "$dir/gen/BLT1" | grep -q '^@X0F                 Orbnet Network Mail Status: ' || fail "PCB empty bulletin line 2"
sed -n 4p "$dir/gen/BLT1" | grep -q '^@X09' || fail "PCB empty bulletin line 4"
expect_contains "$dir/VESKORAN.ERR" "Unable to locate ${dir^^}/NOLOG.LOG"
expect_contains "$dir/VESKORAN.ERR" "NetIndex not found in VESKORAN.CFG"
expect_contains "$dir/screen.txt" "Unable to locate"
expect_contains "$dir/screen.txt" "Program Terminated!"
finish
