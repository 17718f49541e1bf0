# Cross build for i386 (32-bit PCs):
#   cmake -S . -B build-i686-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake
# Needs Debian's g++-i686-linux-gnu and qemu-user (scripts/setup-cross.sh).
set(VESKORAN_CROSS_TRIPLE i686-linux-gnu)
set(VESKORAN_CROSS_PROCESSOR i686)
set(VESKORAN_CROSS_QEMU qemu-i386)
set(VESKORAN_CROSS_MULTIARCH i386-linux-gnu)
set(VESKORAN_CROSS_LOADER ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
