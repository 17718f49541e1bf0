// The libzip functions the archiver (archive.h) calls, as a table. Off
// Windows libzip is loaded when an archive is first touched, not at the
// program's start: a run that writes no archive (every run but a month's
// first) then does not pay the loader's binding of libzip and of what it
// brings in (libcrypto, libbz2, zlib), about a millisecond of a small run.
// On Windows libzip is linked into the programs and the table points at it.
#pragma once

#include <zip.h>

namespace os {

struct ZipLibrary {
  decltype(&zip_open) open = nullptr;
  decltype(&zip_close) close = nullptr;
  decltype(&zip_discard) discard = nullptr;
  decltype(&zip_get_error) get_error = nullptr;
  decltype(&zip_error_init_with_code) error_init_with_code = nullptr;
  decltype(&zip_error_fini) error_fini = nullptr;
  decltype(&zip_error_code_zip) error_code_zip = nullptr;
  decltype(&zip_error_code_system) error_code_system = nullptr;
  decltype(&zip_error_system_type) error_system_type = nullptr;
  decltype(&zip_get_num_entries) get_num_entries = nullptr;
  decltype(&zip_get_name) get_name = nullptr;
  decltype(&zip_name_locate) name_locate = nullptr;
  decltype(&zip_source_file) source_file = nullptr;
  decltype(&zip_source_free) source_free = nullptr;
  decltype(&zip_file_add) file_add = nullptr;
  decltype(&zip_set_file_compression) set_file_compression = nullptr;
  decltype(&zip_stat_init) stat_init = nullptr;
  decltype(&zip_stat_index) stat_index = nullptr;
  decltype(&zip_fopen_index) fopen_index = nullptr;
  decltype(&zip_fread) fread = nullptr;
  decltype(&zip_fclose) fclose = nullptr;
};

// The table, loaded on the first call (once, from any thread); nothing when
// the library or one of its functions cannot be found.
const ZipLibrary* LoadZipLibrary();

}  // namespace os
