# Another file renamed over the caller log while a run works on it (the
# sysop putting a log back, the board starting a new one): the run's own
# rename would throw that file away. Each program is held still (SIGSTOP)
# once its work file is there, the file is swapped in, and the run goes on:
# the swapped-in file must stay byte for byte, the work file must go, and
# the run must say so. A run that ended before it could be held (a very
# fast machine) is tried again on a larger log.
source ./lib.sh "$@"
source ./faults/board.sh

# swap_during DIR PROGRAM WORK LOG: runs PROGRAM on the board in DIR and,
# while WORK (its work file) is there, renames DIR/swap over LOG; sets
# $status. False when the run could not be held before it ended.
swap_during() {
  local dir=$1 program=$2 work=$3 log=$4 pid="" held=1
  if [ "$program" = veskoran ]; then start_veskoran "$dir"; else start_drimblet "$dir"; fi
  for _ in $(seq 30000); do
    [ -e "$work" ] && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.001
  done
  pid=$(child_of "$runner")
  if [ -e "$work" ] && still_child "$runner" "$pid" && kill -STOP "$pid" 2>/dev/null; then
    # Held still with its work file there: the rename over the log is to come.
    if [ -e "$work" ]; then
      mv "$dir/swap" "$log"
      held=0
    fi
    kill -CONT "$pid"
  fi
  status=0
  wait "$runner" || status=$?
  return $held
}

# No work file of either program left beside the log.
expect_no_work_files() {
  local left
  left=$(find "$1" -maxdepth 1 \( -name 'LOG.$$$' -o -name 'MAIL.$$$' -o -name '.CALLER*.new' \) | head -1)
  [ -z "$left" ] || fail "work file left behind: $left"
}

swapped_in() { printf '03-12-96 (19:50) NODE 1 the sysop'"'"'s new log\r\n03-12-96 (19:51) still being wri'; }

# --- veskoran: the rollover of a large log.
held=false
for size in 200000 800000 3200000; do
  dir=$(new_dir)
  rollover_board "$dir" "$size" "$size"
  keep "$dir/cwd/ORBNET.TOT"
  swapped_in >"$dir/swap"
  if swap_during "$dir" veskoran "$dir/log/MAIL.\$\$\$" "$dir/log/CALLER.LOG"; then
    held=true
    break
  fi
done
$held || fail "veskoran: the rollover could not be held before it ended"
expect_status 0 "$status" "veskoran, the log swapped during a rollover"
swapped_in >"$dir/want"
expect_same "$dir/want" "$dir/log/CALLER.LOG"
expect_no_work_files "$dir/log"
expect_kept "$dir/cwd/ORBNET.TOT"
expect_contains "$dir/prog/VESKORAN.ERR" "Log not replaced: another file took its place during the run"
expect_contains "$dir/screen.txt" "veskoran: the caller log \"$dir/log/CALLER.LOG\" was not replaced: another file was put at its name while the run read it"
row "another file renamed over the caller log during a rollover" "that file kept byte for byte, MAIL.\$\$\$ removed, no totals entry; record \"Log not replaced: another file took its place during the run\"; the next run archives the month from that file" 0

# --- drimblet: the clean-up of a large log.
held=false
for runs in 3000 12000 48000; do
  dir=$(new_dir)
  drimblet_board "$dir"
  awk -v DAYS=10 -v RUNS="$runs" -f "$HERE/drimblet/big_log.awk" |
    sed 's/^01-\([0-9][0-9]\)-95/03-\1-96/; s/^01-16-95/03-12-96/' >"$dir/log/CALLER"
  swapped_in >"$dir/swap"
  if swap_during "$dir" drimblet "$dir/log/LOG.\$\$\$" "$dir/log/CALLER"; then
    held=true
    break
  fi
done
$held || fail "drimblet: the clean-up could not be held before it ended"
expect_status 1 "$status" "drimblet, the log swapped during a clean-up"
swapped_in >"$dir/want"
expect_same "$dir/want" "$dir/log/CALLER"
expect_no_work_files "$dir/log"
expect_contains "$dir/cwd/DRIMBLET.ERR" "Log not replaced: another file took its place during the run"
expect_contains "$dir/screen.txt" "drimblet: the caller log \"$dir/log/CALLER\" was not cleaned: another file was put at its name during the run"
row "another file renamed over the caller log during a clean-up" "that file kept byte for byte, LOG.\$\$\$ removed; \"Log not replaced: another file took its place during the run\", Program Terminated!" 1

finish
