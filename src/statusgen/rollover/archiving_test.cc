#include "statusgen/rollover/archiving.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "support/caller_log_test_board.h"
#include "support/watched_file_system.h"

namespace statusgen {

namespace {

const std::string kStars(62, '*');
const char* const kMailHost = "/c/PCB/MAIL.$$$";
const char* const kTotalsHost = "/board/RIME.TOT";
const char* const kArchiveHost = "/c/PCB/MV120195.ZIP";

const std::vector<std::string> kTwoMonths = {
    "11-30-95 (03:10) Beginning FIDO Message Export", "     12 Msg(s)from area: ALPHA.",
    "11-30-95 (04:00) Beginning FIDO mail import",    "      7 messages imported to area BETA.",
    "12-01-95 (03:10) Beginning FIDO Message Export", "      5 Msg(s)from area: GAMMA.",
    "12-01-95 (04:00) Beginning FIDO mail import",    "      2 messages imported to area DELTA.",
};

// The bulletins of November's last run, as the pass bulletins end.
std::string Bulletin(const std::string& total) {
  return support::CallerLogTestBoard::Crlf(
      {"top rule", "   Total Messages 11-01-95 through 11-30-95 in 2 conferences: " + total,
       "tag line"});
}
const char* const kNovemberEntry =
    "@X0DExport: Total Messages 11-01-95 through 11-30-95 in 2 conferences: 12\r\n"
    "@X0BImport: Total Messages 11-01-95 through 11-30-95 in 2 conferences: 7\r\n\r\n";

// A rollover on 12-01-95, the first day of the new month.
class RollOverTest : public ::testing::Test {
 protected:
  RollOverTest() {
    ctx.TodayDate = "12-01-95";
    board.SetLog(kTwoMonths);
    board.fake.fs.AddFile("/c/PCB/GEN/BLT1", Bulletin("12"));
    board.fake.fs.AddFile("/c/PCB/GEN/BLT2", Bulletin("7"));
    board.fake.fs.AddFile("/c/PCB/GEN/BLT3", "last mail\r\n");
  }
  std::size_t Count(const std::string& text, const std::string& what) const {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++count;
    return count;
  }
  // The archive's member names, in order.
  std::vector<std::string> Members(const char* host = kArchiveHost) {
    std::vector<std::string> names;
    archiver.MemberNames(host, names);
    return names;
  }
  const std::string& Member(std::size_t i) { return archiver.archives[kArchiveHost].at(i).second; }
  // The board's files on another disk, which the run then works on.
  void PutBoardOn(support::MemoryFileSystem& fs) {
    fs.current_directory = "/board";
    fs.AddDirectory("/board");
    fs.AddDirectory("/c/VES");
    for (const char* name : {"BLT1", "BLT2", "BLT3"}) {
      fs.AddFile(std::string("/c/PCB/GEN/") + name, Bulletin("12"));
    }
    ctx.sys.fs = &fs;
    // A board on a disk of its own is a run of its own.
    board.NextRun();
  }

