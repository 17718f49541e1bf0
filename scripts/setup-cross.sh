#!/usr/bin/env bash
# Installs what scripts/cross-check.sh needs on a Debian machine (as root):
# the cross compilers, qemu-user (the dynamically linked one, so that faketime
# can wrap the emulator), and the targets' architectures added to dpkg, so
# that the check can fetch the targets' library packages (it unpacks them in
# build-cross/ rather than installing them beside the machine's own).
#   scripts/setup-cross.sh [arm64|armhf|i386|s390x ...]   (default: all four)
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
[ ${#archs[@]} -gt 0 ] || archs=(arm64 armhf i386 s390x)

# GoogleTest's source (/usr/src/googletest) comes with libgtest-dev.
packages=(cmake ninja-build g++ pkg-config faketime qemu-user libgtest-dev unzip)
for arch in "${archs[@]}"; do
  triple=${TRIPLE[$arch]:?"unknown architecture $arch (one of: ${!TRIPLE[*]})"}
  $SUDO dpkg --add-architecture "$arch"
  packages+=("g++-$triple")
done
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${packages[@]}"
