#include "cleanup/start_up.h"

#include <gtest/gtest.h>

#include <string>

#include "os/failures.h"
#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

// An argument as typed, with the path, directory and drive number expected from it.
struct PathCase {
  std::string argument;
  std::string log_path;
  std::string log_dir;
  int drive;
};

TEST(CleanupStartUpTest, LogPathDirectoryAndDrive) {
  const PathCase cases[] = {
      {"caller", "CALLER", "", 0},
      {"pcb\\caller", "PCB\\CALLER", "PCB\\", 0},
      {"..\\caller", "..\\CALLER", "..\\", 0},
      {"d:\\pcb\\caller", "D:\\PCB\\CALLER", "D:\\PCB\\", 4},
      {"D:CALLER", "D:CALLER", "D:", 4},
      {"c:/pcb/caller", "C:/PCB/CALLER", "C:/PCB/", 3},
      {std::string(90, 'a'), std::string(79, 'A'), "", 0},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.argument);
    support::CleanupFakes fakes;
    auto ctx = fakes.Context({c.argument});
    // None of the logs exists: the help screen ends the start-up.
    EXPECT_THROW(CleanupStartUp(*ctx), os::ProgramExit);
    EXPECT_EQ(ctx->LogPath.str(), c.log_path);
    EXPECT_EQ(ctx->LogDir.str(), c.log_dir);
    EXPECT_EQ(ctx->LogDrive, c.drive);
  }
}

TEST(CleanupStartUpTest, TheWorkingScreenAndTheTemporaryFile) {
  support::CleanupFakes fakes;
  fakes.SetToday(1995, 1, 15, 21, 41);
  fakes.fs.AddFile("/board/CALLER", "01-14-95 (20:03) NODE 1 ONLINE\r\n");
  auto ctx = fakes.Context({"CALLER"});
  fakes.screen().SetAttribute(3);
  CleanupStartUp(*ctx);
  EXPECT_EQ(ctx->TodayDate, "01-15-95");
  EXPECT_EQ(ctx->StartTime, "09:41p");
  EXPECT_EQ(ctx->Out.SavedTextAttribute, 3);
  EXPECT_TRUE(ctx->Out.ColourEnabled);
  EXPECT_EQ(ctx->VideoKind, 'C');
  EXPECT_FALSE(fakes.screen().cursor_visible());
  EXPECT_EQ(ctx->StartSizeText, "32");
  EXPECT_EQ(ctx->StatusRow, 2);
  EXPECT_EQ(fakes.screen().RowText(2), "    Working! Please Wait!     \xB3");
  EXPECT_EQ(fakes.screen().At(5, 2).attribute, 15);
  EXPECT_EQ(fakes.screen().At(31, 2).attribute, 10);
  EXPECT_EQ(fakes.screen().At(1, 3).character, 0xDA);
  ASSERT_NE(ctx->TempLogFile, nullptr);
  EXPECT_EQ(fakes.fs.events, (std::vector<std::string>{"open fresh /board/LOG.$$$"}));
}

TEST(CleanupStartUpTest, MonochromeVideo) {
  support::CleanupFakes fakes;
  os::Screen mono(25, false);
  auto ctx = fakes.Context({});
  ctx->sys.console = &mono;
  EXPECT_THROW(CleanupStartUp(*ctx), os::ProgramExit);
  EXPECT_FALSE(ctx->Out.ColourEnabled);
  EXPECT_EQ(ctx->VideoKind, 'M');
}

TEST(CleanupStartUpTest, ATemporaryFileThatCannotBeCreated) {
  support::CleanupFakes fakes;
  fakes.fs.AddFile("/board/CALLER", "01-14-95 (20:03) NODE 1 ONLINE\r\n");
  fakes.fs.denied.insert("/board/LOG.$$$");
  auto ctx = fakes.Context({"CALLER"});
  EXPECT_THROW(CleanupStartUp(*ctx), os::ProgramExit);
  EXPECT_EQ(fakes.screen().RowText(2), "   Could not open temporary log file");
  EXPECT_EQ(fakes.screen().RowText(3), "   Program Terminated!");
  EXPECT_NE(support::Lines(*fakes.fs.Content("/board/DRIMBLET.ERR"))
                .find("Could not open temporary log file: 03-12-96 - 07:45p\n"),
            std::string::npos);
}

TEST(GetLogSizeTest, SizeOrZero) {
  support::CleanupFakes fakes;
  fakes.fs.AddFile("/board/caller", std::string(1234, 'x'));
  auto ctx = fakes.Context({});
  ctx->LogPath = "CALLER";
  GetLogSize(*ctx);
  EXPECT_EQ(ctx->WorkLine, "1234");
  ctx->LogPath = "NOTHERE";
  GetLogSize(*ctx);
  EXPECT_EQ(ctx->WorkLine, "0");
}

// Another run holds the log's directory: the run ends with its own status,
// with no temporary file, no record and no "Abnormal Exit".
TEST(CleanupStartUpTest, AnotherRunOnTheLogStopsTheRunHavingWrittenNothing) {
  support::CleanupFakes fakes;
  fakes.fs.AddFile("/board/CALLER", "01-14-95 (20:03) NODE 1 ONLINE\r\n");
  fakes.fs.locked.insert("/board");
  auto ctx = fakes.Context({"CALLER"});
  ctx->RunLockWait = std::chrono::milliseconds(0);
  EXPECT_EQ(RunCleanup(*ctx), os::kRunLockStatus);
  EXPECT_EQ(fakes.screen().RowText(1), "   Another run is working on CALLER");
  EXPECT_EQ(fakes.screen().RowText(2), "   Nothing done, try again later!");
  EXPECT_EQ(fakes.screen().FinalText().find("Abnormal Exit"), std::string::npos);
  EXPECT_TRUE(fakes.fs.events.empty());
  EXPECT_FALSE(fakes.fs.Exists("/board/DRIMBLET.ERR"));
  EXPECT_FALSE(fakes.fs.Exists("/board/LOG.$$$"));
}

}  // namespace

}  // namespace cleanup
