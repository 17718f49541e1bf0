# Shared part of the Linux cross toolchain files: Debian's cross compiler
# <triple>-g++ and the target's libraries, run under qemu-user.
#
# The including file sets VESKORAN_CROSS_TRIPLE (the GNU triple of Debian's
# cross compiler packages), VESKORAN_CROSS_PROCESSOR and VESKORAN_CROSS_QEMU
# (the qemu-user program for the target) and VESKORAN_CROSS_LOADER (the
# target C library's dynamic loader, in /usr/<triple>/lib); and
# VESKORAN_CROSS_MULTIARCH where Debian's folder for the target's libraries
# is not named by the triple (i386-linux-gnu for i686-linux-gnu).
#
# The target's libraries (libzip, GoogleTest) come either from Debian's
# multiarch packages (libzip-dev:arm64, ...) in /usr/lib/<triple>, or from a
# sysroot folder named by VESKORAN_CROSS_SYSROOT (environment or -D), where
# scripts/cross-check.sh unpacks the same packages without installing them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VESKORAN_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${VESKORAN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VESKORAN_CROSS_TRIPLE}-g++)
if(NOT VESKORAN_CROSS_MULTIARCH)
  set(VESKORAN_CROSS_MULTIARCH ${VESKORAN_CROSS_TRIPLE})
endif()
set(CMAKE_LIBRARY_ARCHITECTURE ${VESKORAN_CROSS_MULTIARCH})

if(NOT VESKORAN_CROSS_SYSROOT AND DEFINED ENV{VESKORAN_CROSS_SYSROOT})
  set(VESKORAN_CROSS_SYSROOT $ENV{VESKORAN_CROSS_SYSROOT})
endif()
# try_compile projects read this file again: hand them the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VESKORAN_CROSS_SYSROOT)

set(_cross_libs /usr/lib/${VESKORAN_CROSS_MULTIARCH}:/lib/${VESKORAN_CROSS_MULTIARCH})
set(_cross_pkgconfig /usr/lib/${VESKORAN_CROSS_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
if(VESKORAN_CROSS_SYSROOT)
  set(CMAKE_FIND_ROOT_PATH ${VESKORAN_CROSS_SYSROOT})
  set(_cross_libs
      ${VESKORAN_CROSS_SYSROOT}/usr/lib/${VESKORAN_CROSS_MULTIARCH}:${VESKORAN_CROSS_SYSROOT}/lib/${VESKORAN_CROSS_MULTIARCH})
  set(_cross_pkgconfig
      ${VESKORAN_CROSS_SYSROOT}/usr/lib/${VESKORAN_CROSS_MULTIARCH}/pkgconfig:${VESKORAN_CROSS_SYSROOT}/usr/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VESKORAN_CROSS_SYSROOT})
  # The libraries' own dependencies (libz, libcrypto, ...) are found at link
  # time in the sysroot too.
  string(REPLACE ":" ";" _cross_link_dirs "${_cross_libs}")
  foreach(_dir ${_cross_link_dirs})
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${_dir}")
  endforeach()
endif()
# Only the target's .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${_cross_pkgconfig})
set(ENV{PKG_CONFIG_PATH} "")

# Headers and libraries of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# ctest and GoogleTest's test discovery run the target's programs through
# qemu-user. The emulator starts the target's dynamic loader, which loads the
# program with the cross compiler's C library and the libraries above. (Not
# qemu's -L: it would show the guest that folder as "/", so host paths such
# as /tmp/... would not be found when listing directories from the root.)
# LD_PRELOAD is for the build machine only: faketime wraps the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${VESKORAN_CROSS_QEMU} -U LD_PRELOAD /usr/${VESKORAN_CROSS_TRIPLE}/lib/${VESKORAN_CROSS_LOADER}
    --library-path /usr/${VESKORAN_CROSS_TRIPLE}/lib:${_cross_libs})
