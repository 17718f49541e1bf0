#include "cleanup/rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cleanup/program_flow.h"
#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

TEST(RewriteLogTest, LinesTheBoardAddsDuringTheRunReachTheNewLog) {
  support::FakeSystem fake;
  fake.clock = support::FixedClock(os::DateTime{1995, 1, 16, 1, 10, 0});
  support::GrowingLog fs("/board/CALLER");
  fs.current_directory = "/board";
  fs.AddDirectory("/board");
  fs.text = support::CrLf({support::kStars62, "01-15-95 (03:10) Beginning FIDO Message Export",
                           "      12 Msg(s)from area: ALPHA.", support::kStars62,
                           "01-16-95 (00:02) NODE 1 ONLINE"});
  fs.AddFile("/board/CALLER", fs.text);
  fs.at_end = "01-16-95 (10:00) after the end was read\r\n";
  fs.at_replace = "01-16-95 (10:00) in the moment of the rename\r\n";

  CleanupContext ctx;
  ctx.sys = fake.Services();
  ctx.sys.fs = &fs;
  ctx.Arguments = {"CALLER"};
  EXPECT_EQ(RunCleanup(ctx), 0);
  EXPECT_EQ(
      *fs.Content("/board/CALLER"),
      support::CrLf({support::kStars62, "01-15-95 (03:10) Beginning FIDO Message Export",
                     support::kStars62, "01-15-95 (03:10) Beginning FIDO Message Export (Drimblet)",
                     "         12 Msg(s)from area: ALPHA.",
                     "01-15-95 (03:10) Ending FIDO Message Export (Drimblet)", support::kStars62,
                     "01-15-95 (03:10) Beginning FIDO mail import (Drimblet)",
                     "      0 messages imported to area ALPHA.",
                     "01-15-95 (03:10) Ending message import (Drimblet)", support::kStars62,
                     "01-16-95 (00:02) NODE 1 ONLINE", "01-16-95 (10:00) after the end was read",
                     "01-16-95 (10:00) in the moment of the rename"}));
  EXPECT_EQ(ctx.EndLines, 14);
}

// A log whose owner the run cannot give the new log: it stays as it was,
// the run stops saying why, LOG.$$$ is gone.
TEST(RewriteLogTest, ALogWhoseOwnerCannotBeKeptIsLeftAsItWas) {
  support::FakeSystem fake;
  fake.clock = support::FixedClock(os::DateTime{1995, 1, 16, 1, 10, 0});
  const std::string log = support::CrLf(
      {support::kStars62, "01-15-95 (03:10) Beginning FIDO Message Export",
       "      12 Msg(s)from area: ALPHA.", support::kStars62, "01-16-95 (00:02) NODE 1 ONLINE"});
  fake.fs.AddFile("/board/CALLER", log);
  fake.fs.foreign_owner.insert("/board/CALLER");
  CleanupContext ctx;
  ctx.sys = fake.Services();
  ctx.Arguments = {"CALLER"};
  EXPECT_EQ(RunCleanup(ctx), 1);
  EXPECT_EQ(*fake.fs.Content("/board/CALLER"), log);
  EXPECT_FALSE(fake.fs.Exists("/board/LOG.$$$"));
  const std::string* errors = fake.fs.Content("/board/DRIMBLET.ERR");
  ASSERT_NE(errors, nullptr);
  EXPECT_NE(errors->find("Log not replaced: owner bbs:bbs cannot be kept; run as that user"),
            std::string::npos);
}

// Another file renamed over the log while the clean-up worked, in the
// moment before its own rename or between its two passes where it reads
// the log twice: that file stays byte for byte, LOG.$$$ goes, the run
// stops saying why.
TEST(RewriteLogTest, ALogReplacedByAnotherFileMeanwhileIsLeftToThatFile) {
  for (int at_open : {0, 2}) {
    SCOPED_TRACE(at_open == 0 ? "before the rename" : "before the second pass");
    support::FakeSystem fake;
    fake.clock = support::FixedClock(os::DateTime{1995, 1, 16, 1, 10, 0});
    support::SwappedLog fs("/board/CALLER");
    fs.current_directory = "/board";
    fs.AddFile("/board/CALLER",
               support::CrLf({support::kStars62, "01-15-95 (03:10) Beginning FIDO Message Export",
                              "      12 Msg(s)from area: ALPHA.", support::kStars62,
                              "01-16-95 (00:02) NODE 1 ONLINE"}));
    fs.swapped_in = support::CrLf({support::kStars62, "01-15-95 (01:00) the sysop's own log",
                                   "01-16-95 (01:00) NODE 2"}) +
                    "no line end";
    fs.at_open = at_open;
    CleanupContext ctx;
    ctx.sys = fake.Services();
    ctx.sys.fs = &fs;
    ctx.Arguments = {"CALLER"};
    ctx.OneWalk.wanted = at_open == 0;
    EXPECT_EQ(RunCleanup(ctx), 1);
    EXPECT_EQ(*fs.Content("/board/CALLER"), fs.swapped_in);
    EXPECT_FALSE(fs.Exists("/board/LOG.$$$"));
    const std::string* errors = fs.Content("/board/DRIMBLET.ERR");
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(errors->find("Log not replaced: another file took its place during the run"),
              std::string::npos);
  }
}

struct CleanupOutcome {
  int status = 0;
  std::string log, error_file;
  std::int32_t start_lines = 0, end_lines = 0;
  bool temp_left = false;
};

