#!/usr/bin/env bash
# Builds the libraries of the Windows build with the MinGW-w64 toolchain
# (cmake/mingw-w64.cmake) and installs them, static, in one prefix folder:
#   - libzip, from Debian's source package (apt-get source libzip; needs
#     deb-src, which scripts/setup-cross.sh windows enables), against
#     Debian's MinGW zlib (libz-mingw-w64-dev), without encryption and the
#     other compressions, which the programs do not use (zlib linked
#     statically too);
#   - GoogleTest, from /usr/src/googletest, for the unit tests.
#   bash scripts/mingw-prefix.sh [libzip] [googletest]   (default: both)
# The prefix is VESKORAN_MINGW_PREFIX (default build-cross/windows/prefix);
# a library already there is kept, so later runs cost nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
prefix=${VESKORAN_MINGW_PREFIX:-$root/build-cross/windows/prefix}
work=$(dirname "$prefix")/libs
jobs=${JOBS:-4}
toolchain=$root/cmake/mingw-w64.cmake
export VESKORAN_MINGW_PREFIX=$prefix
libs=("$@")
[ ${#libs[@]} -gt 0 ] || libs=(libzip googletest)
mkdir -p "$prefix" "$work"

# build NAME SOURCE CMAKE-ARGS...: configures, builds and installs one
# library, its output in $work/NAME.log.
build() {
  local name=$1 src=$2
  shift 2
  rm -rf "$work/$name-build"
  { cmake -S "$src" -B "$work/$name-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
    cmake --build "$work/$name-build" -j "$jobs" &&
    cmake --install "$work/$name-build"; } >"$work/$name.log" 2>&1 ||
    { echo "$name for MinGW does not build: $work/$name.log" >&2; return 1; }
  touch "$prefix/.$name-complete"
}

for lib in "${libs[@]}"; do
  [ -f "$prefix/.$lib-complete" ] && continue
  case $lib in
    libzip)
      echo "== libzip for MinGW: Debian's source package" >&2
      rm -rf "$work/libzip-src"
      mkdir -p "$work/libzip-src"
      (cd "$work/libzip-src" && apt-get source -q libzip) >"$work/libzip-source.log" 2>&1 ||
        { echo "apt-get source libzip failed (deb-src enabled? scripts/setup-cross.sh windows): $work/libzip-source.log" >&2; exit 1; }
      src=$(find "$work/libzip-src" -mindepth 1 -maxdepth 1 -type d -name 'libzip-*' | head -1)
      build libzip "$src" -DBUILD_SHARED_LIBS=OFF \
        -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
        -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
      # zlib's static archive beside libzip's: the build's library search
      # looks there first and would otherwise take the DLL's import library.
      ln -sf /usr/x86_64-w64-mingw32/lib/libz.a "$prefix/lib/libz.a"
      ;;
    googletest)
      echo "== GoogleTest for MinGW" >&2
      build googletest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF
      ;;
    *)
      echo "unknown library $lib (libzip, googletest)" >&2
      exit 2
      ;;
  esac
done
echo "$prefix"
