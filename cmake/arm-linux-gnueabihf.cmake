# Cross build for armhf (32-bit Raspberry Pi OS and other ARMv7 boards):
#   cmake -S . -B build-arm-linux-gnueabihf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
# Needs Debian's g++-arm-linux-gnueabihf and qemu-user (scripts/setup-cross.sh).
set(VESKORAN_CROSS_TRIPLE arm-linux-gnueabihf)
set(VESKORAN_CROSS_PROCESSOR arm)
set(VESKORAN_CROSS_QEMU qemu-arm)
set(VESKORAN_CROSS_LOADER ld-linux-armhf.so.3)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
