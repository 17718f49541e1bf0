#!/usr/bin/env bash
# Builds the two Windows programs on a Debian machine, with MinGW-w64:
#   bash scripts/setup-cross.sh windows     (once, as root)
#   bash scripts/build-windows.sh           -> build-windows/veskoran.exe, drimblet.exe
# Both are linked statically (no DLL needed beside them) and run on 64-bit
# Windows; copy them with the board's configuration as on DOS. libzip for
# MinGW is built from Debian's source package the first time
# (scripts/mingw-prefix.sh) and kept for the next builds.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-windows
bash scripts/mingw-prefix.sh libzip >/dev/null
cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVESKORAN_TESTS=OFF >/dev/null
cmake --build "$out/cmake" -j "${JOBS:-4}" --target veskoran drimblet >/dev/null
for name in veskoran drimblet; do
  x86_64-w64-mingw32-strip -o "$out/$name.exe" "$out/cmake/$name.exe"
done
# Only Windows' own DLLs: a DLL of the toolchain or a library imported here
# would be missing on the sysop's machine (Wine finds Debian's copies).
if x86_64-w64-mingw32-objdump -p "$out/veskoran.exe" "$out/drimblet.exe" |
  grep -iE 'DLL Name: (zlib|libzip|libwinpthread|libstdc|libgcc)'; then
  echo "the programs need a DLL beside them" >&2
  exit 1
fi
ls -l "$out/veskoran.exe" "$out/drimblet.exe"
