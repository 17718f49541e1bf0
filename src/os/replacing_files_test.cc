// The replacement of a file refused when another file has taken its place
// since the file was opened: on the disk and on the memory disk alike.
#include "os/replacing_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "support/memory_file_system.h"

namespace os {

namespace {

// A file system with a directory to work in, and the means a test needs
// beside the interface: writing a file and reading it back.
struct Disk {
  std::string dir;
  FileSystem* fs = nullptr;
  std::function<void(const std::string&, const std::string&)> put;
  std::function<std::string(const std::string&)> get;
};

std::string HostRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void HostWrite(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

class ReplaceSwappedTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      char pattern[] = "/tmp/replace_swapped.XXXXXX";
      ASSERT_NE(::mkdtemp(pattern), nullptr);
      disk_ = {pattern, &real_, HostWrite, HostRead};
    } else {
      memory_.AddDirectory("/board");
      disk_ = {"/board", &memory_,
               [this](const std::string& path, const std::string& content) {
                 memory_.AddFile(path, content);
               },
               [this](const std::string& path) {
                 const std::string* content = memory_.Content(path);
                 return content ? *content : std::string("(missing)");
               }};
    }
  }
  void TearDown() override {
    if (GetParam()) {
      const std::string command = "rm -rf '" + disk_.dir + "'";
      EXPECT_EQ(std::system(command.c_str()), 0);
    }
  }
  std::string Path(const std::string& name) const { return disk_.dir + "/" + name; }
  // The identity of the log as a reader that opened it sees it.
  std::optional<FileId> OpenedIdentity() {
    int error = 0;
    std::unique_ptr<ByteSource> source = disk_.fs->OpenForReading(Path("CALLER"), error);
    EXPECT_EQ(error, 0);
    return source ? source->Identity() : std::nullopt;
  }

  RealFileSystem real_;
  support::MemoryFileSystem memory_;
  Disk disk_;
};

TEST_P(ReplaceSwappedTest, OnlyTheFileReadIsReplaced) {
  struct Case {
    const char* what;
    // What happens to the log between its opening and its replacement.
    std::function<void()> meanwhile;
    int result;
    const char* log_after;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, 0, "new\r\n"},
      {"the board appends to it", [&] { disk_.put(Path("CALLER"), "old\r\nmore\r\n"); }, 0,
       "new\r\n"},
      {"another file renamed over it",
       [&] {
         disk_.put(Path("OTHER"), "swapped in\r\nhalf");
         ASSERT_EQ(disk_.fs->Replace(Path("OTHER"), Path("CALLER"), std::nullopt), 0);
       },
       kFileSwapped, "swapped in\r\nhalf"},
      {"removed", [&] { ASSERT_EQ(disk_.fs->Remove(Path("CALLER")), 0); }, kFileSwapped,
       "(missing)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk_.fs->Remove(Path("CALLER"));
    disk_.put(Path("CALLER"), "old\r\n");
    const std::optional<FileId> read_from = OpenedIdentity();
    ASSERT_TRUE(read_from.has_value());
    c.meanwhile();
    disk_.put(Path("LOG.$$$"), "new\r\n");
    EXPECT_EQ(disk_.fs->Replace(Path("LOG.$$$"), Path("CALLER"), read_from), c.result);
    const std::string after = disk_.get(Path("CALLER"));
    if (std::string(c.log_after) == "(missing)") {
      EXPECT_FALSE(disk_.fs->IsRegularFile(Path("CALLER")));
    } else {
      EXPECT_EQ(after, c.log_after);
    }
    // The work file is gone either way.
    EXPECT_FALSE(disk_.fs->IsRegularFile(Path("LOG.$$$")));
  }
}

INSTANTIATE_TEST_SUITE_P(OnBothDisks, ReplaceSwappedTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Real") : std::string("Memory");
                         });

}  // namespace

}  // namespace os
