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
  // Kept loaded for the rest of the run.
  loaded = Find(handle, "zip_open", lib.open) && Find(handle, "zip_close", lib.close) &&
           Find(handle, "zip_discard", lib.discard) &&
           Find(handle, "zip_get_error", lib.get_error) &&
           Find(handle, "zip_error_init_with_code", lib.error_init_with_code) &&
           Find(handle, "zip_error_fini", lib.error_fini) &&
           Find(handle, "zip_error_code_zip", lib.error_code_zip) &&
           Find(handle, "zip_error_code_system", lib.error_code_system) &&
           Find(handle, "zip_error_system_type", lib.error_system_type) &&
           Find(handle, "zip_get_num_entries", lib.get_num_entries) &&
           Find(handle, "zip_get_name", lib.get_name) &&
           Find(handle, "zip_name_locate", lib.name_locate) &&
           Find(handle, "zip_source_file", lib.source_file) &&
           Find(handle, "zip_source_free", lib.source_free) &&
           Find(handle, "zip_file_add", lib.file_add) &&
           Find(handle, "zip_set_file_compression", lib.set_file_compression) &&
           Find(handle, "zip_stat_init", lib.stat_init) &&
           Find(handle, "zip_stat_index", lib.stat_index) &&
           Find(handle, "zip_fopen_index", lib.fopen_index) &&
           Find(handle, "zip_fread", lib.fread) && Find(handle, "zip_fclose", lib.fclose);
  return lib;
}

}  // namespace

const ZipLibrary* LoadZipLibrary() {
  static bool loaded = false;
  static const ZipLibrary lib = Load(loaded);
  return loaded ? &lib : nullptr;
}

}  // namespace os
