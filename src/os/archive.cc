#include "os/archive.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "os/crc32.h"
#include "os/file_system.h"
#include "os/replacing_files.h"
#include "os/work_file_names.h"
#include "os/zip_library.h"

namespace os {

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The errno behind a libzip error, EIO when it has none (a damaged archive).
int ErrnoOf(const ZipLibrary& lib, zip_error_t* error) {
  int system = lib.error_code_system(error);
  if (lib.error_system_type(error) == ZIP_ET_SYS && system != 0) return system;
  return lib.error_code_zip(error) == ZIP_ER_MEMORY ? ENOMEM : EIO;
}

int ErrnoOfCode(const ZipLibrary& lib, int code) {
  zip_error_t error;
  lib.error_init_with_code(&error, code);
  int result = ErrnoOf(lib, &error);
  lib.error_fini(&error);
  return result;
}

struct ZipCloser {
  const ZipLibrary* lib;
  void operator()(zip_t* archive) const { lib->discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// libzip could not be loaded: the archive cannot be read or written (only
// off Windows, where it is loaded when first needed).
#ifdef ELIBACC
constexpr int kNoZipLibrary = ELIBACC;
#else
constexpr int kNoZipLibrary = ENOENT;
#endif

// The size and CRC-32 of a file, read in pieces.
int SizeAndCrc(const std::string& path, std::uint64_t& size, std::uint32_t& crc) {
  RealFileSystem disk;
  int error = 0;
  std::unique_ptr<ByteSource> source = disk.OpenForReading(path, error);
  if (!source) return error;
  size = 0;
  crc = 0;
  char buffer[1 << 16];
  for (std::ptrdiff_t n; (n = source->Read(buffer, sizeof buffer)) != 0;) {
    if (n < 0) return static_cast<int>(-n);
    crc = Crc32(crc, buffer, static_cast<std::size_t>(n));
    size += static_cast<std::uint64_t>(n);
  }
  return 0;
}

// The CRC-32 of member `index`, from its bytes. libzip's own field stands
// behind a time_t in its stat record, whose size a 32-bit program built
// with a 64-bit time_t need not share with the library (armhf), so the
// field is not read.
int MemberCrc(const ZipLibrary& lib, zip_t* zip, zip_uint64_t index, std::uint32_t& crc) {
  zip_file_t* member = lib.fopen_index(zip, index, 0);
  if (member == nullptr) return EIO;
  crc = 0;
  char buffer[1 << 16];
  zip_int64_t n = 0;
  while ((n = lib.fread(member, buffer, sizeof buffer)) > 0) {
    crc = Crc32(crc, buffer, static_cast<std::size_t>(n));
  }
  lib.fclose(member);
  return n < 0 ? EIO : 0;
}

}  // namespace

std::string FreeMemberName(const std::string& wanted, std::vector<std::string>& taken) {
  std::string name = wanted;
  if (Holds(taken, name)) {
    std::size_t dot = wanted.find_last_of('.');
    if (dot == 0) dot = std::string::npos;
    const std::string stem = wanted.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : wanted.substr(dot);
    for (int n = 2; Holds(taken, name); ++n) name = stem + "-" + std::to_string(n) + extension;
  }
  taken.push_back(name);
  return name;
}

int ZipArchiver::MemberNames(const std::string& archive, std::vector<std::string>& names) {
  names.clear();
  const ZipLibrary* lib = LoadZipLibrary();
  if (lib == nullptr) return kNoZipLibrary;
  int code = 0;
  ZipHandle zip(lib->open(archive.c_str(), ZIP_RDONLY, &code), ZipCloser{lib});
  if (!zip) return code == ZIP_ER_NOENT ? 0 : ErrnoOfCode(*lib, code);
  const zip_int64_t count = lib->get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = lib->get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr) names.emplace_back(name);
  }
  return 0;
}

int ZipArchiver::Add(const std::string& archive, const std::vector<ArchiveMember>& members) {
  const ZipLibrary* lib = LoadZipLibrary();
  if (lib == nullptr) return kNoZipLibrary;
  int code = 0;
  ZipHandle zip(lib->open(archive.c_str(), ZIP_CREATE, &code), ZipCloser{lib});
  if (!zip) return ErrnoOfCode(*lib, code);
  for (const ArchiveMember& member : members) {
    if (lib->name_locate(zip.get(), member.name.c_str(), ZIP_FL_ENC_RAW) >= 0) return EEXIST;
    // libzip reads the file only when the archive is written.
    RealFileSystem disk;
    int error = 0;
    if (!disk.OpenForReading(member.host_path, error)) return error;
    zip_source_t* source = lib->source_file(zip.get(), member.host_path.c_str(), 0, -1);
    if (source == nullptr) return ErrnoOf(*lib, lib->get_error(zip.get()));
    const zip_int64_t index =
        lib->file_add(zip.get(), member.name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
      lib->source_free(source);
      return ErrnoOf(*lib, lib->get_error(zip.get()));
    }
    if (lib->set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) !=
        0) {
      return ErrnoOf(*lib, lib->get_error(zip.get()));
    }
  }
  // Written to a temporary file and renamed over the archive; on failure
  // the temporary file is removed and the archive stays as it was.
  if (lib->close(zip.get()) != 0) return ErrnoOf(*lib, lib->get_error(zip.get()));
  zip.release();
  return SyncToDisk(archive);
}

int ZipArchiver::HoldsCopyOf(const std::string& archive, const std::string& host_path,
                             bool& holds) {
  holds = false;
  const ZipLibrary* lib = LoadZipLibrary();
  if (lib == nullptr) return kNoZipLibrary;
  int code = 0;
  ZipHandle zip(lib->open(archive.c_str(), ZIP_RDONLY, &code), ZipCloser{lib});
  if (!zip) return code == ZIP_ER_NOENT ? 0 : ErrnoOfCode(*lib, code);
  RealFileSystem disk;
  const std::optional<std::uint64_t> file_size = disk.FileSize(host_path);
  if (!file_size) return ENOENT;
  // The CRC only once a member of that size is found.
  std::optional<std::uint32_t> file_crc;
  const zip_int64_t count = lib->get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count && !holds; ++i) {
    zip_stat_t st;
    lib->stat_init(&st);
    if (lib->stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size != *file_size) continue;
    if (!file_crc) {
      std::uint64_t size = 0;
      std::uint32_t crc = 0;
      if (int error = SizeAndCrc(host_path, size, crc); error != 0) return error;
      // The file changed meanwhile: no copy of it, as it is now.
      if (size != *file_size) return 0;
      file_crc = crc;
    }
    std::uint32_t member_crc = 0;
    if (int error = MemberCrc(*lib, zip.get(), static_cast<zip_uint64_t>(i), member_crc);
        error != 0) {
      return error;
    }
    holds = member_crc == *file_crc;
  }
  return 0;
}

void ZipArchiver::RemoveLeftovers(const std::string& directory) {
  RealFileSystem disk;
  for (const std::string& name : disk.ListDirectory(directory)) {
    if (IsArchiveWorkFile(name)) disk.Remove((directory == "/" ? "" : directory) + "/" + name);
  }
}

}  // namespace os
