#include "os/zip_library.h"

#include <dlfcn.h>

namespace os {

namespace {

// The file name of the library the build found (CMakeLists.txt).
#ifndef VESKORAN_LIBZIP_SONAME
#define VESKORAN_LIBZIP_SONAME "libzip.so.4"
#endif

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  // POSIX guarantees that a function's address survives this conversion.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

ZipLibrary Load(bool& loaded) {
  ZipLibrary lib;
  loaded = false;
  // That name, else the development link's plain one.
  void* handle = dlopen(VESKORAN_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) handle = dlopen("libzip.so", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return lib;
  // Kept loaded for the rest of the run; the search stops at the first
  // function missing.
  loaded = true;
#define VESKORAN_ZIP_FIND(name) loaded = loaded && Find(handle, "zip_" #name, lib.name);
  VESKORAN_ZIP_FUNCTIONS(VESKORAN_ZIP_FIND)
#undef VESKORAN_ZIP_FIND
  return lib;
}

}  // namespace

const ZipLibrary* LoadZipLibrary() {
  static bool loaded = false;
  static const ZipLibrary lib = Load(loaded);
  return loaded ? &lib : nullptr;
}

}  // namespace os
