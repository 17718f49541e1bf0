// The libzip functions the archiver (archive.h) calls, as a table. Off
// Windows libzip is loaded when an archive is first touched, not at the
// program's start: a run that writes no archive (every run but a month's
// first) then does not pay the loader's binding of libzip and of what it
// brings in (libcrypto, libbz2, zlib), about a millisecond of a small run.
// On Windows libzip is linked into the programs and the table points at it.
#pragma once

#include <zip.h>

namespace os {

// The table's functions, each written once: X(name) for libzip's
// zip_<name>, the table's field `name`.
#define VESKORAN_ZIP_FUNCTIONS(X) \
  X(open)                         \
  X(close)                        \
  X(discard)                      \
  X(get_error)                    \
  X(error_init_with_code)         \
  X(error_fini)                   \
  X(error_code_zip)               \
  X(error_code_system)            \
  X(error_system_type)            \
  X(get_num_entries)              \
  X(get_name)                     \
  X(name_locate)                  \
  X(source_file)                  \
  X(source_free)                  \
  X(file_add)                     \
  X(set_file_compression)         \
  X(stat_init)                    \
  X(stat_index)                   \
  X(fopen_index)                  \
  X(fread)                        \
  X(fclose)

struct ZipLibrary {
#define VESKORAN_ZIP_FIELD(name) decltype(&zip_##name) name = nullptr;
  VESKORAN_ZIP_FUNCTIONS(VESKORAN_ZIP_FIELD)
#undef VESKORAN_ZIP_FIELD
};

// The table, loaded on the first call (once, from any thread); nothing when
// the library or one of its functions cannot be found.
const ZipLibrary* LoadZipLibrary();

}  // namespace os
