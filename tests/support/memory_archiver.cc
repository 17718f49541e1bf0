/*
 * Stands in for real archives with a map from archive path to a list of names and contents. Add
 * reads the members through the file system into a copy of the list and stores it once all of them
 * are read, so a failure midway leaves the existing members as they were. Results are 0 or an
 * errno value.
 */
#include "support/memory_archiver.h"

#include <cerrno>
#include <memory>

#include "os/file_system.h"

namespace support {

namespace {

// The whole content of a file through `fs`; false when it cannot be read.
bool ReadAll(os::FileSystem& fs, const std::string& path, std::string& content, int& error) {
  std::unique_ptr<os::ByteSource> source = fs.OpenForReading(path, error);
  if (!source) return false;
  char buffer[1 << 16];
  // Read gives a byte count, 0 at the end and a negated errno on failure.
  for (std::ptrdiff_t n; (n = source->Read(buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      error = static_cast<int>(-n);
      return false;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int MemoryArchiver::MemberNames(const std::string& archive, std::vector<std::string>& names) {
  names.clear();
  auto it = archives.find(archive);
  // An archive that does not exist counts as one without members, not as an error.
  if (it == archives.end()) return 0;
  for (const auto& [name, content] : it->second) names.push_back(name);
  return 0;
}

int MemoryArchiver::Add(const std::string& archive, const std::vector<os::ArchiveMember>& members) {
  ++additions;
  if (before_add) before_add(members);
  // Comes after the counter and the hook, so a failing addition is still counted and seen by the
  // test.
  if (fail_with != 0) return fail_with;
  Members added = archives[archive];
  for (const os::ArchiveMember& member : members) {
    for (const auto& [name, content] : added) {
      // `added` already holds the earlier members of this call, so a name given twice in one call
      // is refused like one already in the archive.
      if (name == member.name) return EEXIST;
    }
    int error = 0;
    std::unique_ptr<os::ByteSource> source = fs_.OpenForReading(member.host_path, error);
    if (!source) return error;
    std::string content;
    char buffer[4096];
    for (std::ptrdiff_t n; (n = source->Read(buffer, sizeof buffer)) != 0;) {
      if (n < 0) return static_cast<int>(-n);
      content.append(buffer, static_cast<std::size_t>(n));
    }
    added.emplace_back(member.name, std::move(content));
  }
  archives[archive] = std::move(added);
  return 0;
}

int MemoryArchiver::HoldsCopyOf(const std::string& archive, const std::string& host_path,
                                bool& holds) {
  holds = false;
  std::string content;
  int error = 0;
  if (!ReadAll(fs_, host_path, content, error)) return error;
  auto it = archives.find(archive);
  if (it == archives.end()) return 0;
  // Only contents are compared; a member under another name counts as a copy.
  for (const auto& [name, member] : it->second) holds = holds || member == content;
  return 0;
}

}  // namespace support
