# One run at a time per caller log: a run that finds another run of either
# program working on the same log (its directory locked) waits a few
# seconds, then stops with exit status 75 and the message, having written
# nothing; the run that holds the lock ends as if it had been alone.
source ./lib.sh "$@"
source ./faults/board.sh

# snapshot DIR: every file under DIR but the screens, with its checksum.
snapshot() { (cd "$1" && find . -type f ! -name 'screen*' -print0 | sort -z | xargs -0 -r md5sum); }

# second_run PROGRAM DIR: runs veskoran or drimblet on DIR's board in the
# foreground, its screen in DIR/screen2.txt; sets $status and $seconds.
second_run() {
  local program=$1 dir=$2 start
  start=$(date +%s)
  status=0
  if [ "$program" = veskoran ]; then
    (cd "$dir/cwd" && DOS_DRIVE_C=$dir at "1996-03-12 19:45:00" "$dir/prog/veskoran" VESKORAN.CFG \
      >"$dir/screen2.txt" 2>&1) || status=$?
  else
    (cd "$dir/cwd" && at "1996-03-12 10:00:00" "$DRIMBLET" "$dir/log/CALLER.LOG" \
      >"$dir/screen2.txt" 2>&1) || status=$?
  fi
  seconds=$(($(date +%s) - start))
}

# expect_refused PROGRAM DIR: the second run's outcome.
expect_refused() {
  local program=$1 dir=$2
  expect_status 75 "$status" "$program beside another run"
  expect_contains "$dir/screen2.txt" "Another run is working on"
  expect_contains "$dir/screen2.txt" "Nothing done, try again later!"
  expect_contains "$dir/screen2.txt" "$program: another run is working on the caller log: \"$dir/log\""
  [ "$seconds" -ge 4 ] && [ "$seconds" -le 15 ] || fail "$program waited $seconds s, not about 5"
}

# A board whose caller log takes a while to read: March with 400,000
# count lines (veskoran), or its old days with 400,000 mailer lines
# (drimblet). Both programs take the log as C:\LOG\CALLER.LOG.
board() {
  local dir=$1
  veskoran_board "$dir"
  {
    printf '%s\r\n' '03-10-96 (20:03) NODE 1 ONLINE'
    yes $'      CONNECT 14400\r' | head -n 400000
    count_lines 400000
    march_log
  } >"$dir/log/CALLER.LOG"
}

# wait_for_lock DIR: until someone holds the lock on DIR.
wait_for_lock() {
  local i
  for i in $(seq 4000); do
    flock -n "$1" true || return 0
    sleep 0.002
  done
  return 1
}

# --- An outside holder: `flock DIRECTORY command` takes the same lock.
for program in veskoran drimblet; do
  dir=$(new_dir)
  board "$dir"
  before=$(new_dir)/before
  snapshot "$dir" >"$before"
  flock "$dir/log" sleep 8 &
  holder=$!
  wait_for_lock "$dir/log" || fail "the outside lock was not taken"
  second_run "$program" "$dir"
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
  expect_refused "$program" "$dir"
  diff "$before" <(snapshot "$dir") >/dev/null || fail "$program beside flock(1): files written"
  [ -e "$dir/cwd/DRIMBLET.ERR" ] && fail "$program beside flock(1): a record in DRIMBLET.ERR"
done
row "the caller log's directory locked by \`flock DIR command\` while veskoran or drimblet starts" "waits 5 s, then \"Another run is working on\" the log, \"Nothing done, try again later!\"; no file written, no record" 75

# --- Two runs at once. The first is held still (SIGSTOP) once it has the
# lock, the second started beside it; then the first goes on.
for pair in "veskoran veskoran" "veskoran drimblet" "drimblet veskoran" "drimblet drimblet"; do
  read -r first second <<<"$pair"
  ref=$(new_dir)
  board "$ref"
  dir=$(new_dir)
  cp -a "$ref/." "$dir/"
  if [ "$first" = veskoran ]; then run_veskoran "$ref"; else run_drimblet "$ref" "$ref/log/CALLER.LOG"; fi
  [ "$status" = 0 ] || fail "$first alone: exit status $status"

  if [ "$first" = veskoran ]; then start_veskoran "$dir"; else start_drimblet "$dir" "$dir/log/CALLER.LOG"; fi
  pid=""
  if wait_for_lock "$dir/log"; then
    pid=$(child_of "$runner")
    kill -STOP "$pid" 2>/dev/null || fail "$first $second: the first run ended too soon"
  else
    fail "$first $second: the first run took no lock"
  fi
  before=$(new_dir)/before
  snapshot "$dir" >"$before"
  second_run "$second" "$dir"
  expect_refused "$second" "$dir"
  diff "$before" <(snapshot "$dir") >/dev/null || fail "$first $second: the second run wrote files"
  [ -n "$pid" ] && kill -CONT "$pid" 2>/dev/null
  status=0
  wait "$runner" || status=$?
  expect_status 0 "$status" "$first beside $second"
  # The first run's files are those of a run alone.
  for f in log/CALLER.LOG gen/BLT1 gen/BLT2 gen/BLT3 net/NETEXP net/NETIMP; do
    if [ -e "$ref/$f" ]; then expect_same "$ref/$f" "$dir/$f"; fi
  done
  # (drimblet shows the log's path, which names the board's directory.)
  sed -i "s|${ref^^}|BOARD|" "$ref/screen.txt"
  sed -i "s|${dir^^}|BOARD|" "$dir/screen.txt"
  expect_same "$ref/screen.txt" "$dir/screen.txt"
done
row "two runs at once on one caller log (veskoran or drimblet first, either second; the first held still by SIGSTOP while the second starts)" "the second waits 5 s and stops with \"Another run is working on\" the log, nothing written; the first, let go, ends as a run alone" 75

finish