  support::CallerLogTestBoard board;
  RunContext& ctx = *board.ctx;
  support::MemoryArchiver& archiver = board.fake.archiver;
};

using Names = std::vector<std::string>;

TEST_F(RollOverTest, ArchivesLogAndBulletinsAndStartsAgainOnTheNewMonth) {
  const std::string old_log = board.Log();
  const std::string new_log = support::CallerLogTestBoard::Crlf(
      {kStars, kTwoMonths[4], kTwoMonths[5], kTwoMonths[6], kTwoMonths[7]});
  archiver.before_add = [&](const std::vector<os::ArchiveMember>&) {
    // The new log is complete before the old one is archived, and the
    // month is entered only once the log has been replaced.
    EXPECT_EQ(board.File(kMailHost), new_log);
    EXPECT_EQ(board.Log(), old_log);
    EXPECT_FALSE(board.fake.fs.Exists(kTotalsHost));
  };
  board.Scan("Export");

  EXPECT_EQ(Members(), (Names{"CALLER.LOG", "BLT1", "BLT2", "BLT3"}));
  EXPECT_EQ(Member(0), old_log);
  EXPECT_EQ(Member(1), Bulletin("12"));
  EXPECT_EQ(archiver.additions, 2);  // the log first, then the bulletins
  EXPECT_EQ(board.Log(), new_log);
  EXPECT_FALSE(board.fake.fs.Exists(kMailHost));
  EXPECT_EQ(support::Lines(board.File(kTotalsHost)).substr(0, 4), "@X0A");
  EXPECT_EQ(Count(board.File(kTotalsHost), "\r\n"), 6u);
  EXPECT_NE(board.File(kTotalsHost).find(kNovemberEntry), std::string::npos);
  EXPECT_EQ(board.ErrorFile(), "");

  // The pass started again on the new log: only the new month is counted.
  EXPECT_EQ(ctx.FirstDate.view(), "12-01-95");
  EXPECT_EQ(ctx.Conferences.Used, 2);
  EXPECT_EQ(board.Period("GAMMA"), 5);
  EXPECT_EQ(board.Today("GAMMA"), 5);
  EXPECT_EQ(board.Slot("ALPHA"), 0);
  EXPECT_EQ(ctx.LineCounter, 5);

  callerlog::ZeroTallyCounts(ctx.Conferences);
  board.Scan("Import");
  EXPECT_EQ(archiver.additions, 2);
  EXPECT_EQ(board.Today("DELTA"), 2);
  EXPECT_EQ(ctx.LastImportDate.view(), "12-01-95");
}

// The pass started again on the new log notes the new log's too long
// names only: the old month's lines are archived, and its runs told of them.
TEST_F(RollOverTest, LongNamesOfTheNewLogOnly) {
  const std::string long_name = "LINUX_ADMINISTRATION_HELP_DESK";
  std::vector<std::string> log = kTwoMonths;
  log.insert(log.begin() + 1, "      3 Msg(s)from area: " + long_name + "_OLD.");
  log.push_back("      1 Msg(s)from area: " + long_name + ".");
  board.SetLog(log);
  ctx.LongCountNames = {1, 40, "FROM AN EARLIER PASS"};
  board.Scan("Export");
  // The new log: the line of "*", the four lines of December, the long one.
  EXPECT_EQ(ctx.LongCountNames, (LongNames{2, 6, long_name}));
}

TEST_F(RollOverTest, LinesTheBoardAddsMeanwhileReachTheNewLog) {
  support::GrowingLog fs(support::CallerLogTestBoard::kLogHost);
  fs.current_directory = "/board";
  fs.AddDirectory("/board");
  fs.AddDirectory("/c/VES");
  for (const char* name : {"BLT1", "BLT2", "BLT3"}) {
    fs.AddFile(std::string("/c/PCB/GEN/") + name,
               support::CallerLogTestBoard::Crlf({"a", "b", "c"}));
  }
  fs.text = support::CallerLogTestBoard::Crlf(kTwoMonths);
  fs.AddFile(support::CallerLogTestBoard::kLogHost, fs.text);
  // While the archiver runs, and in the moment of the replacement.
  fs.at_end = "12-01-95 (05:00) during the archiving\r\n";
  fs.at_replace = "12-01-95 (05:01) at the replacement\r\n";
  ctx.sys.fs = &fs;
  board.Scan("Export");
  EXPECT_EQ(*fs.Content(support::CallerLogTestBoard::kLogHost),
            support::CallerLogTestBoard::Crlf(
                {kStars, kTwoMonths[4], kTwoMonths[5], kTwoMonths[6], kTwoMonths[7],
                 "12-01-95 (05:00) during the archiving", "12-01-95 (05:01) at the replacement"}));
}

TEST_F(RollOverTest, ArchiveThatCannotBeWrittenLeavesTheLogAndTheScanGoesOn) {
  for (int error : {ENOSPC, EACCES, EIO}) {
    support::CallerLogTestBoard fresh;
    fresh.ctx->TodayDate = "12-01-95";
    fresh.SetLog(kTwoMonths);
    fresh.fake.archiver.fail_with = error;
    const std::string old_log = fresh.Log();
    fresh.Scan("Export");

    EXPECT_EQ(fresh.Log(), old_log);
    EXPECT_FALSE(fresh.fake.fs.Exists(kMailHost));
    EXPECT_FALSE(fresh.fake.fs.Exists(kTotalsHost));
    EXPECT_TRUE(fresh.fake.archiver.archives.empty());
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

// A later rollover of the same day (a stray line, a run that could not
// replace the log) finds the archive holding the names: it adds under new
// ones, and whatever the archive held stays as it was.
TEST_F(RollOverTest, AMemberIsNeverReplaced) {
  archiver.archives[kArchiveHost] = {{"CALLER.LOG", "first"}, {"BLT1", "b"}, {"BLT1-2", "c"}};
  board.Scan("Export");
  EXPECT_EQ(Members(),
            (Names{"CALLER.LOG", "BLT1", "BLT1-2", "CALLER-2.LOG", "BLT1-3", "BLT2", "BLT3"}));
  EXPECT_EQ(Member(0), "first");
  EXPECT_EQ(Member(3), support::CallerLogTestBoard::Crlf(kTwoMonths));
}

TEST_F(RollOverTest, BulletinsOfOneNameInTwoDirectoriesAreBothArchived) {
  board.fake.fs.AddFile("/c/PCB/EXP/STATUS", Bulletin("12"));
  board.fake.fs.AddFile("/c/PCB/IMP/STATUS", Bulletin("7"));
  ctx.ExportBulletinPath = "C:\\PCB\\EXP\\STATUS";
  ctx.ImportBulletinPath = "C:\\PCB\\IMP\\STATUS";
  board.Scan("Export");
  EXPECT_EQ(Members(), (Names{"CALLER.LOG", "STATUS", "STATUS-2", "BLT3"}));
  EXPECT_EQ(Member(1), Bulletin("12"));
  EXPECT_EQ(Member(2), Bulletin("7"));
}

TEST(FreeMemberNameTest, NextFreeNumberBeforeTheExtension) {
  std::vector<std::string> taken = {"CALLER.LOG", "CALLER-2.LOG", "BLT1", ".HIDDEN"};
  EXPECT_EQ(os::FreeMemberName("CALLER.LOG", taken), "CALLER-3.LOG");
  EXPECT_EQ(os::FreeMemberName("CALLER.LOG", taken), "CALLER-4.LOG");
  EXPECT_EQ(os::FreeMemberName("BLT1", taken), "BLT1-2");
  EXPECT_EQ(os::FreeMemberName("BLT2", taken), "BLT2");
  EXPECT_EQ(os::FreeMemberName(".HIDDEN", taken), ".HIDDEN-2");
  EXPECT_EQ(os::FreeMemberName("A.B.C", taken), "A.B.C");
  EXPECT_EQ(os::FreeMemberName("A.B.C", taken), "A.B-2.C");
}

// Only the last mail bulletin missing (no mail imported yet): the other
// bulletins are archived, the problem recorded, the rollover completed and
// the month entered.
TEST_F(RollOverTest, AMissingBulletinIsRecordedAndTheRestIsDone) {
  board.fake.fs.Remove("/c/PCB/GEN/BLT3");
  board.Scan("Export");
  EXPECT_EQ(Members(), (Names{"CALLER.LOG", "BLT1", "BLT2"}));
  EXPECT_NE(board.ErrorFile().find("\r\nProblem with archive procedure on Bulletins\r\n"),
            std::string::npos);
  EXPECT_EQ(board.Log().substr(0, 64), kStars + "\r\n");
  EXPECT_NE(board.File(kTotalsHost).find(kNovemberEntry), std::string::npos);
}

// Room for the log in the archive but not for the bulletins besides: the
// log's place in the archive is kept, the rollover completes, the month is
// entered from the bulletins on disk.
TEST_F(RollOverTest, BulletinsTheArchiveCannotTakeCostNoMonth) {
  archiver.before_add = [&](const std::vector<os::ArchiveMember>&) {
    if (archiver.additions == 2) archiver.fail_with = ENOSPC;
  };
  board.Scan("Export");
  EXPECT_EQ(Members(), (Names{"CALLER.LOG"}));
  EXPECT_NE(board.ErrorFile().find("\r\nProblem with archive procedure on Bulletins\r\n"),
            std::string::npos);
  EXPECT_EQ(board.ErrorFile().find("Unable to perform"), std::string::npos);
  EXPECT_EQ(board.Log().substr(0, 64), kStars + "\r\n");
  EXPECT_NE(board.File(kTotalsHost).find(kNovemberEntry), std::string::npos);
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
    support::CallerLogTestBoard fresh;
    fresh.ctx->TodayDate = "12-01-95";
    fresh.ctx->CallerLogDrive = c.drive;
    fresh.fake.fs.free_space = c.free;
    fresh.SetLog(kTwoMonths);
    fresh.Scan("Export");
    if (c.record == nullptr) {
      EXPECT_EQ(fresh.fake.archiver.archives.size(), 1u);
      EXPECT_EQ(fresh.ErrorFile().find("Drive space of "), std::string::npos);
      continue;
    }
    EXPECT_EQ(fresh.fake.archiver.additions, 0) << c.record;
    EXPECT_NE(fresh.ErrorFile().find(std::string("\r\n") + c.record + "\r\n"), std::string::npos)
        << c.record;
    EXPECT_EQ(fresh.Log(), support::CallerLogTestBoard::Crlf(kTwoMonths));
    EXPECT_EQ(fresh.Period("ALPHA"), 12);
    EXPECT_EQ(fresh.Period("GAMMA"), 5);
    EXPECT_EQ(fresh.ctx->LastDate.view(), "12-01-95");
  }
}

// The Export pass could not archive; the Import pass completes the rollover
// and adds the month's entry. The Export bulletin was written by this run,
// over both months, so its line is built from November's lines of the log.
TEST_F(RollOverTest, ImportPassArchivesTheLogOnlyAndEntersTheMonth) {
  // Marks the columns after the text, to show which of them the blanks cover.
  Con(ctx).GoTo(28, ctx.StatusRow);
  Con(ctx).Write(std::string(30, 'x'));
  board.fake.fs.AddFile("/c/PCB/GEN/BLT1",
                        support::Lines("top\r\n   Total Messages 12-01-95 through 12-01-95 in 4 "
                                       "conferences: 17\r\ntag\r\n"));
  std::string row_at_archiving;
  archiver.before_add = [&](const std::vector<os::ArchiveMember>&) {
    row_at_archiving = board.fake.screen.RowText(ctx.StatusRow);
  };
  board.Scan("Import");
  EXPECT_EQ(row_at_archiving,
            std::string(27, ' ') + "Archiving Log" + std::string(12, ' ') + "xxxxx");
  EXPECT_EQ(Members(), (Names{"CALLER.LOG"}));
  EXPECT_EQ(board.Log().substr(0, 64), kStars + "\r\n");
  EXPECT_EQ(board.Today("DELTA"), 2);
  const std::string totals = board.File(kTotalsHost);
  EXPECT_NE(totals.find("Export: @X0FTotal Messages @X0E11-30-95@X0F through @X0E11-30-95@X0F in "
                        "@X0B2@X0F conferences: @X0C12\r\n@X0BImport: Total Messages 11-01-95 "
                        "through 11-30-95 in 2 conferences: 7\r\n"),
            std::string::npos)
      << totals;
  EXPECT_NE(board.ErrorFile().find("BLT1 or BLT2 not of 11-95: Monthly Total built from the log"),
            std::string::npos);
}

TEST_F(RollOverTest, NewMonthOnTheLastLine) {
  board.SetLog({kTwoMonths[0], kTwoMonths[1], "12-01-95 (00:01) Beginning FIDO Message Export"});
  // Started again, the pass finds its only date line as the last line: the
  // new month has nothing to count yet, which is no fault.
  board.Scan("Export");
  EXPECT_EQ(board.ctx->FirstDate.view(), "12-01-95");
  EXPECT_EQ(board.ctx->Conferences.Used, 0);
  EXPECT_EQ(board.Log(), support::CallerLogTestBoard::Crlf(
                             {kStars, "12-01-95 (00:01) Beginning FIDO Message Export"}));
  EXPECT_EQ(archiver.additions, 2);
}

// Nodes whose clocks differ at midnight: a line of the old month after the
// first of the new. One change of month, one entry; the late line stays in
// the log, to be archived at the next change.
TEST_F(RollOverTest, ALateLineOfTheOldMonthBeginsNoMonth) {
  board.SetLog({kTwoMonths[0], kTwoMonths[1], "12-01-95 (00:00) Beginning FIDO Message Export",
                "      5 Msg(s)from area: GAMMA.", "11-30-95 (23:59) Beginning FIDO Message Export",
                "      3 Msg(s)from area: ALPHA.", "12-01-95 (00:01) Ending FIDO Message Export"});
  board.Scan("Export");
  EXPECT_EQ(Members(), (Names{"CALLER.LOG", "BLT1", "BLT2", "BLT3"}));
  EXPECT_EQ(
      board.Log(),
      support::CallerLogTestBoard::Crlf(
          {kStars, "12-01-95 (00:00) Beginning FIDO Message Export",
           "      5 Msg(s)from area: GAMMA.", "11-30-95 (23:59) Beginning FIDO Message Export",
           "      3 Msg(s)from area: ALPHA.", "12-01-95 (00:01) Ending FIDO Message Export"}));
  EXPECT_EQ(Count(board.File(kTotalsHost), "Export: "), 1u);
  EXPECT_EQ(board.Period("GAMMA"), 5);
  EXPECT_EQ(board.Period("ALPHA"), 3);
  callerlog::ZeroTallyCounts(ctx.Conferences);
  board.Scan("Import");
  EXPECT_EQ(archiver.additions, 2);
}

// Missed rollovers: October, November and December in one log. Every month
// is archived (the log of each step under its own name) and entered once,
// from its own lines, since the bulletins span both older months.
TEST_F(RollOverTest, SeveralMonthsInOneLogAreAllKeptAndEntered) {
  board.SetLog({"10-30-95 (03:10) Beginning FIDO Message Export", "      4 Msg(s)from area: ALPHA.",
                kTwoMonths[0], kTwoMonths[1], kTwoMonths[2], kTwoMonths[3], kTwoMonths[4],
                kTwoMonths[5]});
  const std::string old_log = board.Log();
  board.fake.fs.AddFile(
      "/c/PCB/GEN/BLT1",
      support::Lines("t\r\n   Total Messages 10-30-95 through 11-30-95 in 3 conferences: "
                     "16\r\nt\r\n"));
  board.Scan("Export");
  EXPECT_EQ(Members(), (Names{"CALLER.LOG", "BLT1", "BLT2", "BLT3", "CALLER-2.LOG", "BLT1-2",
                              "BLT2-2", "BLT3-2"}));
  EXPECT_EQ(Member(0), old_log);
  EXPECT_EQ(Member(4).substr(64, 16), kTwoMonths[0].substr(0, 16));
  const std::string totals = board.File(kTotalsHost);
  EXPECT_EQ(Count(totals, "Export: "), 2u);
  EXPECT_NE(totals.find("@X0E10-30-95@X0F through @X0E10-30-95@X0F in @X0B1@X0F conferences: "
                        "@X0C4\r\n"),
            std::string::npos);
  EXPECT_NE(totals.find("@X0E11-30-95@X0F through @X0E11-30-95@X0F in @X0B2@X0F conferences: "
                        "@X0C12\r\n"),
            std::string::npos);
  EXPECT_EQ(board.Log(), support::CallerLogTestBoard::Crlf({kStars, kTwoMonths[4], kTwoMonths[5]}));
}

// The log's owner cannot be given to the new log (the run is not root and
// not the board's user): the old log stays, MAIL.$$$ goes, no entry.
TEST_F(RollOverTest, ALogWhoseOwnerCannotBeKeptIsLeftAsItWas) {
  board.fake.fs.foreign_owner.insert(support::CallerLogTestBoard::kLogHost);
  const std::string old_log = board.Log();
  board.Scan("Export");
  EXPECT_EQ(board.Log(), old_log);
  EXPECT_FALSE(board.fake.fs.Exists(kMailHost));
  EXPECT_FALSE(board.fake.fs.Exists(kTotalsHost));
  EXPECT_NE(board.ErrorFile().find(
                "\r\nLog not replaced: owner bbs:bbs cannot be kept; run as that user\r\n"),
            std::string::npos);
  EXPECT_EQ(ctx.LineCounter, 8);
  EXPECT_EQ(board.Period("ALPHA"), 12);
}

TEST_F(RollOverTest, ATotalsFileThatCannotBePutInPlaceKeepsTheLog) {
  const std::string january =
      "header\r\n@X0DExport: Total Messages 10-02-95 through 10-31-95 in 1 conferences: 3\r\n";
  struct Case {
    const char* fault;
    std::function<void(support::MemoryFileSystem&)> make;
    const char* record;
  };
  const Case cases[] = {
      {"another owner", [](support::MemoryFileSystem& fs) { fs.foreign_owner.insert(kTotalsHost); },
       "\r\nTotals not updated: owner bbs:bbs cannot be kept; run as that user\r\n"},
      {"immutable", [](support::MemoryFileSystem& fs) { fs.refused_renames[kTotalsHost] = EPERM; },
       "\r\nTotals not updated: Operation not permitted\r\n"},
  };
  for (const Case& c : cases) {
    support::CallerLogTestBoard fresh;
    fresh.ctx->TodayDate = "12-01-95";
    fresh.SetLog(kTwoMonths);
    fresh.fake.fs.AddFile("/c/PCB/GEN/BLT1", Bulletin("12"));
    fresh.fake.fs.AddFile("/c/PCB/GEN/BLT2", Bulletin("7"));
    fresh.fake.fs.AddFile("/c/PCB/GEN/BLT3", "last mail\r\n");
    fresh.fake.fs.AddFile(kTotalsHost, january);
    c.make(fresh.fake.fs);
    const std::string old_log = fresh.Log();
    fresh.Scan("Export");
    EXPECT_EQ(fresh.Log(), old_log) << c.fault;
    EXPECT_EQ(fresh.File(kTotalsHost), january) << c.fault;
    EXPECT_FALSE(fresh.fake.fs.Exists(kMailHost)) << c.fault;
    EXPECT_NE(fresh.ErrorFile().find(c.record), std::string::npos) << c.fault;
    // The scan goes on over both months.
    EXPECT_EQ(fresh.Period("ALPHA"), 12) << c.fault;
  }
}

TEST_F(RollOverTest, TheTotalsGoInPlaceBeforeTheLogIsReplaced) {
  // A rename over the log that fails after the totals are in place (a
  // mount point, which no check ahead tells): the month is entered, the
  // log keeps it, and the next rollover adds no second entry.
  board.fake.fs.refused_renames[support::CallerLogTestBoard::kLogHost] = EBUSY;
  const std::string old_log = board.Log();
  board.Scan("Export");
  EXPECT_EQ(board.Log(), old_log);
  EXPECT_EQ(Count(board.File(kTotalsHost), "Export: "), 1U);
  EXPECT_NE(board.ErrorFile().find("\r\nLog not replaced: Device or resource busy\r\n"),
            std::string::npos);
  board.fake.fs.refused_renames.clear();
  board.NextRun();
  board.Scan("Export");
  EXPECT_EQ(Count(board.File(kTotalsHost), "Export: "), 1U);
  EXPECT_EQ(board.Log().substr(0, kStars.size()), kStars);
}

TEST_F(RollOverTest, ALogThatCannotBeReplacedIsArchivedOnce) {
  board.fake.fs.refused_renames[support::CallerLogTestBoard::kLogHost] = EPERM;
  const std::string old_log = board.Log();
  board.Scan("Export");
  board.NextRun();
  board.Scan("Export");
  EXPECT_EQ(board.Log(), old_log);
  // Refused before the totals: no entry while the log keeps the month.
  EXPECT_FALSE(board.fake.fs.Exists(kTotalsHost));
  EXPECT_EQ(Count(board.ErrorFile(), "\r\nLog not replaced: Operation not permitted\r\n"), 2U);
  EXPECT_EQ(Members(), (Names{"CALLER.LOG", "BLT1", "BLT2", "BLT3", "BLT1-2", "BLT2-2", "BLT3-2"}));
  // A log that changed meanwhile is a new copy.
  board.fake.fs.AddFile(support::CallerLogTestBoard::kLogHost,
                        old_log + "      1 Msg(s)from area: GAMMA.\r\n");
  board.NextRun();
  board.Scan("Export");
  EXPECT_EQ(Count(support::CallerLogTestBoard::Crlf(Members()), "CALLER"), 2U);
}

// Another file renamed over the log in the moment before the rollover's
// rename: that file stays byte for byte, MAIL.$$$ goes, and the record
// says why. The totals, put in place just before, hold the month once;
// the month itself is in the archive.
TEST_F(RollOverTest, ALogReplacedByAnotherFileMeanwhileIsLeftToThatFile) {
  support::SwappedLog fs(support::CallerLogTestBoard::kLogHost);
  PutBoardOn(fs);
  fs.AddFile(support::CallerLogTestBoard::kLogHost, support::CallerLogTestBoard::Crlf(kTwoMonths));
  fs.swapped_in = "11-30-95 (23:59) the sysop's own log\r\nno line end";
  board.Scan("Export");
  EXPECT_EQ(*fs.Content(support::CallerLogTestBoard::kLogHost), fs.swapped_in);
  EXPECT_FALSE(fs.Exists(kMailHost));
  EXPECT_EQ(Count(*fs.Content(kTotalsHost), "Export: "), 1U);
  const std::string* errors = fs.Content(support::CallerLogTestBoard::kErrorFileHost);
  ASSERT_NE(errors, nullptr);
  EXPECT_NE(errors->find("\r\nLog not replaced: another file took its place during the run\r\n"),
            std::string::npos);
}

// A last line the board has not ended yet (its second piece still to come)
// reaches the new log as it is, without a line end, wherever the rollover
// meets it: in the log as read, among the lines added while the archive is
// written, or in the moment of the rename. The board's next write ends it.
TEST_F(RollOverTest, ALineTheBoardIsStillWritingStaysUnended) {
  struct Case {
    const char* what;
    std::string tail, at_end, at_replace, new_tail;
  };
  const std::string half = "12-01-95 (05:00) half";
  const std::string whole = "12-01-95 (05:00) half and the rest";
  const std::vector<Case> cases = {
      {"in the log, not ended meanwhile", half, "", "", half},
      {"in the log, with its CR", half + "\r", "", "", half},
      {"in the log, ended while the archive is written", half, " and the rest\r\n", "",
       whole + "\r\n"},
      {"in the log, ended in the moment of the rename", half, "", " and the rest\r\n",
       whole + "\r\n"},
      {"added while the archive is written", "", "12-01-95 (04:59) late\r\n" + half, "",
       "12-01-95 (04:59) late\r\n" + half},
      {"added then, ended at the rename", "", half, " and the rest\r\n", whole + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    support::GrowingLog fs(support::CallerLogTestBoard::kLogHost);
    PutBoardOn(fs);
    std::vector<std::string> lines = kTwoMonths;
    std::string expected = support::CallerLogTestBoard::Crlf(
        {kStars, kTwoMonths[4], kTwoMonths[5], kTwoMonths[6], kTwoMonths[7]});
    fs.text = support::CallerLogTestBoard::Crlf(lines) + c.tail;
    fs.AddFile(support::CallerLogTestBoard::kLogHost, fs.text);
    fs.at_end = c.at_end;
    fs.at_replace = c.at_replace;
    board.Scan("Export");
    EXPECT_EQ(*fs.Content(support::CallerLogTestBoard::kLogHost), expected + c.new_tail);
  }
}

// The new month's first line is the one the board is still writing: the
// new log holds the line of "*" and that line, unended.
TEST_F(RollOverTest, TheNewMonthsFirstLineStillBeingWritten) {
  board.SetLog({kTwoMonths[0], kTwoMonths[1]});
  board.fs.AddFile(support::CallerLogTestBoard::kLogHost,
                   board.Log() + "12-01-95 (00:01) Beginning FI");
  // Started again, the pass finds its only date line as the last line:
  // nothing to count yet, and no fault.
  board.Scan("Export");
  EXPECT_EQ(board.ctx->Conferences.Used, 0);
  EXPECT_EQ(board.Log(), kStars + "\r\n12-01-95 (00:01) Beginning FI");
}

TEST(ArchiveNameTest, BesideTheLogOrInTheCurrentDirectory) {
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  ctx->TodayDate = "12-31-95";
  ctx->WorkDir = "C:\\PCB\\";
  EXPECT_EQ(ArchiveName(*ctx), "C:\\PCB\\MV123195.ZIP");
  EXPECT_EQ(RollOverTempName(*ctx), "C:\\PCB\\MAIL.$$$");
  ctx->WorkDir = "";
  EXPECT_EQ(ArchiveName(*ctx), "MV123195.ZIP");
  EXPECT_EQ(RollOverTempName(*ctx), "MAIL.$$$");
}

}  // namespace

}  // namespace statusgen
