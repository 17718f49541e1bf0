/*
 * Runs the error record against a fake file system and compares the whole file, so a missing or
 * doubled rule line fails as well as a wrong text.
 */
#include "cleanup/cleanup_error_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

const std::string kRule(63, '*');

TEST(AppendCleanupErrorRecordTest, TheExampleRecordInANewFile) {
  support::CleanupFakes fakes;
  // Maps drive C to /c, so the DOS path of the argument leads to the file added below; the record
  // shows that path in upper case.
  fakes.fake.env.values["DOS_DRIVE_C"] = "/c";
  fakes.fs.AddFile("/c/PCB/CALLER", "x\r\n");
  auto ctx = fakes.Context({"c:\\pcb\\caller"});
  ctx->TodayDate = "01-15-95";
  ctx->StartTime = "09:41p";
  ctx->ErrorMessage = "No 245760 free Hard drive space for C:\\PCB\\CALLER";
  AppendCleanupErrorRecord(*ctx);
  EXPECT_EQ(*fakes.fs.Content("/board/DRIMBLET.ERR"),
            kRule + "\r\n" +
                "No 245760 free Hard drive space for C:\\PCB\\CALLER: 01-15-95 - 09:41p\r\n"
                "Command Line: DRIMBLET C:\\PCB\\CALLER\r\n"
                "C:\\PCB\\CALLER was not altered in any way\r\n" +
                kRule + "\r\n");
}

TEST(AppendCleanupErrorRecordTest, LaterRecordsAreAppendedBelow) {
  support::CleanupFakes fakes;
  // The file exists under a lower-case name and must be found as DRIMBLET.ERR. Its last rule
  // already separates the records, so the new one adds only its closing rule.
  fakes.fs.AddFile("/board/drimblet.err", kRule + "\r\nold record\r\n" + kRule + "\r\n");
  auto ctx = fakes.Context({"missing"});
  ctx->TodayDate = "01-15-95";
  ctx->StartTime = "09:41p";
  ctx->ErrorMessage = "Command line error";
  AppendCleanupErrorRecord(*ctx);
  EXPECT_EQ(support::Lines(*fakes.fs.Content("/board/drimblet.err")),
            kRule + "\nold record\n" + kRule + "\n" +
                "Command line error: 01-15-95 - 09:41p\n"
                "Command Line: DRIMBLET MISSING\n"
                "File not found: MISSING\n"
                "Is this a valid [path]log file?\n" +
                kRule + "\n");
}

// The failure has to leave the function as IoFailure, not be swallowed: the caller would otherwise
// take the record as written.
TEST(AppendCleanupErrorRecordTest, AnErrorFileThatCannotBeWrittenIsAFailure) {
  support::CleanupFakes fakes;
  fakes.fs.denied.insert("/board/DRIMBLET.ERR");
  auto ctx = fakes.Context({});
  EXPECT_THROW(AppendCleanupErrorRecord(*ctx), os::IoFailure);
}

}  // namespace

}  // namespace cleanup
