// A fake archiver for tests: archives as lists of (name, content) in memory,
// the members' content read through a file system (the tests' memory disk),
// with a failure and a look at the disk to inject at every addition.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "os/archive.h"

namespace os {
class FileSystem;
}  // namespace os

namespace support {

class MemoryArchiver : public os::Archiver {
 public:
  explicit MemoryArchiver(os::FileSystem& fs) : fs_(fs) {}
  int MemberNames(const std::string& archive, std::vector<std::string>& names) override;
  int Add(const std::string& archive, const std::vector<os::ArchiveMember>& members) override;
  int HoldsCopyOf(const std::string& archive, const std::string& host_path, bool& holds) override;
  // Memory archives leave no temporary files.
  void RemoveLeftovers(const std::string& /*directory*/) override {}

  using Members = std::vector<std::pair<std::string, std::string>>;
  std::map<std::string, Members> archives;
  // When not 0, every addition fails with this errno and changes nothing.
  int fail_with = 0;
  int additions = 0;  // calls of Add
  // Called at the start of every Add, to look at the disk at that moment.
  std::function<void(const std::vector<os::ArchiveMember>&)> before_add;

 private:
  os::FileSystem& fs_;
};

}  // namespace support
