# Helpers of the fault tests (sourced after lib.sh): boards whose files lie
# in separate directories, so one kind of file at a time can be put on a
# full, read-only or missing file system; runs of both programs; checks that
# nothing was lost; and the rows of the reliability table.

# A status generator board under DIR:
#   DIR/prog  the program (a link), VESKORAN.CFG, VESKORAN.ERR, GORVENT.ERR
#   DIR/log   CALLER.LOG, MAIL.$$$, the archives
#   DIR/gen   the bulletins
#   DIR/net   the networks bulletins
#   DIR/cwd   the working directory: NETWORKS.LUP, ORBNET.TOT
# DIR is drive C:, whose free space decides on archiving, so each of these
# directories can be full while the drive has room. The log holds March
# 1996 up to today, the 12th.
veskoran_board() {
  local dir=$1
  mkdir -p "$dir/prog" "$dir/log" "$dir/gen" "$dir/net" "$dir/cwd"
  ln -sf "$VESKORAN" "$dir/prog/veskoran"
  write_config "$dir" 'C:\LOG\CALLER.LOG' 'C:\GEN\BLT1' 'C:\GEN\BLT2' 'C:\GEN\BLT3' NETWORKS.LUP
  printf '%s\r\n' 'IMPORT:C:\NET\NETIMP' 'EXPORT:C:\NET\NETEXP' "Net" "ALPHA" \
    >"$dir/cwd/NETWORKS.LUP"
  march_log >"$dir/log/CALLER.LOG"
}

# write_config DIR LOG BLT1 BLT2 BLT3 [NETWORKS]: the ten-line configuration.
write_config() {
  printf 'Board\r\n\r\nOrbnet\r\n%s\r\n%s\r\n%s\r\n%s\r\nASCII\r\nBright\r\n%s\r\n' \
    "$2" "$3" "$4" "$5" "${6:-}" >"$1/prog/VESKORAN.CFG"
}

march_log() {
  printf '%s\r\n' \
    '03-11-96 (03:10) Beginning FIDO Message Export' \
    '      5 Msg(s)from area: ALPHA.' \
    '      2 Msg(s)from area: BETA.' \
    '03-11-96 (03:11) Ending FIDO Message Export' \
    '03-12-96 (03:12) Beginning FIDO mail import' \
    '      7 messages imported to area ALPHA.' \
    '03-12-96 (03:13) Ending message import'
}

# A board at its first run in March: the February log and the bulletins of
# February's last run, then March. MARCH and FEBRUARY add that many count
# lines to the month (a large log).
rollover_board() {
  local dir=$1 march=${2:-0} february=${3:-0}
  veskoran_board "$dir"
  {
    printf '%s\r\n' \
      '02-28-96 (03:10) Beginning FIDO Message Export' \
      '      4 Msg(s)from area: ALPHA.'
    count_lines "$february"
    printf '%s\r\n' \
      '02-28-96 (03:11) Ending FIDO Message Export' \
      '02-29-96 (03:12) Beginning FIDO mail import' \
      '      6 messages imported to area ALPHA.' \
      '02-29-96 (03:13) Ending message import'
  } >"$dir/log/CALLER.LOG"
  run_veskoran "$dir" "1996-02-29 23:00:00"
  [ "$status" = 0 ] || fail "February run: exit status $status"
  {
    march_log
    count_lines "$march"
  } >>"$dir/log/CALLER.LOG"
  rm -f "$dir/prog/VESKORAN.ERR"
}

# count_lines N: N export count lines of 300 conferences.
count_lines() {
  [ "$1" -gt 0 ] || return 0
  awk -v N="$1" 'BEGIN { for (i = 0; i < N; i++) printf "      %d Msg(s)from area: AREA%d.\r\n", i % 9, i % 300 }'
}

