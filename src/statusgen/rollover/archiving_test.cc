#include "statusgen/rollover/archiving.h"

#include <gtest/gtest.h>

#include "support/caller_log_test_board.h"
#include "support/watched_file_system.h"

namespace {

const std::string kStars(62, '*');
const char* const kMailHost = "/c/PCB/MAIL.$$$";
const char* const kTotalsHost = "/board/RIME.TOT";

const std::vector<std::string> kTwoMonths = {
    "11-30-95 (03:10) Beginning FIDO Message Export", "     12 Msg(s)from area: ALPHA.",
    "11-30-95 (04:00) Beginning FIDO mail import",    "      7 messages imported to area BETA.",
    "12-01-95 (03:10) Beginning FIDO Message Export", "      5 Msg(s)from area: GAMMA.",
    "12-01-95 (04:00) Beginning FIDO mail import",    "      2 messages imported to area DELTA.",
};

std::vector<std::string> Zip(const std::string& file) {
  return {"zip", "-q", "-j", "-9", "/c/PCB/MV120195.ZIP", file};
}

RunResult NotStarted(const std::vector<std::string>&) { return RunResult{}; }
RunResult ExitCode12(const std::vector<std::string>&) { return RunResult{true, 12}; }

// A rollover on 12-01-95, the first day of the new month.
class RollOverTest : public ::testing::Test {
 protected:
  RollOverTest() {
    ctx.TodayDate = "12-01-95";
    board.SetLog(kTwoMonths);
    for (const char* name : {"BLT1", "BLT2", "BLT3"}) {
      board.fake.fs.AddFile(
          std::string("/c/PCB/GEN/") + name,
          CallerLogTestBoard::Crlf({"top rule", std::string("   totals of ") + name, "tag line"}));
    }
  }
  std::size_t Count(const std::string& text, const std::string& what) const {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++count;
    return count;
  }

