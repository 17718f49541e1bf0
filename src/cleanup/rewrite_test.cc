/*
 * Runs the whole clean-up through RunCleanup on fake file systems to check how replacing the log
 * ends: lines that arrive during the run are kept, and a replacement that would lose the owner
 * leaves the old log in place. Both tests fix the clock at January 16, so the log holds one
 * earlier day and one line of today.
 */
#include "cleanup/rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cleanup/program_flow.h"
#include "support/cleanup_test_fixture.h"

namespace {

TEST(RewriteLogTest, LinesTheBoardAddsDuringTheRunReachTheNewLog) {
  FakeSystem fake;
  fake.clock = FixedClock(DateTime{1995, 1, 16, 1, 10, 0});
  GrowingLog fs("/board/CALLER");
  fs.current_directory = "/board";
  fs.AddDirectory("/board");
  fs.text = CrLf({kStars62, "01-15-95 (03:10) Beginning FIDO Message Export",
                  "      12 Msg(s)from area: ALPHA.", kStars62, "01-16-95 (00:02) NODE 1 ONLINE"});
  fs.AddFile("/board/CALLER", fs.text);
  fs.at_end = "01-16-95 (10:00) after the end was read\r\n";
  fs.at_replace = "01-16-95 (10:00) in the moment of the rename\r\n";

  CleanupContext ctx;
  ctx.sys = fake.Services();
  // Set after Services() has filled the whole of ctx.sys; in the other order the assignment would
  // overwrite this file system and the late lines would not arrive.
  ctx.sys.fs = &fs;
  ctx.Out.console = &fake.screen;
  ctx.Arguments = {"CALLER"};
  EXPECT_EQ(RunCleanup(ctx), 0);
  // The earlier day's count comes back inside a marked export run, an import run of 0 messages
  // follows, and the line of the 16th stands unchanged ahead of the two late ones.
  EXPECT_EQ(*fs.Content("/board/CALLER"),
            CrLf({kStars62, "01-15-95 (03:10) Beginning FIDO Message Export", kStars62,
                  "01-15-95 (03:10) Beginning FIDO Message Export (Drimblet)",
                  "         12 Msg(s)from area: ALPHA.",
                  "01-15-95 (03:10) Ending FIDO Message Export (Drimblet)", kStars62,
                  "01-15-95 (03:10) Beginning FIDO mail import (Drimblet)",
                  "      0 messages imported to area ALPHA.",
                  "01-15-95 (03:10) Ending message import (Drimblet)", kStars62,
                  "01-16-95 (00:02) NODE 1 ONLINE", "01-16-95 (10:00) after the end was read",
                  "01-16-95 (10:00) in the moment of the rename"}));
  // Thirteen lines pass through the temporary file and the fourteenth is appended after the
  // rename, so RewriteLog has to count both.
  EXPECT_EQ(ctx.EndLines, 14);
}

// A log whose owner the run cannot give the new log: it stays as it was,
// the run stops saying why, LOG.$$$ is gone.
TEST(RewriteLogTest, ALogWhoseOwnerCannotBeKeptIsLeftAsItWas) {
  FakeSystem fake;
  fake.clock = FixedClock(DateTime{1995, 1, 16, 1, 10, 0});
  const std::string log =
      CrLf({kStars62, "01-15-95 (03:10) Beginning FIDO Message Export",
            "      12 Msg(s)from area: ALPHA.", kStars62, "01-16-95 (00:02) NODE 1 ONLINE"});
  fake.fs.AddFile("/board/CALLER", log);
  fake.fs.foreign_owner.insert("/board/CALLER");
  CleanupContext ctx;
  ctx.sys = fake.Services();
  ctx.Out.console = &fake.screen;
  ctx.Arguments = {"CALLER"};
  EXPECT_EQ(RunCleanup(ctx), 1);
  EXPECT_EQ(*fake.fs.Content("/board/CALLER"), log);
  EXPECT_FALSE(fake.fs.Exists("/board/LOG.$$$"));
  const std::string* errors = fake.fs.Content("/board/DRIMBLET.ERR");
  ASSERT_NE(errors, nullptr);
  // ReplaceLog uses this wording for kOwnerNotKept alone.
  EXPECT_NE(errors->find("Log not replaced: owner bbs:bbs cannot be kept; run as that user"),
            std::string::npos);
}

}  // namespace