# run_veskoran DIR [WHEN]: runs in DIR/cwd; sets $status, screen in
# DIR/screen.txt. The program's PATH is $RUN_PATH when set.
run_veskoran() {
  local dir=$1 when=${2:-1996-03-12 19:45:00}
  status=0
  (cd "$dir/cwd" && DOS_DRIVE_C=$dir at "$when" env PATH="${RUN_PATH:-$PATH}" \
    "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) || status=$?
}

# A clean-up board: DIR/log/CALLER (the log, LOG.$$$), DIR/cwd (DRIMBLET.ERR).
# Today is 03-12-96; the log holds March up to today.
drimblet_board() {
  local dir=$1
  mkdir -p "$dir/log" "$dir/cwd"
  printf '%s\r\n' \
    '**************************************************************' \
    '03-10-96 (20:03) NODE 1 ONLINE' \
    '      Dialing 1:234/5' \
    '      CONNECT 14400' \
    '03-10-96 (20:05) Beginning FIDO Message Export' \
    '      12 Msg(s)from area: ALPHA.' \
    '      3 Msg(s)from area: BETA.' \
    '03-10-96 (20:06) Ending FIDO Message Export' \
    '03-11-96 (03:10) Beginning FIDO mail import' \
    '      7 messages imported to area ALPHA.' \
    '03-11-96 (03:12) Ending message import' \
    '      Carrier dropped' \
    '**************************************************************' \
    '03-12-96 (00:02) Beginning FIDO Message Export' \
    '      2 Msg(s)from area: BETA.' \
    '03-12-96 (00:03) Ending FIDO Message Export' >"$dir/log/CALLER"
}

# The clean-up's result for drimblet_board's log.
drimblet_result() {
  printf '%s\r\n' \
    '**************************************************************' \
    '03-10-96 (20:03) NODE 1 ONLINE' \
    '**************************************************************' \
    '03-11-96 (03:12) Beginning FIDO Message Export (Drimblet)' \
    '         12 Msg(s)from area: ALPHA.' \
    '         3 Msg(s)from area: BETA.' \
    '03-11-96 (03:12) Ending FIDO Message Export (Drimblet)' \
    '**************************************************************' \
    '03-11-96 (03:12) Beginning FIDO mail import (Drimblet)' \
    '      7 messages imported to area ALPHA.' \
    '      0 messages imported to area BETA.' \
    '03-11-96 (03:12) Ending message import (Drimblet)' \
    '**************************************************************' \
    '03-12-96 (00:02) Beginning FIDO Message Export' \
    '      2 Msg(s)from area: BETA.' \
    '03-12-96 (00:03) Ending FIDO Message Export'
}

# run_drimblet DIR [LOG] [WHEN]: runs in DIR/cwd; sets $status.
run_drimblet() {
  local dir=$1 log=${2:-$1/log/CALLER} when=${3:-1996-03-12 10:00:00}
  status=0
  (cd "$dir/cwd" && at "$when" "$DRIMBLET" "$log" >"$dir/screen.txt" 2>&1) || status=$?
}

# ---- File systems for the faults.

MOUNTS=()
unmount_all() {
  local m
  for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null; done
  rm -rf "${TEMP_DIRS[@]}"
}
trap unmount_all EXIT

# True when tmpfs file systems can be mounted here (root in a capable
# container); the tests that need them are skipped otherwise.
can_mount() {
  [ "$(id -u)" -eq 0 ] || return 1
  local probe
  probe=$(new_dir)
  mount -t tmpfs -o size=64k tmpfs "$probe" 2>/dev/null || return 1
  umount "$probe"
}

# on_tmpfs DIR BYTES: DIR (with what it holds) on a file system of BYTES.
on_tmpfs() {
  local dir=$1 size=$2 keep
  keep=$(new_dir)
  cp -a "$dir/." "$keep/"
  mount -t tmpfs -o "size=$size" tmpfs "$dir" || return 1
  MOUNTS+=("$dir")
  cp -a "$keep/." "$dir/"
}

# fill DIR [LEAVE]: fills DIR's file system, leaving about LEAVE bytes.
fill() {
  local dir=$1 leave=${2:-0} free
  free=$(df -B1 --output=avail "$dir" | tail -1)
  if [ "$free" -gt "$leave" ]; then
    head -c $((free - leave)) /dev/zero >"$dir/FILLER" 2>/dev/null || true
  fi
}

# unfill DIR: frees the space that fill took.
unfill() { rm -f "$1/FILLER"; }

read_only() { mount -o remount,ro "$1"; }
read_write() { mount -o remount,rw "$1"; }

# ---- Checks and rows.

# expect_status as lib.sh has it, and on a mismatch the end of the run's
# screen ($dir/screen.txt), to tell what happened.
eval "$(declare -f expect_status | sed '1s/^expect_status/lib_expect_status/')"
expect_status() {
  if [ "$1" != "$2" ] && [ -n "${dir:-}" ] && [ -f "$dir/screen.txt" ]; then
    echo "--- the screen of \"$3\":" >&2
    tail -n 15 "$dir/screen.txt" >&2
  fi
  lib_expect_status "$@"
}

# keep FILE...: remembers the files' contents, away from their file system.
KEPT=$(new_dir)
kept() { echo "$KEPT/${1//\//_}"; }
keep() {
  local f
  for f in "$@"; do
    rm -f "$(kept "$f")" "$(kept "$f").missing"
    if [ -e "$f" ]; then cp -p "$f" "$(kept "$f")"; else : >"$(kept "$f").missing"; fi
  done
}
# expect_kept FILE...: each file as it was (absent if it was absent).
expect_kept() {
  local f
  for f in "$@"; do
    if [ -e "$(kept "$f").missing" ]; then
      [ -e "$f" ] && fail "$f appeared"
    else
      cmp -s "$(kept "$f")" "$f" || fail "$f changed"
    fi
  done
}
# expect_grown FILE...: each file kept its old content and may have grown.
expect_grown() {
  local f size
  for f in "$@"; do
    [ -e "$(kept "$f").missing" ] && continue
    size=$(stat -c %s "$(kept "$f")")
    cmp -s -n "$size" "$(kept "$f")" "$f" || fail "$f lost what it held"
  done
}

# The program's own process: faketime starts it as its child.
# row FAULT OUTCOME STATUS: one row of the reliability table; what was lost
# is "nothing" when the checks of the row passed.
ROW_FAILURES=0
row() {
  local lost=nothing
  [ "$FAILURES" -gt "$ROW_FAILURES" ] && lost="CHECK FAILED"
  ROW_FAILURES=$FAILURES
  echo "ROW|$1|$2|$3|$lost"
}

# ---- Interrupting a run.

# start_veskoran DIR / start_drimblet DIR [LOG]: starts the program in the
# background (faketime runs it as its child); sets $runner.
start_veskoran() {
  local dir=$1
  (cd "$dir/cwd" && export DOS_DRIVE_C=$dir ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}" &&
    exec faketime "1996-03-12 19:45:00" "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) &
  runner=$!
}
start_drimblet() {
  local dir=$1 log=${2:-$1/log/CALLER}
  (cd "$dir/cwd" && export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}" &&
    exec faketime "1996-03-12 10:00:00" "$DRIMBLET" "$log" >"$dir/screen.txt" 2>&1) &
  runner=$!
}

