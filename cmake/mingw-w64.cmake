# Cross build for Windows x86-64 with Debian's MinGW-w64 (the posix thread
# model variant, for std::mutex and std::this_thread), run under Wine:
#   bash scripts/mingw-prefix.sh          (once: libzip and GoogleTest for MinGW)
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# Needs g++-mingw-w64-x86-64-posix, libz-mingw-w64-dev and wine
# (scripts/setup-cross.sh windows).
#
# The programs are linked statically (C and C++ runtimes, winpthread,
# libzip, zlib): the two .exe files run on any Windows without DLLs beside
# them. libzip comes from VESKORAN_MINGW_PREFIX (environment or -D; default
# build-cross/windows/prefix, where scripts/mingw-prefix.sh installs them),
# GoogleTest too where the unit tests are built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

if(NOT VESKORAN_MINGW_PREFIX)
  if(DEFINED ENV{VESKORAN_MINGW_PREFIX})
    set(VESKORAN_MINGW_PREFIX $ENV{VESKORAN_MINGW_PREFIX})
  else()
    get_filename_component(VESKORAN_MINGW_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../build-cross/windows/prefix ABSOLUTE)
  endif()
endif()
# try_compile projects read this file again: hand them the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VESKORAN_MINGW_PREFIX)

# The prefix first: its static zlib comes before the compiler's folder, which
# also holds zlib's DLL import library.
set(CMAKE_FIND_ROOT_PATH ${VESKORAN_MINGW_PREFIX} /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the prefix's .pc files, never the build machine's; --static adds the
# libraries a static libzip needs (zlib).
set(ENV{PKG_CONFIG_LIBDIR} ${VESKORAN_MINGW_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# No DLL of the compiler's runtime needed beside the programs.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static")

# ctest and GoogleTest's test discovery run the programs under 64-bit Wine,
# quiet, in the Wine prefix named by WINEPREFIX, else one in the build
# folder (never the user's own ~/.wine).
find_program(VESKORAN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VESKORAN_WINE)
  if(DEFINED ENV{WINEPREFIX})
    set(_wineprefix $ENV{WINEPREFIX})
  else()
    set(_wineprefix ${CMAKE_BINARY_DIR}/wineprefix)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${_wineprefix} WINEDEBUG=-all ${VESKORAN_WINE})
endif()
