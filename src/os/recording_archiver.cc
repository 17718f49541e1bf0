/*
 * Keeps additions in a list in memory and answers questions from that list together with the
 * archiver below. Add asks MemberNames for the names already taken, so an addition recorded
 * earlier can make a later one fail, just as a member on the disk does.
 */
#include "os/recording_archiver.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "os/file_system.h"

namespace os {

int RecordingArchiver::MemberNames(const std::string& archive, std::vector<std::string>& names) {
  const int error = below_.MemberNames(archive, names);
  if (error != 0) return error;
  for (const RecordedAddition& addition : additions_) {
    if (addition.archive != archive) continue;
    for (const RecordedMember& member : addition.members) names.push_back(member.name);
  }
  return 0;
}

int RecordingArchiver::Add(const std::string& archive, const std::vector<ArchiveMember>& members) {
  std::vector<std::string> taken;
  int error = MemberNames(archive, taken);
  if (error != 0) return error;
  // Built aside and stored only after the last member passes: when the second of two fails,
  // neither is recorded.
  RecordedAddition addition{archive, {}};
  for (const ArchiveMember& member : members) {
    if (std::find(taken.begin(), taken.end(), member.name) != taken.end()) return EEXIST;
    // Makes a name given twice within this call fail as well.
    taken.push_back(member.name);
    // Read as the real archiver reads it, so a file it could not read fails here too.
    std::unique_ptr<ByteSource> source = fs_.OpenForReading(member.host_path, error);
    if (!source) return error;
    std::uint64_t size = 0;
    char buffer[1 << 14];
    for (std::ptrdiff_t n; (n = source->Read(buffer, sizeof buffer)) != 0;) {
      // A negative count carries the errno negated.
      if (n < 0) return static_cast<int>(-n);
      size += static_cast<std::uint64_t>(n);
    }
    addition.members.push_back({member.name, member.host_path, size});
  }
  additions_.push_back(std::move(addition));
  return 0;
}

int RecordingArchiver::HoldsCopyOf(const std::string& archive, const std::string& host_path,
                                   bool& holds) {
  holds = false;
  const std::optional<std::uint64_t> size = fs_.FileSize(host_path);
  for (const RecordedAddition& addition : additions_) {
    if (addition.archive != archive) continue;
    for (const RecordedMember& member : addition.members) {
      // A file whose size has changed since it was recorded no longer matches. Without a size
      // nothing recorded matches, and the archiver below decides.
      if (member.host_path == host_path && size && member.size == *size) holds = true;
    }
  }
  if (holds) return 0;
  return below_.HoldsCopyOf(archive, host_path, holds);
}

}  // namespace os