# start_veskoran_group DIR: as start_veskoran, in a process group of its
# own ($runner is its leader), as a terminal's foreground job is.
start_veskoran_group() {
  local dir=$1
  (cd "$dir/cwd" && export DOS_DRIVE_C=$dir ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}" &&
    exec setsid faketime "1996-03-12 19:45:00" "$dir/prog/veskoran" VESKORAN.CFG \
      >"$dir/screen.txt" 2>&1) &
  runner=$!
}

# group_signal_after SIGNAL DELAY: sends SIGNAL to the whole process group
# of $runner (the program and the archiver it runs, as Ctrl-C at a terminal
# does) DELAY seconds after the program started; waits until the program
# has ended. Sets $status (of faketime) and $signalled.
group_signal_after() {
  local sig=$1 delay=$2 pid
  pid=$(program_of "$runner")
  sleep "$delay"
  signalled=false
  if still_running "$pid" && kill -"$sig" -- "-$runner" 2>/dev/null; then signalled=true; fi
  status=0
  wait "$runner" || status=$?
  while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
  forget_faketime "$runner"
}

# forget_faketime PID: faketime leaves its shared memory and semaphore
# behind when the program it runs dies of a signal; a later faketime that
# is given the same process number then fails ("sem_open: File exists").
forget_faketime() { rm -f "/dev/shm/faketime_shm_$1" "/dev/shm/sem.faketime_sem_$1"; }
# Those left by earlier runs whose faketime has ended.
sweep_faketime() {
  local f pid
  for f in /dev/shm/faketime_shm_*; do
    [ -e "$f" ] || continue
    pid=${f##*_}
    kill -0 "$pid" 2>/dev/null || forget_faketime "$pid"
  done
}

# still_running PID: PID is still the program of $runner.
still_running() { still_child "$runner" "$1"; }

# signal_after SIGNAL DELAY: sends SIGNAL to the program of $runner DELAY
# seconds after it started and waits for the end; sets $status and
# $signalled (false when the run had ended first).
signal_after() {
  local sig=$1 delay=$2 pid
  pid=$(program_of "$runner")
  sleep "$delay"
  signalled=false
  if still_running "$pid" && kill -"$sig" "$pid" 2>/dev/null; then signalled=true; fi
  status=0
  wait "$runner" || status=$?
  forget_faketime "$runner"
}

# rollover_sweep: the boards of a sweep over a rollover of February and
# March, 300,000 count lines each: $board (its log also in old.log), $ref
# (a copy run without a fault; its twice.tot is the totals file with the
# month's entry twice) and $took (that run's seconds).
rollover_sweep() {
  board=$(new_dir)
  rollover_board "$board" 300000 300000
  cp "$board/log/CALLER.LOG" "$board/old.log"
  ref=$(new_dir)
  cp -a "$board/." "$ref/"
  took=$(seconds run_veskoran "$ref")
  expect_status 0 "$status" "rollover without a fault"
  cmp -s "$board/old.log" "$ref/log/CALLER.LOG" && fail "the rollover changed nothing"
  {
    cat "$ref/cwd/ORBNET.TOT"
    tail -n 3 "$ref/cwd/ORBNET.TOT"
  } >"$ref/twice.tot"
}

# cleanup_sweep: the boards of a sweep over a clean-up of a large log of
# March: $board (its log also in old.log), $ref (a copy cleaned up without a
# fault), $ref2 (that copy cleaned up once more, as the run after a fault
# that came after the rewrite does) and $took (the first clean-up's seconds).
cleanup_sweep() {
  board=$(new_dir)
  drimblet_board "$board"
  awk -v DAYS=10 -v RUNS=3000 -f "$HERE/drimblet/big_log.awk" |
    sed 's/^01-\([0-9][0-9]\)-95/03-\1-96/; s/^01-16-95/03-12-96/' >"$board/log/CALLER"
  cp "$board/log/CALLER" "$board/old.log"
  ref=$(new_dir)
  cp -a "$board/." "$ref/"
  took=$(seconds run_drimblet "$ref")
  expect_status 0 "$status" "clean-up without a fault"
  cmp -s "$board/old.log" "$ref/log/CALLER" && fail "the clean-up changed nothing"
  ref2=$(new_dir)
  cp -a "$ref/." "$ref2/"
  run_drimblet "$ref2"
}

# interrupt_and_rerun PROGRAM HOW SIGNAL DELAY [CHECK]: one moment of a
# sweep over the run on $board (whose log before the run is $board/old.log;
# $ref holds an uninterrupted run, $ref2 for drimblet a second one on its
# result). A fresh copy in $dir is started with PROGRAM (veskoran or
# drimblet) and sent SIGNAL DELAY seconds later: HOW "program" signals the
# program, "job" (veskoran) its whole process group, as Ctrl-C at a terminal
# does. CHECK, a function, then looks at the interrupted run ($status).
# The log must be the old one (counted in $old) or the complete new one
# ($new). The program is run again: it must end normally and leave the log
# an uninterrupted run leaves, $ref's, or $ref2's after a clean-up whose log
# was new already. The caller checks the rest of $dir and removes it.
interrupt_and_rerun() {
  local program=$1 how=$2 sig=$3 delay=$4 check=${5:-:} log=log/CALLER.LOG want first what
  [ "$program" = drimblet ] && log=log/CALLER
  what="SIG$sig after ${delay}s"
  [ "$how" = job ] && what="SIG$sig to the job after ${delay}s"
  dir=$(new_dir)
  cp -a "$board/." "$dir/"
  if [ "$how" = job ]; then
    start_veskoran_group "$dir"
    group_signal_after "$sig" "$delay"
  else
    "start_$program" "$dir"
    signal_after "$sig" "$delay"
  fi
  "$check"
  want=$ref/$log
  if cmp -s "$board/old.log" "$dir/$log"; then
    old=$((old + 1))
  elif cmp -s "$ref/$log" "$dir/$log"; then
    new=$((new + 1))
    [ "$program" = drimblet ] && want=$ref2/$log
  else
    fail "$what: the log is neither the old one nor the new one"
  fi
  first=$status
  cp "$dir/screen.txt" "$dir/first-screen.txt"
  "run_$program" "$dir"
  if [ "$status" != 0 ]; then
    echo "after $what (exit $first), the next run ended with $status:" >&2
    tail -n 12 "$dir/first-screen.txt" "$dir/screen.txt" >&2
  fi
  expect_status 0 "$status" "the run after $what"
  expect_same "$want" "$dir/$log"
}

# seconds COMMAND...: how long the command takes, in seconds (decimal).
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

# delays TOTAL N: N moments spread over 0 to 1.1 TOTAL seconds.
delays() {
  awk -v t="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%.4f\n", t * 1.1 * i / (n - 1) }'
}
