#!/usr/bin/env bash
# Installs what scripts/cross-check.sh needs on a Debian machine (as root):
# the cross compilers, qemu-user (the dynamically linked one, so that faketime
# can wrap the emulator), and the targets' architectures added to dpkg, so
# that the check can fetch the targets' library packages (it unpacks them in
# build-cross/ rather than installing them beside the machine's own).
# For windows: the MinGW-w64 compilers, its zlib, Wine, and Debian's source
# packages enabled (deb-src, from the machine's own apt sources), from which
# scripts/mingw-prefix.sh builds libzip.
#   scripts/setup-cross.sh [arm64|armhf|i386|s390x|windows ...]
# (default: all of them). Running it again changes nothing.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

# Debian architecture -> the GNU triple of its cross compiler.
declare -A TRIPLE=(
  [arm64]=aarch64-linux-gnu
  [armhf]=arm-linux-gnueabihf
  [i386]=i686-linux-gnu
  [s390x]=s390x-linux-gnu
)
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(arm64 armhf i386 s390x windows)

# GoogleTest's source (/usr/src/googletest) comes with libgtest-dev.
packages=(cmake ninja-build g++ pkg-config faketime qemu-user libgtest-dev unzip)
for arch in "${archs[@]}"; do
  if [ "$arch" = windows ]; then
    # wine64 runs the 64-bit programs; dpkg-dev unpacks source packages.
    packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 dpkg-dev)
    continue
  fi
  triple=${TRIPLE[$arch]:?"unknown architecture $arch (one of: ${!TRIPLE[*]} windows)"}
  $SUDO dpkg --add-architecture "$arch"
  packages+=("g++-$triple")
done

# deb_src_entries ETC CODENAME LIST SOURCES: deb-src entries for the
# machine's own archive, taken from its deb entries under ETC (sources.list,
# sources.list.d/*.list and, in deb822 form, sources.list.d/*.sources): the
# same URIs, suites, components and options, so no host is named here. Only
# suites of the release this machine runs (CODENAME and CODENAME-*) are
# taken: other repositories often publish no sources, and apt-get update
# would fail on them. Writes the one-line entries to LIST and the deb822
# ones to SOURCES; an empty file is removed.
deb_src_entries() {
  local etc=$1 codename=$2 list=$3 sources=$4 file
  : >"$list"
  : >"$sources"
  for file in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    case $file in */veskoran-deb-src.list) continue ;; esac
    # deb [options] URI SUITE [COMPONENT...]
    awk -v codename="$codename" '
      function ours(suite) {
        return codename == "" || suite == codename || index(suite, codename "-") == 1
      }
      { sub(/#.*/, "") }
      $1 != "deb" { next }
      {
        first = 2
        if ($2 ~ /^\[/) { while (first <= NF && $first !~ /\]$/) first++; first++ }
        if (first + 1 > NF || !ours($(first + 1))) next
        line = "deb-src"
        for (i = 2; i <= NF; i++) line = line " " $i
        print line
      }' "$file" >>"$list"
  done
  for file in "$etc"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    case $file in */veskoran-deb-src.sources) continue ;; esac
    # Stanzas of fields, blank lines between; a line that starts with a blank
    # goes on with the field above (a key written into Signed-By).
    awk -v codename="$codename" '
      function ours(suite) {
        return codename == "" || suite == codename || index(suite, codename "-") == 1
      }
      function flush(   n, i, suite, kept) {
        if (deb && !disabled && nlines) {
          n = split(suites, suite, /[ \t]+/)
          kept = ""
          for (i = 1; i <= n; i++) if (suite[i] != "" && ours(suite[i])) kept = kept " " suite[i]
          if (kept != "") {
            if (printed++) print ""
            print "Types: deb-src"
            print "Suites:" kept
            for (i = 1; i <= nlines; i++) print lines[i]
          }
        }
        deb = disabled = nlines = 0
        suites = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^[ \t]/ { if (keep) lines[++nlines] = $0; next }
      {
        name = tolower(substr($0, 1, index($0, ":") - 1))
        value = substr($0, index($0, ":") + 1)
        keep = 0
        if (name == "types") { if ((" " value " ") ~ /[ \t]deb[ \t]/) deb = 1 }
        else if (name == "suites") suites = value
        else if (name == "enabled") { if (value ~ /^[ \t]*[Nn][Oo][ \t]*$/) disabled = 1 }
        else { keep = 1; lines[++nlines] = $0 }
      }
      END { flush() }' "$file" >>"$sources.part"
    if [ -s "$sources.part" ]; then
      [ -s "$sources" ] && echo >>"$sources"
      cat "$sources.part" >>"$sources"
    fi
    rm -f "$sources.part"
  done
  [ -s "$list" ] || rm -f "$list"
  [ -s "$sources" ] || rm -f "$sources"
}

if [[ " ${archs[*]} " == *" windows "* ]]; then
  # Source packages of the release this machine runs, from the archive its
  # own packages come from; rewritten from it on every run, and left out
  # where the machine enables source packages itself.
  etc=/etc/apt
  if ! grep -rqsE --exclude='veskoran-deb-src.*' '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' \
    "$etc/sources.list" "$etc/sources.list.d/"; then
    # shellcheck disable=SC1091
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    new=$(mktemp -d)
    deb_src_entries "$etc" "$codename" "$new/veskoran-deb-src.list" "$new/veskoran-deb-src.sources"
    [ -n "$(ls -A "$new")" ] || { echo "setup-cross: no deb entry of $codename in $etc to take deb-src from" >&2; exit 1; }
    for kind in list sources; do
      target=$etc/sources.list.d/veskoran-deb-src.$kind
      if [ -f "$new/veskoran-deb-src.$kind" ]; then
        cmp -s "$new/veskoran-deb-src.$kind" "$target" ||
          $SUDO cp "$new/veskoran-deb-src.$kind" "$target"
      else
        $SUDO rm -f "$target"
      fi
    done
    rm -rf "$new"
  fi
fi
apt=(apt-get -o DPkg::Lock::Timeout=600)
$SUDO "${apt[@]}" update -q
$SUDO "${apt[@]}" install -y -q --no-install-recommends "${packages[@]}"
