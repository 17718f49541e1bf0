// An archiver that writes nothing, for a dry run: it answers from the
// archives on the disk, refuses what the real one would refuse (a name the
// archive holds, a member that cannot be read), and records every addition
// in place of making it. Later questions about the archive see the members
// recorded, as they would see the members added. Part of the status
// generator as shipped (its dry run), not a fake: the tests' archiver is in
// tests/support/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/archive.h"

namespace os {

class FileSystem;

// A member that would have been added: its name in the archive, the file
// it comes from and that file's size at that moment.
struct RecordedMember {
  std::string name;
  std::string host_path;
  std::uint64_t size = 0;
};

struct RecordedAddition {
  std::string archive;  // host path
  std::vector<RecordedMember> members;
};

class RecordingArchiver : public Archiver {
 public:
  // `below` lists the archives on the disk; the members are read from
  // `fs` (the dry run's file system, which sees its own writes).
  RecordingArchiver(Archiver& below, FileSystem& fs) : below_(below), fs_(fs) {}
  int MemberNames(const std::string& archive, std::vector<std::string>& names) override;
  int Add(const std::string& archive, const std::vector<ArchiveMember>& members) override;
  // A member recorded from the same file, or one of the disk's archive.
  int HoldsCopyOf(const std::string& archive, const std::string& host_path, bool& holds) override;
  // A dry run removes nothing.
  void RemoveLeftovers(const std::string& /*directory*/) override {}

  // Every addition made, in order.
  const std::vector<RecordedAddition>& Additions() const { return additions_; }

 private:
  Archiver& below_;
  FileSystem& fs_;
  std::vector<RecordedAddition> additions_;
};

}  // namespace os