  CallerLogTestBoard board;
  RunContext& ctx = *board.ctx;
  FakeProcessRunner& runner = board.fake.runner;
};

TEST_F(RollOverTest, ArchivesLogAndBulletinsAndStartsAgainOnTheNewMonth) {
  const std::string old_log = board.Log();
  const std::string new_log = CallerLogTestBoard::Crlf(
      {kStars, kTwoMonths[4], kTwoMonths[5], kTwoMonths[6], kTwoMonths[7]});
  runner.behaviour = [&](const std::vector<std::string>& argv) {
    if (runner.calls.size() == 1) {
      // The new log is complete before the old one is handed to the archiver.
      EXPECT_EQ(board.File(kMailHost), new_log);
      EXPECT_EQ(board.Log(), old_log);
    }
    (void)argv;
    return RunResult{true, 0};
  };
  board.Scan("Export");

  EXPECT_EQ(runner.calls, (std::vector<std::vector<std::string>>{
                              Zip("/c/PCB/CALLER.LOG"), Zip("/c/PCB/GEN/BLT1"),
                              Zip("/c/PCB/GEN/BLT2"), Zip("/c/PCB/GEN/BLT3")}));
  EXPECT_EQ(board.Log(), new_log);
  EXPECT_FALSE(board.fake.fs.Exists(kMailHost));
  EXPECT_EQ(Lines(board.File(kTotalsHost)).substr(0, 4), "@X0A");
  EXPECT_EQ(Count(board.File(kTotalsHost), "\r\n"), 6u);
  EXPECT_NE(board.File(kTotalsHost)
                .find("@X0DExport: totals of BLT1\r\n@X0BImport: totals of BLT2\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(board.ErrorFile(), "");

  // The pass started again on the new log: only the new month is counted.
  EXPECT_EQ(ctx.FirstDate.view(), "12-01-95");
  EXPECT_EQ(ctx.Conferences.Used, 2);
  EXPECT_EQ(board.Period("GAMMA"), 5);
  EXPECT_EQ(board.Today("GAMMA"), 5);
  EXPECT_EQ(board.Slot("ALPHA"), 0);
  EXPECT_EQ(ctx.LineCounter, 5);

  ZeroConferenceCounts(ctx.Conferences);
  board.Scan("Import");
  EXPECT_EQ(runner.calls.size(), 4u);
  EXPECT_EQ(board.Today("DELTA"), 2);
  EXPECT_EQ(ctx.LastImportDate.view(), "12-01-95");
}

TEST_F(RollOverTest, LinesTheBoardAddsMeanwhileReachTheNewLog) {
  GrowingLog fs(CallerLogTestBoard::kLogHost);
  fs.current_directory = "/board";
  fs.AddDirectory("/board");
  fs.AddDirectory("/c/VES");
  for (const char* name : {"BLT1", "BLT2", "BLT3"}) {
    fs.AddFile(std::string("/c/PCB/GEN/") + name, CallerLogTestBoard::Crlf({"a", "b", "c"}));
  }
  fs.text = CallerLogTestBoard::Crlf(kTwoMonths);
  fs.AddFile(CallerLogTestBoard::kLogHost, fs.text);
  // While the archiver runs, and in the moment of the replacement.
  fs.at_end = "12-01-95 (05:00) during the archiving\r\n";
  fs.at_replace = "12-01-95 (05:01) at the replacement\r\n";
  ctx.sys.fs = &fs;
  board.Scan("Export");
  EXPECT_EQ(*fs.Content(CallerLogTestBoard::kLogHost),
            CallerLogTestBoard::Crlf({kStars, kTwoMonths[4], kTwoMonths[5], kTwoMonths[6],
                                      kTwoMonths[7], "12-01-95 (05:00) during the archiving",
                                      "12-01-95 (05:01) at the replacement"}));
}

TEST_F(RollOverTest, ArchiverFailingLeavesTheLogAndTheScanGoesOn) {
  for (auto behaviour : {NotStarted, ExitCode12}) {
    CallerLogTestBoard fresh;
    fresh.ctx->TodayDate = "12-01-95";
    fresh.SetLog(kTwoMonths);
    fresh.fake.runner.behaviour = behaviour;
    const std::string old_log = fresh.Log();
    fresh.Scan("Export");

    EXPECT_EQ(fresh.Log(), old_log);
    EXPECT_FALSE(fresh.fake.fs.Exists(kMailHost));
    EXPECT_FALSE(fresh.fake.fs.Exists(kTotalsHost));
    EXPECT_EQ(fresh.fake.runner.calls.size(), 4u);
    const std::string errors = fresh.ErrorFile();
    EXPECT_NE(errors.find("\r\nUnable to perform archive procedure on C:\\PCB\\CALLER.LOG\r\n"),
              std::string::npos);
    EXPECT_NE(errors.find("\r\nProblem with archive procedure on Bulletins\r\n"),
              std::string::npos);
    // As with too little space: both months add up, the dates are the new month's.
    EXPECT_EQ(fresh.ctx->FirstDate.view(), "12-01-95");
    EXPECT_EQ(fresh.ctx->Conferences.Used, 4);
    EXPECT_EQ(fresh.Period("ALPHA"), 12);
    EXPECT_EQ(fresh.Period("GAMMA"), 5);
    EXPECT_EQ(fresh.ctx->LineCounter, 8);
  }
}

TEST_F(RollOverTest, NoTotalsEntryWhileTheLogIsNotArchived) {
  runner.behaviour = [](const std::vector<std::string>& argv) {
    return RunResult{true, argv.back() == "/c/PCB/CALLER.LOG" ? 12 : 0};
  };
  board.Scan("Export");
  EXPECT_FALSE(board.fake.fs.Exists(kTotalsHost));
  EXPECT_EQ(board.ErrorFile().find("Problem with archive procedure on Bulletins"),
            std::string::npos);
  EXPECT_NE(board.ErrorFile().find("Unable to perform archive procedure on "), std::string::npos);
}

TEST_F(RollOverTest, TooLittleSpaceOnlyRecordsTheShortage) {
  const struct {
    std::uint64_t free;
    int drive;
    const char* record;
  } cases[] = {
      {812'032, 3, "Drive space of 3 = 812,032, log not archived"},
      {999'999, 3, "Drive space of 3 = 999,999, log not archived"},
      {100'000'000, 4, "Drive space of 4 = 0, log not archived"},  // no drive D:
      {1'000'000, 3, nullptr},
  };
  for (const auto& c : cases) {
    CallerLogTestBoard fresh;
    fresh.ctx->TodayDate = "12-01-95";
    fresh.ctx->CallerLogDrive = c.drive;
    fresh.fake.fs.free_space = c.free;
    fresh.SetLog(kTwoMonths);
    fresh.Scan("Export");
    if (c.record == nullptr) {
      EXPECT_EQ(fresh.fake.runner.calls.size(), 4u);
      EXPECT_EQ(fresh.ErrorFile().find("Drive space of "), std::string::npos);
      continue;
    }
    EXPECT_TRUE(fresh.fake.runner.calls.empty()) << c.record;
    EXPECT_NE(fresh.ErrorFile().find(std::string("\r\n") + c.record + "\r\n"), std::string::npos)
        << c.record;
    EXPECT_EQ(fresh.Log(), CallerLogTestBoard::Crlf(kTwoMonths));
    EXPECT_EQ(fresh.Period("ALPHA"), 12);
    EXPECT_EQ(fresh.Period("GAMMA"), 5);
    EXPECT_EQ(fresh.ctx->LastDate.view(), "12-01-95");
  }
}

TEST_F(RollOverTest, ImportPassArchivesTheLogOnly) {
  // Marks the columns after the text, to show which of them the blanks cover.
  Con(ctx).GoTo(28, ctx.StatusRow);
  Con(ctx).Write(std::string(30, 'x'));
  std::string row_at_archiving;
  runner.behaviour = [&](const std::vector<std::string>&) {
    row_at_archiving = board.fake.screen.RowText(ctx.StatusRow);
    return RunResult{true, 0};
  };
  board.Scan("Import");
  EXPECT_EQ(row_at_archiving,
            std::string(27, ' ') + "Archiving Log" + std::string(12, ' ') + "xxxxx");
  EXPECT_EQ(runner.calls, (std::vector<std::vector<std::string>>{Zip("/c/PCB/CALLER.LOG")}));
  EXPECT_FALSE(board.fake.fs.Exists(kTotalsHost));
  EXPECT_EQ(board.Log().substr(0, 64), kStars + "\r\n");
  EXPECT_EQ(board.Today("DELTA"), 2);
}

TEST_F(RollOverTest, NewMonthOnTheLastLine) {
  board.SetLog({kTwoMonths[0], kTwoMonths[1], "12-01-95 (00:01) Beginning FIDO Message Export"});
  // Started again, the pass finds its only date line as the last line.
  EXPECT_THROW(board.Scan("Export"), ProgramExit);
  EXPECT_EQ(board.Log(),
            CallerLogTestBoard::Crlf({kStars, "12-01-95 (00:01) Beginning FIDO Message Export"}));
  EXPECT_EQ(runner.calls.size(), 4u);
}

TEST_F(RollOverTest, ArchiveBulletinsIsJudgedByTheLastCommand) {
  const struct {
    const char* failing;
    bool not_started;
    bool result;
  } cases[] = {
      {"/c/PCB/GEN/BLT1", false, true},
      {"/c/PCB/GEN/BLT3", false, false},
      {"/c/PCB/GEN/BLT3", true, false},
      {"", false, true},
  };
  for (const auto& c : cases) {
    runner.calls.clear();
    runner.behaviour = [&](const std::vector<std::string>& argv) {
      if (argv.back() != c.failing) return RunResult{true, 0};
      return c.not_started ? RunResult{} : RunResult{true, 1};
    };
    EXPECT_EQ(ArchiveBulletins(ctx, "C:\\PCB\\MV120195.ZIP"), c.result) << c.failing;
    EXPECT_EQ(runner.calls.size(), 3u);
  }
}

TEST(ArchiveNameTest, BesideTheLogOrInTheCurrentDirectory) {
  FakeSystem fake;
  auto ctx = MakeRunContext(fake);
  ctx->TodayDate = "12-31-95";
  ctx->WorkDir = "C:\\PCB\\";
  EXPECT_EQ(ArchiveName(*ctx), "C:\\PCB\\MV123195.ZIP");
  EXPECT_EQ(RollOverTempName(*ctx), "C:\\PCB\\MAIL.$$$");
  ctx->WorkDir = "";
  EXPECT_EQ(ArchiveName(*ctx), "MV123195.ZIP");
  EXPECT_EQ(RollOverTempName(*ctx), "MAIL.$$$");
}

}  // namespace
