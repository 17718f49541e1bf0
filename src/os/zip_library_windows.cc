#include "os/zip_library.h"

namespace os {

const ZipLibrary* LoadZipLibrary() {
  static const ZipLibrary lib = [] {
    ZipLibrary linked;
    linked.open = &zip_open;
    linked.close = &zip_close;
    linked.discard = &zip_discard;
    linked.get_error = &zip_get_error;
    linked.error_init_with_code = &zip_error_init_with_code;
    linked.error_fini = &zip_error_fini;
    linked.error_code_zip = &zip_error_code_zip;
    linked.error_code_system = &zip_error_code_system;
    linked.error_system_type = &zip_error_system_type;
    linked.get_num_entries = &zip_get_num_entries;
    linked.get_name = &zip_get_name;
    linked.name_locate = &zip_name_locate;
    linked.source_file = &zip_source_file;
    linked.source_free = &zip_source_free;
    linked.file_add = &zip_file_add;
    linked.set_file_compression = &zip_set_file_compression;
    linked.stat_init = &zip_stat_init;
    linked.stat_index = &zip_stat_index;
    linked.fopen_index = &zip_fopen_index;
    linked.fread = &zip_fread;
    linked.fclose = &zip_fclose;
    return linked;
  }();
  return &lib;
}

}  // namespace os
