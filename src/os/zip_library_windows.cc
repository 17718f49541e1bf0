/*
 * Fills the table once, on the first call, with the addresses of the linked libzip functions, so
 * the result is never null.
 */
#include "os/zip_library.h"

namespace os {

const ZipLibrary* LoadZipLibrary() {
  static const ZipLibrary lib = [] {
    ZipLibrary linked;
#define VESKORAN_ZIP_LINK(name) linked.name = &zip_##name;
    VESKORAN_ZIP_FUNCTIONS(VESKORAN_ZIP_LINK)
#undef VESKORAN_ZIP_LINK
    return linked;
  }();
  return &lib;
}

}  // namespace os
