#include "os/dos_path.h"

#include <gtest/gtest.h>

#include "support/memory_environment.h"
#include "support/memory_file_system.h"

namespace os {

namespace {

struct DosPathTest : ::testing::Test {
  DosPathTest() {
    fs.current_directory = "/home/sysop";
    fs.AddDirectory("/home/sysop");
    fs.AddFile("/srv/c/pcb/caller.log", "log");
    fs.AddFile("/srv/c/pcb/Gen/blt1", "");
    fs.AddFile("/srv/c/pcb/GEN/BLT1", "");
    env.values["DOS_DRIVE_C"] = "/srv/c";
  }
  std::optional<std::string> Resolve(std::string_view path) {
    return ResolveDosPath(fs, env, path);
  }
  support::MemoryFileSystem fs;
  support::MemoryEnvironment env;
};

TEST_F(DosPathTest, MapsDrivesAndMatchesNamesWithoutRegardToCase) {
  EXPECT_EQ(Resolve("C:\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(Resolve("c:/pcb/caller.log"), "/srv/c/pcb/caller.log");
  // An exact match wins over one that differs in case.
  EXPECT_EQ(Resolve("C:\\PCB\\GEN\\BLT1"), "/srv/c/pcb/GEN/BLT1");
  // A file that does not exist yet keeps its name as given.
  EXPECT_EQ(Resolve("C:\\PCB\\NEW.TXT"), "/srv/c/pcb/NEW.TXT");
  // A drive without a DOS_DRIVE_ variable does not exist.
  EXPECT_EQ(Resolve("D:\\PCB\\CALLER.LOG"), std::nullopt);
}

TEST_F(DosPathTest, PlainHostPathsAndRelativePaths) {
  EXPECT_EQ(Resolve("/SRV/C/PCB/CALLER.LOG"), "/srv/c/pcb/caller.log");
  fs.AddFile("/home/sysop/board/Caller", "");
  EXPECT_EQ(Resolve("BOARD\\CALLER"), "/home/sysop/board/Caller");
  EXPECT_EQ(Resolve("CALLER.LOG"), "/home/sysop/CALLER.LOG");
}

TEST_F(DosPathTest, ARootedPathIsOnTheDriveHoldingTheWorkingDirectory) {
  fs.current_directory = "/srv/c/pcb";
  EXPECT_EQ(Resolve("\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(Resolve("C:CALLER.LOG"), "/srv/c/pcb/caller.log");
}

TEST_F(DosPathTest, DotDotStopsAtTheDriveRootAndANulNamesNoFile) {
  EXPECT_EQ(Resolve("C:\\..\\..\\ETC\\PASSWD"), "/srv/c/ETC/PASSWD");
  EXPECT_EQ(Resolve("C:\\PCB\\GEN\\..\\..\\..\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(Resolve("C:\\PCB\\.\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  // On the host and relative to the working directory ".." climbs as usual.
  EXPECT_EQ(Resolve("/SRV/C/PCB/../PCB/CALLER.LOG"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(Resolve("..\\X"), "/home/X");
  fs.current_directory = "/srv/c/pcb";
  EXPECT_EQ(Resolve("\\..\\PCB\\CALLER.LOG"), "/srv/c/pcb/caller.log");
  // The host would cut the name at the NUL and open the log instead.
  EXPECT_EQ(Resolve(std::string_view("C:\\PCB\\CALLER.LOG\0X", 19)), std::nullopt);
}

TEST_F(DosPathTest, FreeSpaceByDriveNumber) {
  fs.free_space = 1234;
  EXPECT_EQ(DriveFreeSpace(fs, env, 3), 1234u);
  EXPECT_EQ(DriveFreeSpace(fs, env, 0), 1234u);
  EXPECT_EQ(DriveFreeSpace(fs, env, 4), std::nullopt);
  EXPECT_EQ(DriveFreeSpace(fs, env, -15), std::nullopt);
}

TEST(DosPathParts, DirectoryAndBaseName) {
  EXPECT_EQ(DosDirectoryPart("C:\\PCB\\CALLER.LOG"), "C:\\PCB\\");
  EXPECT_EQ(DosDirectoryPart("C:CALLER.LOG"), "C:");
  EXPECT_EQ(DosDirectoryPart("CALLER.LOG"), "");
  EXPECT_EQ(DosDirectoryPart("/srv/bbs/caller.log"), "/srv/bbs/");
  EXPECT_EQ(DosBaseName("C:\\PCB\\GEN\\BLT4.ANS"), "BLT4");
  EXPECT_EQ(DosBaseName("C:\\PCB\\GEN\\BLT4"), "BLT4");
  EXPECT_FALSE(HasDirectoryPart("STATUS.CFG"));
  EXPECT_TRUE(HasDirectoryPart("C:STATUS.CFG"));
}

}  // namespace

namespace {

TEST_F(DosPathTest, HostPathsOnAMappedCurrentDrive) {
  fs.current_directory = "/srv/c/pcb";
  fs.AddDirectory("/tmp/elsewhere");
  // The drive root's meaning wins where it exists; a plain host path still works.
  EXPECT_EQ(Resolve("/PCB/CALLER.LOG"), "/srv/c/pcb/caller.log");
  EXPECT_EQ(Resolve("/TMP/ELSEWHERE/X.ERR"), "/tmp/elsewhere/X.ERR");
  EXPECT_EQ(HostToDosPath(fs, env, "/srv/c/pcb"), "C:\\pcb");
  EXPECT_EQ(HostToDosPath(fs, env, "/srv/c"), "C:\\");
  EXPECT_EQ(HostToDosPath(fs, env, "/home/sysop"), "/home/sysop");
}

}  // namespace

}  // namespace os
