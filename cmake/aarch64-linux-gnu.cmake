# Cross build for aarch64 (64-bit Raspberry Pi OS, other 64-bit ARM boards):
#   cmake -S . -B build-aarch64-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# Needs Debian's g++-aarch64-linux-gnu and qemu-user (scripts/setup-cross.sh).
set(VESKORAN_CROSS_TRIPLE aarch64-linux-gnu)
set(VESKORAN_CROSS_PROCESSOR aarch64)
set(VESKORAN_CROSS_QEMU qemu-aarch64)
set(VESKORAN_CROSS_LOADER ld-linux-aarch64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
