/*
 * Runs the exit handler on a fake console and file system and checks what each exit status leaves
 * on the screen, in the error file and in the record. The fixture hides the cursor and sets
 * attribute 13 beforehand, so a return to a visible cursor and attribute 7 is a change the tests
 * can see. Statuses 0 and 1 must record nothing, while 100, 101 and 255 take the abnormal path.
 */
#include "cleanup/exit_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

const std::string kRule(63, '*');

class CleanupExitHandlerTest : public ::testing::Test {
 protected:
  CleanupExitHandlerTest() {
    ctx_ = fakes_.Context({"CALLER"});
    ctx_->Out.ColourEnabled = true;
    ctx_->Out.SavedTextAttribute = 7;
    ctx_->TodayDate = "01-16-95";
    ctx_->StartTime = "10:00a";
    ctx_->StatusRow = 2;
    fakes_.screen().HideCursor();
    fakes_.screen().SetAttribute(13);
  }
  // Null as long as no error file exists, which is how a test proves that nothing was recorded.
  const std::string* ErrorFile() { return fakes_.fs.Content("/board/DRIMBLET.ERR"); }

  support::CleanupFakes fakes_;
  std::unique_ptr<CleanupContext> ctx_;
};

TEST_F(CleanupExitHandlerTest, NormalEndsAndStopsOnlyRestoreTheConsole) {
  for (int status : {0, 1}) {
    CleanupExitHandler(*ctx_, status);
    EXPECT_EQ(ErrorFile(), nullptr);
    EXPECT_EQ(fakes_.screen().Attribute(), 7);
    EXPECT_TRUE(fakes_.screen().cursor_visible());
    EXPECT_EQ(fakes_.screen().RowText(2), "");
  }
}

TEST_F(CleanupExitHandlerTest, TheUsersBreak) {
  CleanupExitHandler(*ctx_, 255);
  EXPECT_EQ(fakes_.screen().RowText(2), "Abnormal Exit");
  EXPECT_EQ(fakes_.screen().RowText(3), "User Termination");
  // The break's text fills rows 2 and 3, so the banner's first cell falls on row 4, and StatusRow
  // ends at the console's row after the banner.
  EXPECT_EQ(fakes_.screen().At(1, 4).character, 0xDA);
  EXPECT_EQ(ctx_->StatusRow, 8);
  EXPECT_EQ(support::Lines(*ErrorFile()), kRule + "\nTermination Error: 01-16-95 - 10:00a\n" +
                                              "User Termination\n" + kRule + "\n");
  EXPECT_EQ(fakes_.screen().Attribute(), 7);
  EXPECT_TRUE(fakes_.screen().cursor_visible());
}

TEST_F(CleanupExitHandlerTest, ARunTimeFailure) {
  CleanupExitHandler(*ctx_, 100);
  EXPECT_EQ(fakes_.screen().RowText(2), "Abnormal Exit");
  EXPECT_EQ(fakes_.screen().RowText(3), "Error: 100");
  EXPECT_EQ(fakes_.screen().RowText(4), "Please make note of this error and report it!");
  EXPECT_EQ(fakes_.screen().At(1, 2).attribute, 14);
  EXPECT_EQ(fakes_.screen().At(1, 3).attribute, 12);
  EXPECT_EQ(fakes_.screen().At(1, 4).attribute, 14);
  EXPECT_EQ(support::Lines(*ErrorFile()),
            kRule + "\nTermination Error: 01-16-95 - 10:00a\n" + "Program Error: 100\n" +
                "This information should be reported to author\n" +
                "with as much detail as is possible...\n" + kRule + "\n");
}

TEST_F(CleanupExitHandlerTest, AnErrorFileThatCannotBeWrittenKeepsTheStatus) {
  // The handler shows its text before it tries the record and catches os::IoFailure from it, so a
  // denied file costs neither the text nor the cursor.
  fakes_.fs.denied.insert("/board/DRIMBLET.ERR");
  CleanupExitHandler(*ctx_, 101);
  EXPECT_EQ(fakes_.screen().RowText(3), "Error: 101");
  EXPECT_TRUE(fakes_.screen().cursor_visible());
}

TEST_F(CleanupExitHandlerTest, MonochromeSetsNoColour) {
  ctx_->Out.ColourEnabled = false;
  // Starts from 7 instead of the fixture's 13, so another attribute in rows 2 to 8 must come from
  // a colour the handler set.
  fakes_.screen().SetAttribute(7);
  CleanupExitHandler(*ctx_, 255);
  for (int row = 2; row <= 8; ++row) {
    for (int column = 1; column <= 58; ++column) {
      EXPECT_EQ(fakes_.screen().At(column, row).attribute, 7) << column << "," << row;
    }
  }
}

TEST_F(CleanupExitHandlerTest, ClosesTheFilesAndLeavesTheTemporaryFile) {
  fakes_.fs.AddFile("/board/CALLER", "x\r\n");
  ctx_->CallerLogFile = os::OpenTextForReadingOrFail(ctx_->sys, "CALLER");
  ctx_->TempLogFile =
      os::OpenTextForWritingOrFail(ctx_->sys, "LOG.$$$", os::WriteMode::kCreateFresh);
  ctx_->TempLogFile->WriteLine("partial");
  CleanupExitHandler(*ctx_, 255);
  EXPECT_EQ(ctx_->CallerLogFile, nullptr);
  EXPECT_EQ(ctx_->TempLogFile, nullptr);
  // The unfinished line must survive the writer's release.
  EXPECT_EQ(*fakes_.fs.Content("/board/LOG.$$$"), "partial\r\n");
}

}  // namespace

}  // namespace cleanup
