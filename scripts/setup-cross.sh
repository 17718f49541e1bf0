#!/usr/bin/env bash
# Installs what scripts/cross-check.sh needs on a Debian machine (as root):
# the cross compilers, qemu-user (the dynamically linked one, so that faketime
# can wrap the emulator), and the targets' architectures added to dpkg, so
# that the check can fetch the targets' library packages (it unpacks them in
# build-cross/ rather than installing them beside the machine's own).
# For windows: the MinGW-w64 compilers, its zlib, Wine, and Debian's source
# packages enabled (deb-src), from which scripts/mingw-libzip.sh builds libzip.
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

if [[ " ${archs[*]} " == *" windows "* ]]; then
  # Source packages of the release this machine runs, from its own mirror.
  src_list=/etc/apt/sources.list.d/veskoran-deb-src.sources
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # shellcheck disable=SC1091
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$codename" | $SUDO tee "$src_list" >/dev/null
  fi
fi
apt=(apt-get -o DPkg::Lock::Timeout=600)
$SUDO "${apt[@]}" update -q
$SUDO "${apt[@]}" install -y -q --no-install-recommends "${packages[@]}"
