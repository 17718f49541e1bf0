# Helpers for the whole-program tests. Each test script is run as
#   bash script.sh VESKORAN_BINARY DRIMBLET_BINARY
# from tests/programs, and exits non-zero on the first failure.
set -u
VESKORAN=$(realpath "$1")
DRIMBLET=$(realpath "$2")
HERE=$(pwd)
FAILURES=0

# A fresh temporary directory, removed at exit. Every one is made under one
# root made here, in the test's own shell: `dir=$(new_dir)` runs new_dir in a
# subshell, whose additions to a list would be lost.
TEST_ROOT=$(mktemp -d) && [ -n "$TEST_ROOT" ] || {
  echo "FAIL: no temporary directory" >&2
  exit 1
}
chmod 755 "$TEST_ROOT"
new_dir() {
  local dir
  # Without one (a full disk) the test stops: an empty name would put its
  # files, and its copies over ".", at the root.
  dir=$(mktemp -d -p "$TEST_ROOT") && [ -n "$dir" ] || {
    echo "FAIL: no temporary directory" >&2
    kill -TERM $$
    exit 1
  }
  echo "$dir"
}
TEMP_DIRS=("$TEST_ROOT")
trap 'rm -rf "${TEMP_DIRS[@]}"' EXIT

# at "YYYY-MM-DD hh:mm:ss" command...: runs with the clock fixed.
# (faketime preloads its library; a sanitizer build must not insist on
# coming first.)
at() {
  local when=$1
  shift
  ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}" faketime "$when" "$@"
}

fail() {
  echo "FAIL: $*" >&2
  FAILURES=$((FAILURES + 1))
}

# expect_same EXPECTED ACTUAL: byte-for-byte comparison of two files.
expect_same() {
  if ! cmp -s "$1" "$2"; then
    fail "$2 differs from $1"
    diff <(cat -A "$1") <(cat -A "$2") | head -20 >&2
  fi
}

# expect_status WANT GOT what
expect_status() {
  [ "$1" = "$2" ] || fail "$3: exit status $2, expected $1"
}

expect_contains() {
  grep -qF -- "$2" "$1" || fail "$1 lacks: $2"
}

# child_of PID: the processes PID started (faketime starts the program as
# its child).
child_of() {
  cat "/proc/$1/task/$1/children" 2>/dev/null || pgrep -P "$1"
}
# program_of RUNNER: the program faketime RUNNER runs, once it has started
# (empty when RUNNER ended first).
program_of() {
  local pid=""
  for _ in $(seq 1000); do
    pid=$(child_of "$1")
    [ -n "$pid" ] && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.001
  done
  echo "$pid"
}
# still_child RUNNER PID: PID is still the program RUNNER runs. A process
# number is soon given to another process once its own has ended (other
# tests run meanwhile), so it is checked right before each signal.
still_child() {
  [ -n "$2" ] && kill -0 "$1" 2>/dev/null && [[ " $(child_of "$1" | tr '\n' ' ') " == *" $2 "* ]]
}

# display_formats: the display formats of veskoran's table, one a line, as
# its help screen lists them, so that a format added there is run by the
# tests that loop over formats. graphic_format NAME: whether the help says
# NAME uses the IBM extended graphic characters.
display_formats() { "$VESKORAN" --help 2>&1 | sed -n 's/^     \([A-Z0-9]\+\) .*/\1/p'; }
graphic_format() {
  "$VESKORAN" --help 2>&1 | grep -qE "^     $1 .* and IBM extended graphic characters"
}
formats=$(display_formats)
[ "$(wc -w <<<"$formats")" -ge 6 ] || { echo "lib.sh: the help screen lists no formats" >&2; exit 1; }

# crlf: turns LF text on stdin into CR LF lines.
crlf() { sed 's/$/\r/'; }

# plain_board DIR: a board whose drive C: is DIR: the configuration (no
# networks list, ASCII, Bright) and a copy of veskoran in DIR/PCB, the
# bulletins in DIR/PCB/GEN, the caller log from stdin (ended with CR LF).
plain_board() {
  local dir=$1
  mkdir -p "$dir/PCB/GEN"
  printf 'Sample Board\r\n\r\nOrbnet\r\nC:\\PCB\\CALLER.LOG\r\nC:\\PCB\\GEN\\BLT1\r\nC:\\PCB\\GEN\\BLT2\r\nC:\\PCB\\GEN\\BLT3\r\nASCII\r\nBright\r\n' \
    >"$dir/PCB/VESKORAN.CFG"
  cp "$VESKORAN" "$dir/PCB/veskoran"
  crlf >"$dir/PCB/CALLER.LOG"
}
# plain_run DIR "YYYY-MM-DD hh:mm:ss": veskoran of a plain board at that
# moment; prints its exit status, its standard error in DIR/stderr.
plain_run() {
  local status=0
  (cd "$1/PCB" && DOS_DRIVE_C="$1" at "$2" ./veskoran VESKORAN.CFG >/dev/null 2>"$1/stderr") ||
    status=$?
  echo "$status"
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES failure(s)" >&2
    exit 1
  fi
  echo "ok"
}
