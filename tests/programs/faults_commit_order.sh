# The order a rollover commits in: the archive, then the totals file, then
# the log. A totals file or a log that cannot be put in place leaves the
# log with the month, says why (a record and a line on standard error) and
# lets the run go on; the day's archive gets the log once however often it
# is tried; the totals get one entry per month, with the figures of an
# undisturbed month, whatever their line ends; and what a killed run left
# is removed by the next one.
source ./lib.sh "$@"
source ./faults/board.sh

members() { unzip -Z1 "$1" | tr '\n' ' '; }

# expect_month_kept DIR: every line of DIR/old.log is in the log or in a
# log of the day's archive.
expect_month_kept() {
  local dir=$1
  {
    cat "$dir/log/CALLER.LOG"
    [ -e "$dir/log/MV031296.ZIP" ] && unzip -p "$dir/log/MV031296.ZIP" 'CALLER*.LOG'
  } >"$dir/kept.lines"
  awk 'NR == FNR { have[$0] = 1; next } !($0 in have) { lost++ } END { exit lost > 0 }' \
    "$dir/kept.lines" "$dir/old.log" || fail "$dir: a line of the old month is lost"
}

# The board before the rollover; its totals file holds January already.
january() {
  printf 'header\r\nExport: Total Messages 01-02-96 through 01-31-96 in 1 conferences: 3\r\nImport: -\r\n\r\n'
}
base=$(new_dir)
rollover_board "$base"
january >"$base/cwd/ORBNET.TOT"
cp "$base/log/CALLER.LOG" "$base/old.log"
ref=$(new_dir)
cp -a "$base/." "$ref/"
run_veskoran "$ref"
expect_status 0 "$status" "the undisturbed rollover"
[ "$(grep -c '^Export: ' "$ref/cwd/ORBNET.TOT")" = 2 ] || fail "the undisturbed rollover: not one entry"

# The bulletins of a run whose log keeps the old month (both months
# counted), from a refusal known of old: a log with a second hard link.
kept=$(new_dir)
cp -a "$base/." "$kept/"
ln "$kept/log/CALLER.LOG" "$kept/CALLER.LINK"
run_veskoran "$kept"
expect_status 0 "$status" "a log with two links"

# --- A totals file that cannot be put in place: the log as it was.
if [ "$(id -u)" -eq 0 ]; then
  id bbs >/dev/null 2>&1 || useradd --system --user-group --no-create-home bbs || true
fi
as_user=()
for fault in hard-link other-owner append-only immutable; do
  dir=$(new_dir)
  cp -a "$base/." "$dir/"
  as_user=()
  undo=:
  case $fault in
    hard-link)
      ln "$dir/cwd/ORBNET.TOT" "$dir/ORBNET.LINK"
      record="Totals not updated: its other hard links would keep the old entries"
      undo="rm $dir/ORBNET.LINK" ;;
    other-owner)
      if [ "$(id -u)" -ne 0 ] || ! id bbs >/dev/null 2>&1; then
        echo "skipped: a totals file of another owner needs root and the user bbs"
        continue
      fi
      # Run by nobody, who may write every directory; the totals are bbs's.
      chmod -R a+rwX "$dir"
      chown -R "nobody:$(id -gn nobody)" "$dir"
      chown bbs:bbs "$dir/cwd/ORBNET.TOT"
      chmod 0666 "$dir/cwd/ORBNET.TOT"
      as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
      record="Totals not updated: owner bbs:bbs cannot be kept; run as that user"
      undo="chown nobody $dir/cwd/ORBNET.TOT" ;;
    append-only | immutable)
      flag=+a
      [ "$fault" = immutable ] && flag=+i
      if ! chattr "$flag" "$dir/cwd/ORBNET.TOT" 2>/dev/null; then
        echo "skipped: the file system refuses chattr $flag"
        continue
      fi
      record="Totals not updated: Operation not permitted"
      undo="chattr -${flag#+} $dir/cwd/ORBNET.TOT" ;;
  esac
  keep "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
  status=0
  (cd "$dir/cwd" && DOS_DRIVE_C=$dir "${as_user[@]}" env ASAN_OPTIONS="verify_asan_link_order=0" \
    faketime "1996-03-12 19:45:00" "$dir/prog/veskoran" VESKORAN.CFG >"$dir/screen.txt" 2>&1) ||
    status=$?
  expect_status 0 "$status" "totals $fault"
  expect_kept "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
  expect_contains "$dir/prog/VESKORAN.ERR" "$record"
  expect_contains "$dir/screen.txt" "the caller log keeps the month for the next run"
  expect_same "$kept/gen/BLT1" "$dir/gen/BLT1"
  expect_month_kept "$dir"
  [ -e "$dir/log/MAIL.\$\$\$" ] && fail "totals $fault: MAIL.\$\$\$ left"
  ls -a "$dir/cwd" | grep -q '\.new$' && fail "totals $fault: a work file left"
  # Mended, the next run completes the rollover with the undisturbed entry.
  $undo
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after totals $fault"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  expect_month_kept "$dir"
  [ "$(unzip -Z1 "$dir/log/MV031296.ZIP" | grep -c '^CALLER')" = 1 ] ||
    fail "totals $fault: the log archived twice: $(members "$dir/log/MV031296.ZIP")"
done
row "a totals file with a second hard link, of another owner (run as nobody, the file bbs's), append-only or immutable (chattr +a, +i) at a rollover" "the log not replaced, the totals as they were; a record (\"Totals not updated: its other hard links ...\", \"... owner bbs:bbs cannot be kept ...\", \"... Operation not permitted\") and a line on standard error; the run goes on (bulletins of both months); mended, the next run enters the month once, as undisturbed, and archives no second log" 0

