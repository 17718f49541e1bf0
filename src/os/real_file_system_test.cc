#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "os/file_system.h"

namespace os {

namespace {

// A fresh directory of the host, removed afterwards.
class RealFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/real_fs_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  RealFileSystem fs_;
  std::string dir_;
};

// A FIFO with no one at its other end would hold an open for ever, and
// /dev/zero would be read without end: neither is taken for a file.
TEST_F(RealFileSystemTest, OnlyRegularFilesOpenAndNothingWaits) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {Path("fifo"), kNotRegularFile},   {"/dev/zero", kNotRegularFile},
      {"/dev/urandom", kNotRegularFile}, {dir_, EISDIR},
      {Path("missing"), ENOENT},
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_EQ(fs_.OpenForReading(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  for (WriteMode mode : {WriteMode::kTruncate, WriteMode::kAppend}) {
    int error = 0;
    EXPECT_EQ(fs_.OpenForWriting(Path("fifo"), mode, error), nullptr);
    EXPECT_EQ(error, kNotRegularFile);
    EXPECT_EQ(fs_.OpenForWriting("/dev/null", mode, error), nullptr);
    EXPECT_EQ(error, kNotRegularFile);
  }
  // The FIFO is still there, untouched.
  struct stat st {};
  ASSERT_EQ(::stat(Path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(FileErrorText(kNotRegularFile), "not a regular file");
}

// The one look for "folder or file" (the DOS-name look-up's) tells what the
// two looks tell, links followed, for every kind of entry.
TEST_F(RealFileSystemTest, DirectoryOrRegularFileAsTheTwoLooks) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(Path("dir").c_str(), 0700), 0);
  int error = 0;
  ASSERT_NE(fs_.OpenForWriting(Path("file"), WriteMode::kTruncate, error), nullptr);
  ASSERT_EQ(::symlink(Path("file").c_str(), Path("to-file").c_str()), 0);
  ASSERT_EQ(::symlink(Path("dir").c_str(), Path("to-dir").c_str()), 0);
  ASSERT_EQ(::symlink(Path("missing").c_str(), Path("dangling").c_str()), 0);
  const struct {
    std::string path;
    bool either;
  } cases[] = {
      {Path("file"), true},     {Path("dir"), true},       {Path("to-file"), true},
      {Path("to-dir"), true},   {Path("fifo"), false},     {"/dev/null", false},
      {Path("missing"), false}, {Path("dangling"), false}, {Path("file/below"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fs_.IsDirectoryOrRegularFile(c.path), c.either) << c.path;
    EXPECT_EQ(fs_.IsDirectory(c.path) || fs_.IsRegularFile(c.path), c.either) << c.path;
  }
}

// A FIFO whose other end is open (a reader waiting) is refused as well,
// before anything is written to it.
TEST_F(RealFileSystemTest, AFifoWithAReaderIsRefusedToo) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  int reader = ::open(Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int error = 0;
  EXPECT_EQ(fs_.OpenForWriting(Path("fifo"), WriteMode::kAppend, error), nullptr);
  EXPECT_EQ(error, kNotRegularFile);
  char byte = 0;
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // nothing arrived; no writer is left
  ::close(reader);
}

TEST_F(RealFileSystemTest, ARegularFileReadsAndWritesBlockingAsUsual) {
  int error = 0;
  std::unique_ptr<ByteSink> sink = fs_.OpenForWriting(Path("f"), WriteMode::kTruncate, error);
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->Write("abc", 3), 0);
  EXPECT_EQ(sink->Close(), 0);
  std::unique_ptr<ByteSource> source = fs_.OpenForReading(Path("f"), error);
  ASSERT_NE(source, nullptr);
  char buffer[8];
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
}

}  // namespace

}  // namespace os
