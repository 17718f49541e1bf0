#include "statusgen/scan/caller_log_scanner.h"

#include <gtest/gtest.h>

#include "statusgen/scan/caller_log_test_board.h"

namespace {

// Today is 03-12-96 on the fake clock.
class ScanCallerLogTest : public ::testing::Test {
 protected:
  CallerLogTestBoard board;
  RunContext& ctx = *board.ctx;
};

TEST_F(ScanCallerLogTest, TwoExportRunsTodayAndOneYesterday) {
  board.SetLog({
      "03-11-96 (01:00) Beginning FIDO Message Export",
      "03-11-96 (01:00) Beginning FIDO Message Export",
      "      5 Msg(s)from area: ALPHA.",
      "03-12-96 (02:10) Beginning FIDO Message Export",
      "     12 Msg(s)from area: ALPHA.",
      "      3 Msg(s)from area: BETA.",
      "03-12-96 (15:30) Beginning FIDO Message Export",
      "      7 Msg(s)from area: ALPHA.",
      "03-12-96 (16:00) Beginning FIDO mail import",
      "      4 messages imported to area GAMMA.",
      "03-12-96 (16:05) FIDO mail import finished",
  });
  board.Scan("Export");
  EXPECT_EQ(ctx.FirstDate.view(), "03-11-96");
  EXPECT_EQ(ctx.FirstMonth.view(), "03");
  EXPECT_EQ(board.Period("ALPHA"), 24);
  EXPECT_EQ(board.Today("ALPHA"), 19);
  EXPECT_EQ(board.Period("BETA"), 3);
  EXPECT_EQ(board.Today("BETA"), 3);
  // Met only as an import count: a slot, nothing counted.
  EXPECT_EQ(board.Slot("GAMMA"), 3);
  EXPECT_EQ(board.Period("GAMMA"), 0);
  EXPECT_EQ(ctx.LastRunTime.view(), "03:30p");
  EXPECT_EQ(ctx.LineCounter, 11);
  EXPECT_EQ(ctx.CountMarker.view(), kExportMarker);
  EXPECT_EQ(ctx.CallerLogFile, nullptr);

  ZeroConferenceCounts(ctx.Conferences);
  board.Scan("Import");
  EXPECT_EQ(ctx.Conferences.Used, 3);
  EXPECT_EQ(board.Slot("GAMMA"), 3);
  EXPECT_EQ(board.Period("GAMMA"), 4);
  EXPECT_EQ(board.Today("GAMMA"), 4);
  EXPECT_EQ(board.Period("ALPHA"), 0);
  EXPECT_EQ(ctx.LastImportDate.view(), "03-12-96");
  EXPECT_EQ(ctx.LastRunTime.view(), "04:00p");
}

TEST_F(ScanCallerLogTest, ExportCountAfterADatedLineOfTodayIsToday) {
  board.SetLog({
      "03-11-96 (23:50) Beginning FIDO Message Export",
      "03-11-96 (23:50) Beginning FIDO Message Export",
      "03-12-96 00:01 Caller hung up",
      "      9 Msg(s)from area: ALPHA.",
      "      2 messages imported to area ALPHA.",
  });
  board.Scan("Export");
  EXPECT_EQ(board.Today("ALPHA"), 9);
  EXPECT_EQ(ctx.LastDate.view(), "03-12-96");
  // In the Import pass only run lines move the date.
  ZeroConferenceCounts(ctx.Conferences);
  board.Scan("Import");
  EXPECT_EQ(board.Period("ALPHA"), 2);
  EXPECT_EQ(board.Today("ALPHA"), 0);
  EXPECT_EQ(ctx.LastDate.view(), "03-11-96");
}

TEST_F(ScanCallerLogTest, NamesAreExactAndCountWordsNeedNotBeNumbers) {
  board.SetLog({
      "03-12-96 (02:10) Beginning FIDO Message Export",
      "      1 Msg(s)from area: Rime.",
      "      2 Msg(s)from area: RIME.",
      "      4 Msg(s)from area: Rime.",
      "      8 Msg(s)from area: A.",
      "     16 Msg(s)from area: .A.",
      "   many Msg(s)from area: WORDS.",
      "     12x Msg(s)from area: WORDS.",
  });
  board.Scan("Export");
  EXPECT_EQ(ctx.Conferences.Used, 5);
  EXPECT_EQ(board.Slot("Rime"), 1);
  EXPECT_EQ(board.Slot("RIME"), 2);
  EXPECT_EQ(board.Period("Rime"), 5);
  EXPECT_EQ(board.Period("RIME"), 2);
  EXPECT_EQ(board.Period("A"), 8);
  EXPECT_EQ(board.Period(".A"), 16);
  EXPECT_EQ(board.Slot("WORDS"), 5);
  EXPECT_EQ(board.Period("WORDS"), 0);
}

TEST_F(ScanCallerLogTest, FirstLinesWithoutDateAreCountedOnly) {
  board.SetLog({
      "Log opened",
      "      5 Msg(s)from area: EARLY.",
      "03-12-96 (02:10) Beginning FIDO Message Export",
      "      3 Msg(s)from area: ALPHA.",
  });
  board.Scan("Export");
  EXPECT_EQ(ctx.FirstDate.view(), "03-12-96");
  EXPECT_EQ(board.Slot("EARLY"), 0);
  EXPECT_EQ(board.Today("ALPHA"), 3);
  EXPECT_EQ(ctx.LineCounter, 4);
  // The counter went to column 28 of the status row, then "Whew! " over it.
  EXPECT_EQ(board.fake.screen.RowText(ctx.StatusRow), std::string(27, ' ') + "Whew!");
  EXPECT_EQ(board.fake.screen.pause_count(), 1);
}

TEST_F(ScanCallerLogTest, NoUsableDateLineStops) {
  const std::vector<std::vector<std::string>> logs = {
      {},
      {"Log opened", "nothing dated here"},
      {"Log opened", "03-12-96 (02:10) Beginning FIDO Message Export"},
  };
  for (const auto& log : logs) {
    CallerLogTestBoard fresh;
    fresh.SetLog(log);
    try {
      fresh.Scan("Export");
      ADD_FAILURE() << "no stop for a log of " << log.size() << " lines";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
    }
    EXPECT_NE(fresh.ErrorFile().find("Error in C:\\PCB\\CALLER.LOG, starting date not found\r\n"),
              std::string::npos);
    EXPECT_EQ(fresh.ctx->CallerLogFile, nullptr);
  }
}

TEST_F(ScanCallerLogTest, StopsWhen1500ConferencesAreInUse) {
  std::vector<std::string> log = {"03-12-96 (02:10) Beginning FIDO Message Export"};
  for (int i = 1; i <= 1502; ++i) log.push_back("  1 Msg(s)from area: C" + std::to_string(i) + ".");
  board.SetLog(log);
  board.Scan("Export");
  EXPECT_EQ(ctx.Conferences.Used, 1500);
  EXPECT_EQ(ctx.LineCounter, 1501);
  EXPECT_EQ(board.Slot("C1501"), 0);
  EXPECT_TRUE(ctx.Conferences.Names[1501].empty());
}

TEST_F(ScanCallerLogTest, ImportPassOnALogStartingWithTheSeparatorLine) {
  // As the Export pass leaves it after a rollover on 12-01-95.
  ctx.TodayDate = "12-01-95";
  ctx.FirstDate = "12-01-95";
  ctx.FirstMonth = "12";
  board.SetLog({
      std::string(62, '*'),
      "      2 messages imported to area DELTA.",
      "12-01-95 (04:00) Beginning FIDO mail import",
      "      3 messages imported to area DELTA.",
  });
  board.Scan("Import");
  EXPECT_EQ(board.Period("DELTA"), 5);
  EXPECT_EQ(board.Today("DELTA"), 5);
  EXPECT_EQ(ctx.LastImportDate.view(), "12-01-95");
}

TEST(TakeRunTimeTest, TwelveHourClock) {
  const struct {
    const char* line;
    const char* time;
  } cases[] = {
      {"03-12-96 (23:59) Beginning FIDO Message Export", "11:59p"},
      {"03-12-96 (12:00) Beginning FIDO Message Export", "12:00p"},
      {"03-12-96 (12:05) Beginning FIDO Message Export", "12:05p"},
      {"03-12-96 (13:07) Beginning FIDO Message Export", "01:07p"},
      {"03-12-96 (03:10) Beginning FIDO Message Export", "03:10a"},
      {"03-12-96 (00:20) Beginning FIDO Message Export", "00:20a"},
      {"03-12-96 (xx:20) Beginning FIDO Message Export", "xx:20a"},
      {"03-12-96 (12:0", "12:0"},
      {"03-12-96", ""},
  };
  FakeSystem fake;
  auto ctx = MakeRunContext(fake);
  for (const auto& c : cases) {
    ctx->WorkLine = c.line;
    TakeRunTime(*ctx);
    EXPECT_EQ(ctx->LastRunTime.view(), c.time) << c.line;
  }
}

TEST(ParseCountLineTest, Examples) {
  const struct {
    const char* line;
    const char* marker;
    const char* conference;
    const char* count;
  } cases[] = {
      {"   128 Msg(s)from area: NETMAIL.", kExportMarker, "NETMAIL", "128"},
      {"   5 Msg(s)from area: RIME.CHAT.", kExportMarker, "RIME.CHAT", "5"},
      {"   5 Msg(s)from area: RIME", kExportMarker, "", "5"},
      {"   5 Msg(s)from area: A.", kExportMarker, "A", "5"},
      {"   5 Msg(s)from area: .A.", kExportMarker, ".A", "5"},
      {"   5 Msg(s)from area: .", kExportMarker, "", "5"},
      {"   5 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVW.", kExportMarker, "ABCDEFGHIJKLMNOPQRSTUVW",
       "5"},
      {"   5 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVWX.", kExportMarker, "", "5"},
      {"  123456789 Msg(s)from area: BIG.", kExportMarker, "BIG", "12345678"},
      {"  7 files Msg(s)from area: X.", kExportMarker, "X", "7"},
      {"       7 messages imported to area SYSOPS.", kImportMarker, "SYSOPS", "7"},
      {"       7 messages imported to area SYSOPS.", kExportMarker, "", ""},
      {" Msg(s)from area: ALONE.", kExportMarker, "ALONE", ""},
      {"", kExportMarker, "", ""},
  };
  FakeSystem fake;
  auto ctx = MakeRunContext(fake);
  for (const auto& c : cases) {
    ctx->WorkLine = c.line;
    ctx->CountMarker = c.marker;
    ParseCountLine(*ctx);
    EXPECT_EQ(ctx->CountConference.view(), c.conference) << c.line;
    EXPECT_EQ(ctx->CountText.view(), c.count) << c.line;
  }
}

TEST(IsDateLineTest, ThirdAndSixthCharacters) {
  EXPECT_TRUE(IsDateLine("08-15-95 (03:10) Beginning FIDO Message Export"));
  EXPECT_TRUE(IsDateLine("ab-cd-"));
  EXPECT_FALSE(IsDateLine("08-15"));
  EXPECT_FALSE(IsDateLine(std::string(62, '*')));
  EXPECT_FALSE(IsDateLine("08/15/95"));
}

}  // namespace
