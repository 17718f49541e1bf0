#include "os/listing_cache.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>

#include "os/dos_path.h"
#include "support/memory_environment.h"
#include "support/memory_file_system.h"

namespace os {

namespace {

// A memory disk that counts its listings, to see the folders listed once.
struct CountingFileSystem : support::MemoryFileSystem {
  std::vector<std::string> ListDirectory(const std::string& path) override {
    ++listings;
    return support::MemoryFileSystem::ListDirectory(path);
  }
  int listings = 0;
};

struct ListingCacheTest : ::testing::Test {
  ListingCacheTest() {
    disk.AddFile("/srv/c/pcb/caller.log", "log");
    disk.AddFile("/srv/c/pcb/Gen/blt1", "");
    disk.AddFile("/srv/c/pcb/GEN/BLT1", "");
    env.values["DOS_DRIVE_C"] = "/srv/c";
  }
  std::optional<std::string> Resolve(std::string_view path) {
    return ResolveDosPath(fs, env, path);
  }
  void Write(const std::string& host) {
    int error = 0;
    std::unique_ptr<ByteSink> sink = fs.OpenForWriting(host, WriteMode::kTruncate, error);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->Close(), 0);
  }
  CountingFileSystem disk;
  ListingCacheFileSystem fs{disk};
  support::MemoryEnvironment env;
};

TEST_F(ListingCacheTest, CaseFreeMatchFoundAndEachFolderListedOnce) {
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  const int listings = disk.listings;
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(Resolve("c:\\Pcb\\Caller.Log"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(disk.listings, listings);
}

TEST_F(ListingCacheTest, ExactMatchWinsOverAListedOne) {
  EXPECT_EQ(Resolve("C:\\PCB\\gen\\BLT1"), "/srv/c/pcb/GEN/BLT1");
  EXPECT_EQ(Resolve("C:\\PCB\\Gen\\blt1"), "/srv/c/pcb/Gen/blt1");
  EXPECT_EQ(Resolve("C:\\PCB\\GEN\\BLT1"), "/srv/c/pcb/GEN/BLT1");
}

TEST_F(ListingCacheTest, FileCreatedAfterTheListingIsFound) {
  EXPECT_EQ(Resolve("C:\\PCB\\NEW.TXT"), "/srv/c/pcb/NEW.TXT");
  // Written by the run under another case: the listing is taken afresh.
  Write("/srv/c/pcb/new.txt");
  EXPECT_EQ(Resolve("C:\\PCB\\NEW.TXT"), "/srv/c/pcb/new.txt");
  // Made by someone else under the very name asked for: the exact stat.
  EXPECT_EQ(Resolve("C:\\PCB\\OTHER.TXT"), "/srv/c/pcb/OTHER.TXT");
  disk.AddFile("/srv/c/pcb/OTHER.TXT", "");
  EXPECT_EQ(Resolve("C:\\PCB\\OTHER.TXT"), "/srv/c/pcb/OTHER.TXT");
}

TEST_F(ListingCacheTest, RemovedFileIsNotFound) {
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(fs.Remove("/srv/c/pcb/caller.log"), 0);
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/pcb/CALLER.LOG");
  // Removed by someone else: the listing names it, the stat does not find it.
  EXPECT_EQ(Resolve("C:\\PCB\\GEN\\Blt1"), "/srv/c/pcb/GEN/BLT1");
  EXPECT_EQ(disk.Remove("/srv/c/pcb/GEN/BLT1"), 0);
  EXPECT_EQ(Resolve("C:\\PCB\\GEN\\Blt1"), "/srv/c/pcb/GEN/Blt1");
}

TEST_F(ListingCacheTest, ReplacedFileIsSeen) {
  disk.AddFile("/srv/c/pcb/work.$$$", "new");
  EXPECT_EQ(Resolve("C:\\PCB\\MAIL.LOG"), "/srv/c/pcb/MAIL.LOG");
  EXPECT_EQ(fs.Replace("/srv/c/pcb/work.$$$", "/srv/c/pcb/mail.log", std::nullopt), 0);
  EXPECT_EQ(Resolve("C:\\PCB\\MAIL.LOG"), "/srv/c/pcb/mail.log");
  EXPECT_EQ(Resolve("C:\\PCB\\WORK.$$$"), "/srv/c/pcb/WORK.$$$");
}

TEST_F(ListingCacheTest, RenamedDirectoryIsLookedForAfresh) {
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  disk.MoveDirectory("/srv/c/pcb", "/srv/c/Pcb");
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/Pcb/caller.log");
  disk.MoveDirectory("/srv/c/Pcb", "/srv/c/board");
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/PCB/CALLER.LOG");
  EXPECT_EQ(Resolve("C:\\BOARD\\CALLER.LOG"), "/srv/c/board/caller.log");
}

TEST_F(ListingCacheTest, FullPathOfAFileMadeLaterIsSeen) {
  EXPECT_EQ(fs.FullPath("/srv/c/pcb/late.txt"), std::nullopt);
  disk.AddFile("/srv/c/pcb/late.txt", "");
  EXPECT_EQ(fs.FullPath("/srv/c/pcb/late.txt"), "/srv/c/pcb/late.txt");
}

#ifndef _WIN32
// The real disk's POSIX calls make the folders, a FIFO and a link.
// On the real disk, whose one look tells a folder or file (the memory
// disk's takes two): the cache finds what the disk alone finds, case-free
// and exact, for a fifo and a link too; a file someone else makes later
// under the name asked for is found, under another case it is missed
// until the run itself writes (the listing is kept till then).
TEST(ListingCacheRealDiskTest, FindsWhatTheDiskFinds) {
  char pattern[] = "/tmp/listing_cache_test.XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  ASSERT_EQ(::mkdir((root + "/pcb").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((root + "/pcb/Gen").c_str(), 0700), 0);
  std::ofstream(root + "/pcb/caller.log") << "log";
  std::ofstream(root + "/pcb/Gen/blt1") << "";
  ASSERT_EQ(::mkfifo((root + "/pcb/Pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((root + "/pcb/caller.log").c_str(), (root + "/pcb/Link").c_str()), 0);
  support::MemoryEnvironment env;
  env.values["DOS_DRIVE_C"] = root;
  RealFileSystem disk;
  ListingCacheFileSystem cache(disk);
  for (const char* dos :
       {"C:\\PCB\\CALLER.LOG", "c:\\pcb\\caller.log", "C:\\PCB\\GEN\\BLT1", "C:\\pcb\\Gen\\blt1",
        "C:\\PCB\\PIPE", "C:\\PCB\\LINK", "C:\\PCB\\MISSING\\X", "C:\\PCB\\CALLER.LOG\\X"}) {
    EXPECT_EQ(ResolveDosPath(cache, env, dos), ResolveDosPath(disk, env, dos)) << dos;
  }
  EXPECT_EQ(ResolveDosPath(cache, env, "C:\\PCB\\PIPE"), root + "/pcb/Pipe");

  EXPECT_EQ(ResolveDosPath(cache, env, "C:\\PCB\\NEW.TXT"), root + "/pcb/NEW.TXT");
  std::ofstream(root + "/pcb/NEW.TXT") << "";
  EXPECT_EQ(ResolveDosPath(cache, env, "C:\\PCB\\NEW.TXT"), root + "/pcb/NEW.TXT");
  std::ofstream(root + "/pcb/late.txt") << "";
  EXPECT_EQ(ResolveDosPath(cache, env, "C:\\PCB\\LATE.TXT"), root + "/pcb/LATE.TXT");
  int error = 0;
  std::unique_ptr<ByteSink> sink =
      cache.OpenForWriting(root + "/pcb/written", WriteMode::kTruncate, error);
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->Close(), 0);
  EXPECT_EQ(ResolveDosPath(cache, env, "C:\\PCB\\LATE.TXT"), root + "/pcb/late.txt");

  EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
}

#endif  // _WIN32

}  // namespace

}  // namespace os