// A whole run on 03-12-96 on the log `text`, the board writing `at_end`
// once the log's end has been read and `at_replace` as it is replaced.
CleanupOutcome CleanUp(const std::string& text, const std::string& at_end = "",
                       const std::string& at_replace = "") {
  support::FakeSystem fake;
  fake.clock = support::FixedClock(os::DateTime{1996, 3, 12, 0, 10, 0});
  support::GrowingLog fs("/board/CALLER");
  fs.current_directory = "/board";
  fs.text = text;
  fs.AddFile("/board/CALLER", text);
  fs.at_end = at_end;
  fs.at_replace = at_replace;
  CleanupContext ctx;
  ctx.sys = fake.Services();
  ctx.sys.fs = &fs;
  ctx.Arguments = {"CALLER"};
  CleanupOutcome out;
  out.status = RunCleanup(ctx);
  out.log = *fs.Content("/board/CALLER");
  const std::string* errors = fs.Content("/board/DRIMBLET.ERR");
  out.error_file = errors ? *errors : "";
  out.start_lines = ctx.StartLines;
  out.end_lines = ctx.EndLines;
  out.temp_left = fs.Exists("/board/LOG.$$$");
  return out;
}

const std::string kOldPart = support::CrLf(
    {support::kStars62, "03-10-96 (20:03) NODE 1 ONLINE",
     "03-11-96 (03:10) Beginning FIDO Message Export", "      12 Msg(s)from area: ALPHA.",
     "03-11-96 (03:12) Ending FIDO Message Export", support::kStars62});
const std::string kTodaysPart =
    support::CrLf({"03-12-96 (00:02) NODE 1 ONLINE", "      2 Msg(s)from area: BETA."});

// A last piece without a line end is the board's line still being written:
// the run goes as on the log without it, and the piece follows today's part
// as it is, without a line end (a CR the board has already written goes
// with the line end it begins), also where the log has no line of today,
// and is no line of its own. Where the run leaves the log, it stays whole.
TEST(RewriteLogTest, ALineTheBoardIsStillWritingFollowsTodaysPartUnended) {
  struct Case {
    const char* what;
    std::string log, piece, carried;
  };
  const std::vector<Case> cases = {
      {"after today's part: a line of today begun", kOldPart + kTodaysPart,
       "03-12-96 (00:03) Beginning FI", "03-12-96 (00:03) Beginning FI"},
      {"after today's part: a count line begun", kOldPart + kTodaysPart, "      3 Msg(s)from ar",
       "      3 Msg(s)from ar"},
      {"after today's part: a count line but for its line end", kOldPart + kTodaysPart,
       "      3 Msg(s)from area: GAMMA.", "      3 Msg(s)from area: GAMMA."},
      {"after today's part: its CR written", kOldPart + kTodaysPart, "03-12-96 (00:03) Begin\r",
       "03-12-96 (00:03) Begin"},
      {"no line of today: a line of today begun", kOldPart, "03-12-96 (00:0", "03-12-96 (00:0"},
      {"no line of today: a line of the next month begun", kOldPart, "04-01-96 (00:01) NODE",
       "04-01-96 (00:01) NODE"},
      {"no line of today: a count line but for its line end", kOldPart,
       "      3 Msg(s)from area: GAMMA.", "      3 Msg(s)from area: GAMMA."},
      {"no line of today: a separator begun after a separator", kOldPart, "*****", "*****"},
      {"only today's lines", kTodaysPart, "03-12-96 (00:03) x", ""},
      {"the next month before today",
       kOldPart + support::CrLf({"04-01-96 (00:01) early node"}) + kTodaysPart,
       "03-12-96 (00:03) x", ""},
      {"a stray line of the month before",
       kOldPart + support::CrLf({"02-29-96 (23:00) late node"}) + kTodaysPart, "03-12-96 (00:03) x",
       "03-12-96 (00:03) x"},
      {"the first dated line the last whole one",
       support::CrLf({support::kStars62, "03-11-96 (03:10) NODE"}), "03-12-96 (00:0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CleanupOutcome without = CleanUp(c.log);
    const CleanupOutcome with = CleanUp(c.log + c.piece);
    EXPECT_EQ(with.status, without.status);
    if (without.log == c.log) {
      EXPECT_EQ(with.log, c.log + c.piece);
    } else {
      EXPECT_EQ(with.log, without.log + c.carried);
    }
    EXPECT_EQ(with.error_file, without.error_file);
    EXPECT_EQ(with.start_lines, without.start_lines);
    EXPECT_EQ(with.end_lines, without.end_lines);
    EXPECT_FALSE(with.temp_left);
  }
}

// The board's next write completes the piece: one whole line, as the board
// wrote it, whether it came before the new log was complete or in the
// moment of the rename.
TEST(RewriteLogTest, TheBoardsCompletionOfThePieceGivesOneWholeLine) {
  const std::string log = kOldPart + kTodaysPart;
  const CleanupOutcome plain = CleanUp(log + "03-12-96 (00:03) Beginning FIDO Message Export\r\n");
  for (bool at_replace : {false, true}) {
    SCOPED_TRACE(at_replace ? "at the rename" : "before the rename");
    const std::string rest = " Message Export\r\n";
    const CleanupOutcome done = CleanUp(log + "03-12-96 (00:03) Beginning FIDO",
                                        at_replace ? "" : rest, at_replace ? rest : "");
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.log, plain.log);
  }
}

}  // namespace

}  // namespace cleanup
