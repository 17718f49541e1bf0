// The Windows backend on a real disk (run under Wine or on Windows).
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "os/dos_path.h"
#include "os/file_system.h"
#include "os/platform.h"
#include "os/windows_support.h"
#include "support/memory_environment.h"

namespace os {

namespace {

// A fresh directory in the system's temporary folder, removed afterwards.
class WindowsFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
    dir_ = HostPathFromSystem(temp) + "fs_test." + std::to_string(GetCurrentProcessId()) + "." +
           std::to_string(++count_);
    ASSERT_TRUE(CreateDirectoryW(WideText(dir_).c_str(), nullptr));
  }
  void TearDown() override {
    for (const std::string& name : fs_.ListDirectory(dir_)) fs_.Remove(Path(name));
    EXPECT_TRUE(RemoveDirectoryW(WideText(dir_).c_str()));
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  void Write(const std::string& name, const std::string& content,
             WriteMode mode = WriteMode::kTruncate) {
    int error = 0;
    std::unique_ptr<ByteSink> sink = fs_.OpenForWriting(Path(name), mode, error);
    ASSERT_NE(sink, nullptr) << name << ": " << FileErrorText(error);
    ASSERT_EQ(sink->Write(content.data(), content.size()), 0);
    ASSERT_EQ(sink->Close(), 0);
  }
  static std::string ReadAll(ByteSource& source) {
    std::string content;
    char buffer[256];
    for (std::ptrdiff_t n; (n = source.Read(buffer, sizeof buffer)) > 0;) content.append(buffer, n);
    return content;
  }
  std::string Content(const std::string& name) {
    int error = 0;
    std::unique_ptr<ByteSource> source = fs_.OpenForReading(Path(name), error);
    return source ? ReadAll(*source) : "(" + FileErrorText(error) + ")";
  }

  static inline int count_ = 0;
  RealFileSystem fs_;
  std::string dir_;
};

TEST_F(WindowsFileSystemTest, NamesAreUtf8AndPathsUseSlashes) {
  Write("Grüße.LOG", "x\r\n");
  EXPECT_EQ(fs_.ListDirectory(dir_), std::vector<std::string>{"Grüße.LOG"});
  EXPECT_TRUE(fs_.IsRegularFile(Path("Grüße.LOG")));
  EXPECT_EQ(fs_.FileSize(Path("Grüße.LOG")), 3u);
  // The system finds a name without regard to case, and says it as it is.
  const std::optional<std::string> full = fs_.FullPath(Path("grüße.log"));
  ASSERT_TRUE(full.has_value());
  EXPECT_TRUE(full->ends_with("/Grüße.LOG")) << *full;
  EXPECT_EQ(full->find('\\'), std::string::npos);
  EXPECT_EQ((*full)[1], ':');
  EXPECT_EQ(fs_.CurrentDirectory().find('\\'), std::string::npos);
}

TEST_F(WindowsFileSystemTest, OnlyRegularFilesOpen) {
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {"NUL", kNotRegularFile},
      {dir_, EISDIR},
      {Path("missing"), ENOENT},
      {Path("no/such/dir/file"), ENOENT},
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_EQ(fs_.OpenForReading(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  int error = 0;
  EXPECT_EQ(fs_.OpenForWriting("NUL", WriteMode::kTruncate, error), nullptr);
  EXPECT_EQ(error, kNotRegularFile);
}

TEST_F(WindowsFileSystemTest, WriteModes) {
  Write("LOG", "first\r\n");
  Write("LOG", "second\r\n", WriteMode::kAppend);
  EXPECT_EQ(Content("LOG"), "first\r\nsecond\r\n");
  Write("LOG", "new\r\n", WriteMode::kTruncate);
  EXPECT_EQ(Content("LOG"), "new\r\n");
  Write("LOG", "fresh\r\n", WriteMode::kCreateFresh);
  EXPECT_EQ(Content("LOG"), "fresh\r\n");
}

// The caller log is replaced while the programs still read it, and the
// board may still append to the old file through a handle it holds: the
// reader goes on reading the old file to its end, lines appended to it
// included, while the name already gives the new content.
TEST_F(WindowsFileSystemTest, AReplacedFileStaysReadableToWhoHoldsItOpen) {
  Write("CALLER.LOG", "old 1\r\nold 2\r\n");
  int error = 0;
  std::unique_ptr<ByteSource> reader = fs_.OpenForReading(Path("CALLER.LOG"), error);
  ASSERT_NE(reader, nullptr);
  std::unique_ptr<ByteSink> board =
      fs_.OpenForWriting(Path("CALLER.LOG"), WriteMode::kAppend, error);
  ASSERT_NE(board, nullptr);
  char first[7];
  ASSERT_EQ(reader->Read(first, sizeof first), 7);

  std::unique_ptr<ByteSink> replacement =
      fs_.OpenForWriting(Path("CALLER.LOG"), WriteMode::kReplace, error);
  ASSERT_NE(replacement, nullptr);
  ASSERT_EQ(replacement->Write("new\r\n", 5), 0);
  ASSERT_EQ(replacement->Close(), 0) << FileErrorText(error);
  ASSERT_EQ(board->Write("late\r\n", 6), 0);
  ASSERT_EQ(board->Close(), 0);

  EXPECT_EQ(ReadAll(*reader), "old 2\r\nlate\r\n");
  EXPECT_EQ(Content("CALLER.LOG"), "new\r\n");
  reader.reset();
  // The old file is gone with its last reader: nothing of it is left.
  EXPECT_EQ(fs_.ListDirectory(dir_), std::vector<std::string>{"CALLER.LOG"});
}

// A holder that does not share deletion keeps the name: the replacement
// fails before anything moves, and the old file stays whole.
TEST_F(WindowsFileSystemTest, AHolderThatForbidsTheMoveKeepsTheOldFile) {
  Write("CALLER.LOG", "old\r\n");
  HANDLE board = CreateFileW(WideText(Path("CALLER.LOG")).c_str(), FILE_APPEND_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(board, INVALID_HANDLE_VALUE);
  Write("LOG.$$$", "new\r\n");
  EXPECT_EQ(fs_.Replace(Path("LOG.$$$"), Path("CALLER.LOG"), std::nullopt), EACCES);
  CloseHandle(board);
  EXPECT_EQ(Content("CALLER.LOG"), "old\r\n");
  EXPECT_EQ(fs_.ListDirectory(dir_), std::vector<std::string>{"CALLER.LOG"});
}

TEST_F(WindowsFileSystemTest, ReplaceAndADroppedReplacement) {
  Write("BLT1", "old\r\n");
  int error = 0;
  std::unique_ptr<ByteSink> dropped = fs_.OpenForWriting(Path("BLT1"), WriteMode::kReplace, error);
  ASSERT_NE(dropped, nullptr);
  ASSERT_EQ(dropped->Write("half", 4), 0);
  dropped->Drop();
  EXPECT_EQ(Content("BLT1"), "old\r\n");
  EXPECT_EQ(fs_.ListDirectory(dir_), std::vector<std::string>{"BLT1"});

  Write("LOG.$$$", "new\r\n");
  EXPECT_EQ(fs_.Replace(Path("LOG.$$$"), Path("BLT1"), std::nullopt), 0);
  EXPECT_EQ(Content("BLT1"), "new\r\n");
  // Named in another case, the file keeps its own name.
  Write("LOG.$$$", "newer\r\n");
  EXPECT_EQ(fs_.Replace(Path("LOG.$$$"), Path("blt1"), std::nullopt), 0);
  EXPECT_EQ(fs_.ListDirectory(dir_), std::vector<std::string>{"BLT1"});
  EXPECT_EQ(Content("BLT1"), "newer\r\n");
  Write("MAIL.$$$", "created\r\n");
  EXPECT_EQ(fs_.Replace(Path("MAIL.$$$"), Path("NEW"), std::nullopt), 0);
  EXPECT_EQ(Content("NEW"), "created\r\n");
  EXPECT_EQ(fs_.ListDirectory(dir_).size(), 2u);
}

TEST_F(WindowsFileSystemTest, ADirectoryIsLockedOnceWhateverThePath) {
  int error = 0;
  std::unique_ptr<FileLock> lock = fs_.TryLockDirectory(dir_, error);
  ASSERT_NE(lock, nullptr) << FileErrorText(error);
  std::string other = dir_;
  for (char& c : other) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(fs_.TryLockDirectory(other, error), nullptr);
  EXPECT_EQ(error, EWOULDBLOCK);
  lock.reset();
  EXPECT_NE(fs_.TryLockDirectory(other, error), nullptr);
  EXPECT_EQ(fs_.TryLockDirectory(Path("missing"), error), nullptr);
  EXPECT_NE(error, EWOULDBLOCK);
}

// The texts read as on Linux, whose C library knows every errno value.
TEST(WindowsErrorTest, SystemCodesAndTheirTexts) {
  EXPECT_EQ(FileErrorText(ErrnoFromSystem(ERROR_FILE_NOT_FOUND)), "No such file or directory");
  EXPECT_EQ(FileErrorText(ErrnoFromSystem(ERROR_PATH_NOT_FOUND)), "No such file or directory");
  EXPECT_EQ(FileErrorText(ErrnoFromSystem(ERROR_ACCESS_DENIED)), "Permission denied");
  EXPECT_EQ(FileErrorText(ErrnoFromSystem(ERROR_DISK_FULL)), "No space left on device");
  EXPECT_EQ(FileErrorText(ErrnoFromSystem(ERROR_LOCK_VIOLATION)),
            "Resource temporarily unavailable");
}

TEST(WindowsDrivesTest, AnUnmappedDriveIsTheHostsDrive) {
  RealFileSystem fs;
  support::MemoryEnvironment env;
  EXPECT_EQ(ResolveDosPath(fs, env, "C:\\"), "C:/");
  EXPECT_EQ(HostToDosPath(fs, env, "C:/BBS/CALLER.LOG"), "C:\\BBS\\CALLER.LOG");
  // A letter the host has no drive of is a missing drive, as on DOS.
  char missing = 0;
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'Y' && missing == 0; ++letter) {
    if ((drives & (1u << (letter - 'A'))) == 0) missing = letter;
  }
  ASSERT_NE(missing, 0);
  EXPECT_EQ(ResolveDosPath(fs, env, std::string(1, missing) + ":\\CALLER.LOG"), std::nullopt);
  // A mapped drive is the mapping, even where the host has that letter.
  env.values["DOS_DRIVE_C"] = "C:/windows";
  EXPECT_EQ(ResolveDosPath(fs, env, "C:\\"), fs.FullPath("C:/windows"));
}

TEST_F(WindowsFileSystemTest, TheProgramDirectoryByTheHostsConventions) {
  Write("veskoran.exe", "MZ");
  support::MemoryEnvironment env;
  Platform sys;
  sys.fs = &fs_;
  sys.env = &env;
  std::string windows_path = dir_ + "/veskoran.exe";
  for (char& c : windows_path) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(FindProgramFileDirectory(sys, windows_path), fs_.FullPath(dir_));
  // Started by its bare name in a directory without it (the temporary
  // folder, not the test's own, which may hold a veskoran.exe): found by
  // PATH, its parts split by ";", with ".exe".
  wchar_t before[MAX_PATH + 1];
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH + 1, before), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(WideText(dir_ + "/..").c_str()));
  env.values["PATH"] = "C:\\nowhere;" + dir_;
  const auto by_name = FindProgramFileDirectory(sys, "veskoran");
  const auto by_file_name = FindProgramFileDirectory(sys, "VESKORAN.EXE");
  EXPECT_TRUE(SetCurrentDirectoryW(before));
  EXPECT_EQ(by_name, fs_.FullPath(dir_));
  EXPECT_EQ(by_file_name, fs_.FullPath(dir_));
}

}  // namespace

}  // namespace os
