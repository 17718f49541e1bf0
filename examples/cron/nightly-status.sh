#!/bin/sh
# The board's status job, run by cron (or by the mailer's after-mail event)
# once the mail run has ended. The status generator comes first: it writes the
# bulletins and, at the first mail of a new month, archives the old month and
# shortens the log. The clean-up then finds a log of one month; it would leave
# a log spanning two months alone ("Log Rollover required").
#
# Cron mails whatever the job prints: here the final screen of each program
# as plain text and any new records of the error files. With QUIET=1 the job
# prints only when something needs the sysop. With CLEANUP=0 it makes the
# bulletins only (the run just before midnight, which is there for the
# bulletins alone).
#
# The installed programs run with -C "$BOARD": as if started in the board's
# directory, which holds the configuration, the caller log, the networks
# list, the totals file and the error files. No link to them is needed there.
BOARD=${BOARD:-/srv/bbs/c/PCB}
export DOS_DRIVE_C="${DOS_DRIVE_C:-/srv/bbs/c}"
QUIET=${QUIET:-0}
CLEANUP=${CLEANUP:-1}
[ -d "$BOARD" ] || { echo "no board directory $BOARD"; exit 1; }

# Never two of these jobs at once: both programs replace the caller log.
exec 9>"$BOARD/STATUS.LCK"
if ! flock -n 9; then
  echo "status job still running from before; this run skipped"
  exit 0
fi

report=$(mktemp) || exit 1
trap 'rm -f "$report"' EXIT
trouble=0
lines() { cat "$BOARD/$1" 2>/dev/null | wc -l; }
err_v=$(lines VESKORAN.ERR)
err_g=$(lines GORVENT.ERR)
err_d=$(lines DRIMBLET.ERR)

veskoran -C "$BOARD" VESKORAN.CFG >>"$report" 2>&1
veskoran=$?
echo "veskoran: exit status $veskoran" >>"$report"
if [ "$CLEANUP" = 0 ]; then
  : # the bulletins only
elif [ "$veskoran" -eq 0 ]; then
  drimblet -C "$BOARD" CALLER.LOG >>"$report" 2>&1
  drimblet=$?
  echo "drimblet: exit status $drimblet" >>"$report"
  [ "$drimblet" -eq 0 ] || trouble=1
  # A month the status generator could not roll over (see VESKORAN.ERR).
  grep -q "Log Rollover required" "$report" && trouble=1
else
  # 1: a stop (configuration, missing log); 2-103: a file failure;
  # 215: a count beyond 32 bits; 255: killed. The log is whole either way;
  # the clean-up can wait for a good run.
  echo "drimblet: not run" >>"$report"
  trouble=1
fi

# New records in the error files (veskoran's run can end with 0 and still
# have recorded a problem: no networks list, no archive, low disk space).
for file in VESKORAN.ERR:$err_v GORVENT.ERR:$err_g DRIMBLET.ERR:$err_d; do
  name=${file%%:*}
  before=${file#*:}
  if [ "$(lines "$name")" -gt "$before" ]; then
    echo "New in $name:" >>"$report"
    tail -n +"$((before + 1))" "$BOARD/$name" | tr -d '\r' >>"$report"
    trouble=1
  fi
done

if [ "$QUIET" != 1 ] || [ "$trouble" -ne 0 ]; then
  cat "$report"
fi
[ "$veskoran" -eq 0 ] || exit "$veskoran"
exit "${drimblet:-0}"
