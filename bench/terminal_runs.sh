#!/usr/bin/env bash
# Run by bench/run.sh inside a tmux pane, so that stdout is a terminal:
# RUNS runs of each program on two boards, with stdout the pane and with
# stdout a file, appending "NAME NANOSECONDS" lines to TIMES and "done" at
# the end.
#   terminal_runs.sh TIMES RUNS CLOCK BIG_BOARD BIG_LOG TINY_BOARD TINY_LOG
set -u
times=$1 runs=$2 clock=$3
declare -A board=([big]=$4 [tiny]=$6) log=([big]=$5 [tiny]=$7)

one() { # NAME BOARD LOG PROGRAM tty|file
  local command="$clock ./veskoran VESKORAN.CFG"
  [ "$4" = drimblet ] && command="$clock eatmydata ./drimblet work.log"
  cp "$3" "$2/work.log"
  sync
  cd "$2" || exit 1
  local start end
  start=$(date +%s%N)
  if [ "$5" = tty ]; then
    eval "$command"
  else
    eval "$command" >screen.out
  fi
  end=$(date +%s%N)
  echo "$1 $((end - start))" >>"$times"
}

for _ in $(seq "$runs"); do
  for size in big tiny; do
    for program in veskoran drimblet; do
      for mode in tty file; do
        one "$program-$mode-$size" "${board[$size]}" "${log[$size]}" "$program" "$mode"
      done
    done
  done
done
echo done >>"$times"
