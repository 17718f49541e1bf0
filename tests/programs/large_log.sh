# A log of about 10 MB, which the scans take in large blocks of marked
# lines: every file they leave, and their screens, must be those of the
# plain line-by-line scan. The log is the golden clean-up log's old part 300
# times over, then its last day; the expected files' SHA-256 sums below were
# recorded from the plain scan (the screens since without the empty lines
# before and after the text).
#   RECORD=1 bash large_log.sh VESKORAN DRIMBLET   prints the sums anew
source ./lib.sh "$@"

dir=$(new_dir)
mkdir -p "$dir/PCB/GEN"
cp "$VESKORAN" "$dir/PCB/veskoran"
cp "$DRIMBLET" "$dir/PCB/drimblet"
old=$(new_dir)/old.log
sed '/^01-16-95/,$d' golden/cleanup.log >"$old"
for _ in $(seq 300); do cat "$old"; done >"$dir/PCB/CALLER.LOG"
sed -n '/^01-16-95/,$p' golden/cleanup.log >>"$dir/PCB/CALLER.LOG"
printf 'Large Log Board\r\n\r\nRime\r\nC:\\PCB\\CALLER.LOG\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\GEN\\BLT2\r\nC:\\PCB\\GEN\\BLT3\r\nASCII2\r\nBright\r\nNETWORKS.LUP\r\n' \
  >"$dir/PCB/VESKORAN.CFG"
cp golden/NETWORKS.LUP "$dir/PCB/NETWORKS.LUP"

cd "$dir/PCB" || exit 1
status=0
DOS_DRIVE_C="$dir" at "1995-01-16 12:00:00" ./veskoran VESKORAN.CFG >veskoran.screen || status=$?
echo "$status" >veskoran.status
status=0
DOS_DRIVE_C="$dir" at "1995-01-16 12:00:00" ./drimblet CALLER.LOG >drimblet.screen || status=$?
echo "$status" >drimblet.status
sums=$(sha256sum GEN/* CALLER.LOG veskoran.screen veskoran.status drimblet.screen drimblet.status)

if [ "${RECORD:-}" = 1 ]; then
  echo "$sums"
  exit 0
fi
expected='1209f823f1174228523ff8bb9232b29ab3e1f5695c149572432d5c81bc374d84  GEN/BLT1
9e498be4b95140663b86a41a16078eb509fddac5dfdcb33d596ce4b0c4668873  GEN/BLT2
86078e704ced45fddd2b67a2350d209c4042e52804034cd691e7c702cab79546  GEN/BLT3
23cde8c1875ee5cc9bc4b3c68149542606db5814576265e5d918b83126e78733  GEN/HOBEXP
d8a9f6b8fe863c0949f60b47cd06bc03105b6cb6513d914b48ffb013900ffa23  GEN/HOBIMP
39b78b7f3634358838ed73b8a6b5d02c7f09333f801135a5a943062566bdd8f3  GEN/RIMEEXP
0ed47a9db6817b8a23fc7ae7e3da4aa6536374eb69c4917490f34a79596061f3  GEN/RIMEIMP
a65bd7c128ab0d7705fb15c9aec16c02bb179b2692efd83dc3718da3d6a12fb3  CALLER.LOG
c377b00935ab182f6f0f991c6194e5a6517c4506fd70728892beeb68775a95b1  veskoran.screen
9a271f2a916b0b6ee6cecb2426f0b3206ef074578be55d9bc94f6f3fe3ab86aa  veskoran.status
acb938d566019b93027ed402e2b76c3e8a87ab04e2d1750abaea512ac6ef6f21  drimblet.screen
9a271f2a916b0b6ee6cecb2426f0b3206ef074578be55d9bc94f6f3fe3ab86aa  drimblet.status'
if [ "$sums" != "$expected" ]; then
  fail "the outputs of the large log differ"
  diff <(echo "$expected") <(echo "$sums") >&2
fi
exit $((FAILURES > 0))
