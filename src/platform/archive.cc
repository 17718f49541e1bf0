/*
 * Lists and extends archives, on disk through libzip or in a map for tests, reporting failures as
 * errno values. Both Add methods collect the whole change first and commit it in one last step, so
 * an early return drops what was collected. FreeMemberName is the companion for callers: it picks
 * names that Add will not refuse, provided `taken` starts with the names MemberNames returned.
 */
#include "platform/archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/file_system.h"
#include "platform/replacing_files.h"

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The errno behind a libzip error, EIO when it has none (a damaged archive).
int ErrnoOf(zip_error_t* error) {
  // Only errors of the system type carry an errno, and a zero there must not be returned, since it
  // would read as success.
  int system = zip_error_code_system(error);
  if (zip_error_system_type(error) == ZIP_ET_SYS && system != 0) return system;
  return zip_error_code_zip(error) == ZIP_ER_MEMORY ? ENOMEM : EIO;
}

// For zip_open failures, where there is no archive handle to ask. libzip fills in the system part
// from the current errno, so this has to run before another call changes it.
int ErrnoOfCode(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  int result = ErrnoOf(&error);
  zip_error_fini(&error);
  return result;
}

struct ZipCloser {
  // Discarding frees the handle without writing, so each early return in Add leaves the archive on
  // disk untouched.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

}  // namespace

std::string FreeMemberName(const std::string& wanted, std::vector<std::string>& taken) {
  std::string name = wanted;
  if (Holds(taken, name)) {
    // Only the last dot counts, and a leading one does not: with the name taken, A.B.LOG becomes
    // A.B-2.LOG and .RC becomes .RC-2.
    std::size_t dot = wanted.find_last_of('.');
    if (dot == 0) dot = std::string::npos;
    const std::string stem = wanted.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : wanted.substr(dot);
    // Built from the wanted stem each time, so the third A.LOG is A-3.LOG and not A-2-3.LOG.
    for (int n = 2; Holds(taken, name); ++n) name = stem + "-" + std::to_string(n) + extension;
  }
  taken.push_back(name);
  return name;
}

int ZipArchiver::MemberNames(const std::string& archive, std::vector<std::string>& names) {
  names.clear();
  int code = 0;
  ZipHandle zip(zip_open(archive.c_str(), ZIP_RDONLY, &code));
  // A missing archive is an empty list and success, so a first addition needs no special case.
  if (!zip) return code == ZIP_ER_NOENT ? 0 : ErrnoOfCode(code);
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr) names.emplace_back(name);
  }
  return 0;
}

int ZipArchiver::Add(const std::string& archive, const std::vector<ArchiveMember>& members) {
  int code = 0;
  ZipHandle zip(zip_open(archive.c_str(), ZIP_CREATE, &code));
  if (!zip) return ErrnoOfCode(code);
  for (const ArchiveMember& member : members) {
    // Also catches a name given twice in `members`, as entries added earlier in this loop are
    // found too. Left to zip_file_add, the clash would come out as EIO.
    if (zip_name_locate(zip.get(), member.name.c_str(), ZIP_FL_ENC_RAW) >= 0) return EEXIST;
    // libzip reads the file only when the archive is written.
    RealFileSystem disk;
    // Opening the file now reports an unreadable one with its own errno, before the archive is
    // written; the handle is dropped at once.
    int error = 0;
    if (!disk.OpenForReading(member.host_path, error)) return error;
    zip_source_t* source = zip_source_file(zip.get(), member.host_path.c_str(), 0, -1);
    if (source == nullptr) return ErrnoOf(zip_get_error(zip.get()));
    const zip_int64_t index =
        zip_file_add(zip.get(), member.name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
      // The archive owns the source only once the add has succeeded; until then it must be freed
      // here.
      zip_source_free(source);
      return ErrnoOf(zip_get_error(zip.get()));
    }
    if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) !=
        0) {
      return ErrnoOf(zip_get_error(zip.get()));
    }
  }
  // Written to a temporary file and renamed over the archive; on failure
  // the temporary file is removed and the archive stays as it was.
  if (zip_close(zip.get()) != 0) return ErrnoOf(zip_get_error(zip.get()));
  // A successful zip_close has already freed the handle, so the closer must not see it again;
  // after a failed one the handle is still valid and the closer discards it.
  zip.release();
  return SyncToDisk(archive);
}

int MemoryArchiver::MemberNames(const std::string& archive, std::vector<std::string>& names) {
  names.clear();
  auto it = archives.find(archive);
  if (it == archives.end()) return 0;
  for (const auto& [name, content] : it->second) names.push_back(name);
  return 0;
}

int MemoryArchiver::Add(const std::string& archive, const std::vector<ArchiveMember>& members) {
  ++additions;
  // Runs before the forced failure, so the hook and the counter see failing additions too.
  if (before_add) before_add(members);
  if (fail_with != 0) return fail_with;
  // A copy, moved back only after the last member has been read; names are checked against it, so
  // duplicates within one call are refused as well.
  Members added = archives[archive];
  for (const ArchiveMember& member : members) {
    for (const auto& [name, content] : added) {
      if (name == member.name) return EEXIST;
    }
    int error = 0;
    std::unique_ptr<ByteSource> source = fs_.OpenForReading(member.host_path, error);
    if (!source) return error;
    std::string content;
    char buffer[4096];
    for (std::ptrdiff_t n; (n = source->Read(buffer, sizeof buffer)) != 0;) {
      // Read gives a negated errno on failure and 0 at the end of the file.
      if (n < 0) return static_cast<int>(-n);
      content.append(buffer, static_cast<std::size_t>(n));
    }
    added.emplace_back(member.name, std::move(content));
  }
  archives[archive] = std::move(added);
  return 0;
}
