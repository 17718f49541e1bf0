# Both programs on a log of more than 4 MiB under the limits of a small or
# crowded machine: no thread may start beside the program (`ulimit -u`, as
# an ordinary user: root is not held to it), and little address space
# (`ulimit -v 30000`). Each run completes with the files of a run without
# limits, or ends through its exit handler with its documented status and
# a record; it never aborts, and no temporary file is left behind.
source ./lib.sh "$@"

base=$(new_dir)
sed '/^01-16-95/,$d' golden/cleanup.log >"$base/old.log"
for _ in $(seq 130); do cat "$base/old.log"; done >"$base/CALLER.LOG"
sed -n '/^01-16-95/,$p' golden/cleanup.log >>"$base/CALLER.LOG"
[ "$(stat -c %s "$base/CALLER.LOG")" -gt $((4 << 20)) ] || fail "the log is not larger than 4 MiB"
printf 'Limits Board\r\n\r\nRime\r\nCALLER.LOG\r\nGEN\\BLT1\r\nGEN\\BLT2\r\nGEN\\BLT3\r\nANSI\r\nBright\r\nNETWORKS.LUP\r\n' \
  >"$base/VESKORAN.CFG"
cp golden/NETWORKS.LUP "$base/NETWORKS.LUP"
mkdir -p "$base/GEN"

# board NAME: a copy of the board with both programs, writable by anyone.
board() {
  local dir
  dir=$(new_dir)
  cp -r "$base/." "$dir/"
  cp "$VESKORAN" "$dir/veskoran"
  cp "$DRIMBLET" "$dir/drimblet"
  chmod -R a+rwX "$dir"
  # The board's files are nobody's, who runs the programs under -u: a
  # replaced file keeps its owner, which another user could not give it.
  [ "$(id -u)" != 0 ] || chown -R 65534:65534 "$dir"
  echo "$dir"
}

# The clock is fixed through faketime's library itself: its command starts
# the program as a child, which a process limit may not allow.
FAKETIME_LIB=$(find /usr/lib -name libfaketime.so.1 2>/dev/null | head -1)

# run DIR LIMITS: both programs in DIR, each started by a shell that sets
# LIMITS and then becomes the program (a sanitizer build without its leak
# check, which needs a thread of its own). With -u, as nobody, limited to the
# tasks nobody runs now and the program itself: no thread can start.
run() {
  local dir=$1 limits=$2 as=() program
  case "$limits" in
    *-u*)
      as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
      limits="-u $(($(ps -L -u nobody --no-headers | wc -l) + 1))"
      ;;
  esac
  for program in "veskoran VESKORAN.CFG" "drimblet CALLER.LOG"; do
    local name=${program%% *}
    (cd "$dir" && "${as[@]}" env ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
      LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@1995-01-16 12:00:00" \
      bash -c "ulimit $limits && exec ./$program" >"$dir/$name.screen" 2>"$dir/$name.err")
    echo $? >"$dir/$name.status"
  done
}

plain=$(board)
run "$plain" "-c 0"
expect_status 0 "$(cat "$plain/veskoran.status")" "veskoran without limits"
expect_status 0 "$(cat "$plain/drimblet.status")" "drimblet without limits"

# check DIR WHAT: the runs in DIR ended as a run without limits, or through
# the exit handler.
check() {
  local dir=$1 what=$2
  expect_status 0 "$(cat "$dir/veskoran.status")" "veskoran $what"
  [ "$(ls "$plain/GEN")" = "$(ls "$dir/GEN")" ] || fail "veskoran $what: other bulletins"
  for file in "$plain"/GEN/*; do expect_same "$file" "$dir/GEN/${file##*/}"; done
  local status
  status=$(cat "$dir/drimblet.status")
  case "$status" in
    0)
      expect_same "$plain/CALLER.LOG" "$dir/CALLER.LOG"
      expect_same "$plain/drimblet.screen" "$dir/drimblet.screen"
      ;;
    203)
      expect_contains "$dir/drimblet.screen" "Abnormal Exit"
      expect_contains "$dir/DRIMBLET.ERR" "203"
      expect_same "$base/CALLER.LOG" "$dir/CALLER.LOG"
      ;;
    *) fail "drimblet $what: exit status $status: $(head -3 "$dir/drimblet.err")" ;;
  esac
  [ ! -e "$dir/LOG.\$\$\$" ] || fail "drimblet $what left LOG.\$\$\$"
}

if [ "$(id -u)" = 0 ]; then
  dir=$(board)
  run "$dir" "-u 1"
  check "$dir" "with no thread to spare"
else
  echo "not root: the thread limit is not tried"
fi

# A build with AddressSanitizer needs far more address space than any
# program of its own: there the address-space limit cannot be tried.
probe=$(board)
(cd "$probe" && ulimit -v 30000 && ./drimblet >/dev/null 2>probe.err)
if grep -q Sanitizer "$probe/probe.err"; then
  echo "a sanitizer build: the address-space limit is not tried"
else
  dir=$(board)
  run "$dir" "-v 30000"
  check "$dir" "in 30,000 KiB of address space"
fi
finish