# --- A log that can never be replaced (chattr +i): refused before the
# totals, with its own reason; the run goes on; the day's archive gets it
# once however many runs try.
dir=$(new_dir)
cp -a "$base/." "$dir/"
if chattr +i "$dir/log/CALLER.LOG" 2>/dev/null; then
  keep "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
  for night in 1 2 3; do
    run_veskoran "$dir"
    expect_status 0 "$status" "an immutable log, run $night"
    expect_kept "$dir/log/CALLER.LOG" "$dir/cwd/ORBNET.TOT"
    expect_contains "$dir/prog/VESKORAN.ERR" "Log not replaced: Operation not permitted"
    expect_contains "$dir/screen.txt" "was not replaced: Operation not permitted"
    expect_same "$kept/gen/BLT1" "$dir/gen/BLT1"
    expect_same "$kept/gen/BLT2" "$dir/gen/BLT2"
    [ "$(unzip -Z1 "$dir/log/MV031296.ZIP" | grep -c '^CALLER')" = 1 ] ||
      fail "an immutable log, run $night: archived again: $(members "$dir/log/MV031296.ZIP")"
    expect_month_kept "$dir"
  done
  chattr -i "$dir/log/CALLER.LOG"
  run_veskoran "$dir"
  expect_status 0 "$status" "the run after the log is mended"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
  expect_same "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT"
  expect_month_kept "$dir"
  row "a caller log that cannot be replaced (chattr +i), three runs in a day, then mended" "each run: \"Log not replaced: Operation not permitted\" recorded and on standard error, before the totals; the log keeps the month and the run writes its bulletins (both months), exit 0; the day's archive holds the log once; mended, one entry as undisturbed" 0
else
  echo "skipped: the file system refuses chattr +i"
fi

# --- The totals file's own line ends: the month it holds is found.
for ends in crlf lf cr; do
  dir=$(new_dir)
  cp -a "$base/." "$dir/"
  case $ends in
    crlf) cp "$ref/cwd/ORBNET.TOT" "$dir/cwd/ORBNET.TOT" ;;
    lf) tr -d '\r' <"$ref/cwd/ORBNET.TOT" >"$dir/cwd/ORBNET.TOT" ;;
    cr) tr -d '\r' <"$ref/cwd/ORBNET.TOT" | tr '\n' '\r' >"$dir/cwd/ORBNET.TOT" ;;
  esac
  keep "$dir/cwd/ORBNET.TOT"
  run_veskoran "$dir"
  expect_status 0 "$status" "totals with $ends line ends"
  expect_kept "$dir/cwd/ORBNET.TOT"
  expect_same "$ref/log/CALLER.LOG" "$dir/log/CALLER.LOG"
done
row "a totals file holding the month already, its lines ended by CR LF, LF or CR alone" "the month found: no second entry, the file byte for byte as it was; the log shortened" 0

# --- Work files a killed run left: the next run removes those of its own
# kinds whose run is gone, and nothing else.
dead=$(sh -c 'echo $$')
dir=$(new_dir)
veskoran_board "$dir"
run_veskoran "$dir"
january >"$dir/cwd/ORBNET.TOT"
stale=("$dir/cwd/.ORBNET.TOT.$dead-1.new" "$dir/gen/.BLT1.$dead-2.new" "$dir/gen/.BLT3.$dead-7.new"
  "$dir/log/.CALLER.LOG.$dead-1.new" "$dir/log/MV031196.ZIP.a1B2c3" "$dir/log/MV031296.ZIP.Zz9Yy8")
others=("$dir/cwd/.ORBNET.TOT.$$-1.new" "$dir/cwd/.ORBNET.TOT.bak" "$dir/cwd/.OTHER.TOT.$dead-1.new"
  "$dir/log/MV031296.ZIP.old" "$dir/log/MV031296.ZIP" "$dir/gen/.BLT1.$dead.new" "$dir/gen/notes")
for f in "${stale[@]}" "${others[@]}"; do echo left >"$f"; done
run_veskoran "$dir"
expect_status 0 "$status" "a run after a killed one"
for f in "${stale[@]}"; do [ -e "$f" ] && fail "left behind: $f"; done
for f in "${others[@]}"; do [ -e "$f" ] || fail "removed, though not a dead run's: $f"; done
# The clean-up's log a link to another directory, where its work file goes.
drimblet_board "$dir"
mkdir -p "$dir/board"
mv "$dir/log/CALLER" "$dir/board/CALLER"
ln -s ../board/CALLER "$dir/log/CALLER"
echo left >"$dir/board/.CALLER.$dead-1.new"
echo left >"$dir/board/.CALLER.$$-1.new"
run_drimblet "$dir"
expect_status 0 "$status" "a clean-up after a killed one"
[ -e "$dir/board/.CALLER.$dead-1.new" ] && fail "drimblet left a dead run's work file"
[ -e "$dir/board/.CALLER.$$-1.new" ] || fail "drimblet removed a live run's work file"
row "work files of a killed run (.ORBNET.TOT.<pid>-1.new, .BLT1.<pid>-2.new, MV031296.ZIP.Zz9Yy8; drimblet: .CALLER.<pid>-1.new beside a linked log)" "removed by the next run when their process is gone (the archive's under the run lock); a live process's, other names and other files stay" 0

finish
