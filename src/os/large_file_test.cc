// Files past 4 GiB on the real disk (sparse, so they take no room). A 32-bit
// build without 64-bit file offsets fails here: stat, and on a 32-bit kernel
// open too, end with EOVERFLOW.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "os/file_system.h"

namespace os {

namespace {

constexpr std::uint64_t kFar = (std::uint64_t{5} << 30) + 7;  // past 4 GiB
constexpr char kTail[] = "03-31-96 tail\r\n";
constexpr std::uint64_t kSize = kFar + sizeof kTail - 1;

class LargeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/large_file_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    path_ = dir_ + "/CALLER.LOG";
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const auto tail = static_cast<std::size_t>(sizeof kTail - 1);
    ASSERT_EQ(::pwrite(fd, kTail, tail, static_cast<off_t>(kFar)), static_cast<ssize_t>(tail));
    ::close(fd);
  }
  void TearDown() override {
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }

  RealFileSystem fs_;
  std::string dir_, path_;
};

TEST_F(LargeFileTest, IsFoundAndMeasured) {
  EXPECT_TRUE(fs_.IsRegularFile(path_));
  EXPECT_EQ(fs_.FileSize(path_), kSize);
  std::vector<std::string> names = fs_.ListDirectory(dir_);
  EXPECT_NE(std::find(names.begin(), names.end(), "CALLER.LOG"), names.end());
}

TEST_F(LargeFileTest, IsOpenedAndAppendedTo) {
  int error = 0;
  std::unique_ptr<ByteSource> source = fs_.OpenForReading(path_, error);
  ASSERT_NE(source, nullptr) << "errno " << error;
  char bytes[4] = {1, 1, 1, 1};
  EXPECT_EQ(source->Read(bytes, sizeof bytes), 4);
  EXPECT_EQ(std::string(bytes, 4), std::string(4, '\0'));
  source.reset();

  std::unique_ptr<ByteSink> sink = fs_.OpenForWriting(path_, WriteMode::kAppend, error);
  ASSERT_NE(sink, nullptr) << "errno " << error;
  EXPECT_EQ(sink->Write("x", 1), 0);
  EXPECT_EQ(sink->Close(), 0);
  EXPECT_EQ(fs_.FileSize(path_), kSize + 1);
}

}  // namespace

}  // namespace os
