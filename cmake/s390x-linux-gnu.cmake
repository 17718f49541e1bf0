# Cross build for s390x (big-endian: checks that nothing assumes a byte order):
#   cmake -S . -B build-s390x-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
# Needs Debian's g++-s390x-linux-gnu and qemu-user (scripts/setup-cross.sh).
set(VESKORAN_CROSS_TRIPLE s390x-linux-gnu)
set(VESKORAN_CROSS_PROCESSOR s390x)
set(VESKORAN_CROSS_QEMU qemu-s390x)
set(VESKORAN_CROSS_LOADER ld64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
