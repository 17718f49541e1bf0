# Ctrl-Break (SIGINT) during the first pass over a large log: exit status
# 255, the words on the screen and in DRIMBLET.ERR, the log untouched.
source ./lib.sh "$@"
# faketime is called directly here, to reach the program's own process; a
# sanitizer build must accept its preloaded library, as in lib.sh.
export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}"


dir=$(new_dir)
awk -v DAYS=15 -v RUNS=10000 -f "$HERE/drimblet/big_log.awk" >"$dir/CALLER"
cp "$dir/CALLER" "$dir/before"
(cd "$dir" && exec faketime "1995-01-16 10:00:00" "$DRIMBLET" CALLER >screen.txt 2>&1) &
runner=$!
# LOG.$$$ is created just before the first pass begins.
for _ in $(seq 2000); do
  [ -e "$dir/LOG.\$\$\$" ] && break
  sleep 0.005
done
pid=$(child_of "$runner")
[ -n "$pid" ] && kill -INT $pid
status=0
wait "$runner" || status=$?
expect_status 255 "$status" "break"
expect_contains "$dir/screen.txt" "Abnormal Exit"
expect_contains "$dir/screen.txt" "User Termination"
expect_contains "$dir/DRIMBLET.ERR" "Termination Error: 01-16-95 - 10:00a"
expect_contains "$dir/DRIMBLET.ERR" "User Termination"
expect_same "$dir/before" "$dir/CALLER"

finish
