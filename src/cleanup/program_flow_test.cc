/*
 * Runs the whole clean-up through RunCleanup against an in-memory file system, clock and screen,
 * and compares the resulting log, the screen rows, DRIMBLET.ERR and the exit status. Most tests go
 * through the fixture's Run, which places the log, builds the context and starts the program;
 * tests that need a second run or several cases build their own fakes. The worked log and its
 * result are shared by many tests, as a log that is cleaned or as one that must come through a
 * failed run unchanged.
 */
#include "cleanup/program_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/diagnostics.h"
#include "support/cleanup_test_fixture.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

// A text as WriteCentredLine puts it on its row.
std::string Centred(const std::string& text) {
  // Half the length is rounded down: a text of 37 characters gets 39 - 18 = 21 blanks and so
  // begins in column 22.
  return text::Blanks(39 - static_cast<int>(text.size()) / 2) + text;
}

// With 16 January as today, the last three lines are today's part and the 13 before them the old
// part. It holds 16 lines and 638 bytes, figures that tests below rely on.
const std::string kWorkedLog = support::CrLf({
    support::kStars62,
    "01-14-95 (20:03) NODE 1 ONLINE",
    "      Dialing 1:234/5",
    "      CONNECT 14400",
    "01-14-95 (20:05) Beginning FIDO Message Export",
    "      12 Msg(s)from area: ALPHA.",
    "      3 Msg(s)from area: BETA.",
    "01-14-95 (20:06) Ending FIDO Message Export",
    "01-15-95 (03:10) Beginning FIDO mail import",
    "      7 messages imported to area ALPHA.",
    "01-15-95 (03:12) Ending message import",
    "      Carrier dropped",
    support::kStars62,
    "01-16-95 (00:02) Beginning FIDO Message Export",
    "      2 Msg(s)from area: BETA.",
    "01-16-95 (00:03) Ending FIDO Message Export",
});

// The old runs are folded into one export and one import block, dated by the last dated line
// before today, 01-15-95 (03:12). The dialling, connect and carrier lines are gone. BETA had no
// import, yet it gets a line with 0 because the export run named it. Today's three lines stand as
// they were.
const std::string kWorkedResult = support::CrLf({
    support::kStars62,
    "01-14-95 (20:03) NODE 1 ONLINE",
    support::kStars62,
    "01-15-95 (03:12) Beginning FIDO Message Export (Drimblet)",
    "         12 Msg(s)from area: ALPHA.",
    "         3 Msg(s)from area: BETA.",
    "01-15-95 (03:12) Ending FIDO Message Export (Drimblet)",
    support::kStars62,
    "01-15-95 (03:12) Beginning FIDO mail import (Drimblet)",
    "      7 messages imported to area ALPHA.",
    "      0 messages imported to area BETA.",
    "01-15-95 (03:12) Ending message import (Drimblet)",
    support::kStars62,
    "01-16-95 (00:02) Beginning FIDO Message Export",
    "      2 Msg(s)from area: BETA.",
    "01-16-95 (00:03) Ending FIDO Message Export",
});

class CleanupRunTest : public ::testing::Test {
 protected:
  // Runs the program with the log at /board/CALLER holding `log`.
  int Run(const std::string& log, std::vector<std::string> arguments = {"caller"}) {
    // An empty text normally means that no log exists; a test that wants a log of zero bytes sets
    // put_empty_log_ first.
    if (!log.empty() || put_empty_log_) fakes_.fs.AddFile("/board/CALLER", log);
    ctx_ = fakes_.Context(std::move(arguments));
    // The context's messages are pointed at the fixture's own, so that a test can read them after
    // the run.
    ctx_->sys.messages = &messages_;
    return RunCleanup(*ctx_);
  }
  std::string Log() {
    const std::string* content = fakes_.fs.Content("/board/CALLER");
    // The fixed text takes the place of a null pointer, so a comparison with a file that is gone
    // fails with a readable message.
    return content ? *content : "(missing)";
  }
  std::string ErrorFile() {
    const std::string* content = fakes_.fs.Content("/board/DRIMBLET.ERR");
    return content ? support::Lines(*content) : "(missing)";
  }
  bool TempExists() { return fakes_.fs.Exists("/board/LOG.$$$"); }
  std::string Row(int row) { return fakes_.screen().RowText(row); }
  os::Cell At(int column, int row) { return fakes_.screen().At(column, row); }

  support::CleanupFakes fakes_;
  os::ProgramMessages messages_{"drimblet", {}, {}};
  // Declared after fakes_ and messages_, and therefore destroyed before them, since the context
  // points into both.
  std::unique_ptr<CleanupContext> ctx_;
  bool put_empty_log_ = false;
};

TEST_F(CleanupRunTest, WorkedExampleByteForByte) {
  fakes_.SetToday(1995, 1, 16);
  EXPECT_EQ(Run(kWorkedLog), 0);
  EXPECT_EQ(Log(), kWorkedResult);
  EXPECT_FALSE(TempExists());
  EXPECT_EQ(ErrorFile(), "(missing)");
  // The line counts agree by chance of the example: three lines of the old part are dropped and
  // the run lines are replaced, while separators and the zero line for BETA are added.
  EXPECT_EQ(ctx_->StartLines, 16);
  EXPECT_EQ(ctx_->EndLines, 16);

  EXPECT_EQ(Row(2), "  All finished working on CALLER");
  EXPECT_EQ(At(3, 2).attribute, 15);
  // "All finished working on " takes 24 characters from column 3, so the log's name begins in
  // column 27 with its own colour.
  EXPECT_EQ(At(27, 2).attribute, 12);
  std::string before = std::to_string(kWorkedLog.size());
  std::string after = std::to_string(kWorkedResult.size());
  // The rows below put a single blank before the size, which is right for three digits: 638 bytes
  // before and 790 after.
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(Row(8), "  Start Size: " + before);
  EXPECT_EQ(Row(9), "    End Size: " + after);
  EXPECT_EQ(Row(12), "");
  EXPECT_EQ(Row(13), "  Start Size:  16");
  EXPECT_EQ(Row(14), "    End Size:  16");
  EXPECT_EQ(Row(15), text::Blanks(14) + "\xCD\xCD\xCD");
  EXPECT_EQ(Row(16), text::Blanks(16) + "0 line change");
}

TEST_F(CleanupRunTest, NextDayFoldsTheBlocksAgain) {
  // The input is the result of the first day plus a new import run and a first line of the 17th,
  // so the blocks marked (Drimblet) are read back as ordinary runs.
  std::string log = kWorkedResult + support::CrLf({
                                        "01-16-95 (10:00) Beginning FIDO mail import",
                                        "      4 messages imported to area BETA.",
                                        "01-16-95 (10:01) Ending message import",
                                        support::kStars62,
                                        "01-17-95 (00:01) NODE 1 ONLINE",
                                    });
  fakes_.SetToday(1995, 1, 17);
  EXPECT_EQ(Run(log), 0);
  // What was today's part the day before now belongs to the old part: BETA's exports become 3 + 2
  // = 5 and its imports 0 + 4 = 4. ALPHA keeps 12 and 7, and both blocks move on to the date
  // 01-16-95 (10:01).
  EXPECT_EQ(Log(), support::CrLf({
                       support::kStars62,
                       "01-14-95 (20:03) NODE 1 ONLINE",
                       support::kStars62,
                       "01-16-95 (10:01) Beginning FIDO Message Export (Drimblet)",
                       "         12 Msg(s)from area: ALPHA.",
                       "         5 Msg(s)from area: BETA.",
                       "01-16-95 (10:01) Ending FIDO Message Export (Drimblet)",
                       support::kStars62,
                       "01-16-95 (10:01) Beginning FIDO mail import (Drimblet)",
                       "      7 messages imported to area ALPHA.",
                       "      4 messages imported to area BETA.",
                       "01-16-95 (10:01) Ending message import (Drimblet)",
                       support::kStars62,
                       "01-17-95 (00:01) NODE 1 ONLINE",
                   }));
}

TEST_F(CleanupRunTest, RunningTwiceOnTheSameDayChangesNothingMore) {
  // The head line is not copied a second time by the import pass.
  std::string log = support::CrLf({
      "PCBoard caller log of node 1",
      "01-14-95 (20:03) NODE 1 ONLINE",
      "01-14-95 (20:05) Beginning FIDO Message Export",
      "      12 Msg(s)from area: ALPHA.",
      "01-14-95 (20:06) Ending FIDO Message Export",
      support::kStars62,
      "01-16-95 (00:02) NODE 1 ONLINE",
  });
  fakes_.SetToday(1995, 1, 16);
  ASSERT_EQ(Run(log), 0);
  std::string once = Log();
  // The export run ended at 20:06 and no later line comes before today, so this time dates both
  // blocks, the import block too, although the log held no import run.
  EXPECT_EQ(once, support::CrLf({
                      "PCBoard caller log of node 1",
                      "01-14-95 (20:03) NODE 1 ONLINE",
                      support::kStars62,
                      "01-14-95 (20:06) Beginning FIDO Message Export (Drimblet)",
                      "         12 Msg(s)from area: ALPHA.",
                      "01-14-95 (20:06) Ending FIDO Message Export (Drimblet)",
                      support::kStars62,
                      "01-14-95 (20:06) Beginning FIDO mail import (Drimblet)",
                      "      0 messages imported to area ALPHA.",
                      "01-14-95 (20:06) Ending message import (Drimblet)",
                      support::kStars62,
                      "01-16-95 (00:02) NODE 1 ONLINE",
                  }));
  // The second run gets new fakes, so nothing but the text of the log is carried over from the
  // first.
  support::CleanupFakes again;
  again.SetToday(1995, 1, 16);
  again.fs.AddFile("/board/CALLER", once);
  auto ctx = again.Context({"CALLER"});
  ASSERT_EQ(RunCleanup(*ctx), 0);
  EXPECT_EQ(*again.fs.Content("/board/CALLER"), once);
}

// A log cleaned once, with nothing new since, cleans to itself: the second
// run does not replace it (so its inode and times stay) and says so where
// the size report stands. With a part of today and without one, today's
// first line inside an entry, a block dated by the only dated line.
TEST_F(CleanupRunTest, ALogCleanedBeforeIsLeftAsItIs) {
  struct Case {
    const char* what;
    int day;
    std::string log;
  };
  const Case cases[] = {
      {"worked example", 16, kWorkedLog},
      {"no line of today", 20,
       support::CrLf({support::kStars62, "01-14-95 (20:03) NODE 1 ONLINE",
                      "01-14-95 (20:05) Beginning FIDO mail import",
                      "      7 messages imported to area ALPHA.",
                      "01-14-95 (20:06) Ending message import",
                      "01-15-95 (08:00) NODE 1 OFFLINE"})},
      {"today inside an entry", 16,
       support::CrLf({"01-15-95 (23:50) NODE 1 ONLINE", "      3 Msg(s)from area: ALPHA.",
                      "01-15-95 (23:58) Caller typed a message",
                      "01-16-95 (00:01) Caller logged off", "01-16-95 (00:02) NODE 1 ONLINE"})},
      {"a single dated line", 20,
       support::CrLf(
           {"01-14-95 (20:03) Beginning FIDO Message Export", "      12 Msg(s)from area: ALPHA."})},
      {"names holding mailer words", 20,
       support::CrLf({"Head of the log", "01-14-95 (20:03) NODE 1 ONLINE",
                      "      3 Msg(s)from area: Presentations.",
                      "      4 messages imported to area Items_received.", support::kStars62})},
  };
  for (const Case& c : cases) {
    support::CleanupFakes first;
    first.SetToday(1995, 1, c.day);
    first.fs.AddFile("/board/CALLER", c.log);
    auto ctx = first.Context({"CALLER"});
    ASSERT_EQ(RunCleanup(*ctx), 0) << c.what;
    const std::string once = *first.fs.Content("/board/CALLER");
    // Without this check a case whose first run changed nothing would pass without testing a
    // second run on a cleaned log.
    ASSERT_NE(once, c.log) << c.what;

    support::CleanupFakes again;
    again.SetToday(1995, 1, c.day);
    again.fs.AddFile("/board/CALLER", once);
    auto second = again.Context({"CALLER"});
    ASSERT_EQ(RunCleanup(*second), 0) << c.what;
    EXPECT_EQ(*again.fs.Content("/board/CALLER"), once) << c.what;
    // Reading leaves no event, so an event that names CALLER would mean that the log was replaced
    // or written. LOG.$$$ may appear among the events, but it must not be left behind.
    for (const std::string& event : again.fs.events) {
      EXPECT_EQ(event.find("CALLER"), std::string::npos) << c.what << ": " << event;
    }
    EXPECT_FALSE(again.fs.Exists("/board/LOG.$$$")) << c.what;
    EXPECT_TRUE(second->LogAlreadyClean) << c.what;
    EXPECT_EQ(again.screen().RowText(2), "  All finished working on CALLER") << c.what;
    EXPECT_EQ(again.screen().RowText(8), "  Log already clean: nothing to do") << c.what;
    EXPECT_EQ(again.screen().At(3, 8).attribute, 13) << c.what;
    // The notice stands alone: the row where the size report would show the end size stays empty.
    EXPECT_EQ(again.screen().RowText(9), "") << c.what;
  }
}

// The first run of a log that changes is no clean log, also when the new
// log has as many bytes as the old.
TEST_F(CleanupRunTest, ALogThatChangesIsReplaced) {
  fakes_.SetToday(1995, 1, 16);
  ASSERT_EQ(Run(kWorkedLog), 0);
  EXPECT_FALSE(ctx_->LogAlreadyClean);
  EXPECT_EQ(Log(), kWorkedResult);
  // A search with rfind from position 0 that returns 0 means that the row starts with this text,
  // whatever size follows. It also shows that the size report, not the notice of a clean log, was
  // written.
  EXPECT_EQ(Row(8).rfind("  Start Size: ", 0), 0u);
}

TEST_F(CleanupRunTest, TodaysFirstLineInsideAnEntryIsKeptTwice) {
  std::string log = support::CrLf({
      "01-15-95 (23:50) NODE 1 ONLINE",
      "      3 Msg(s)from area: ALPHA.",
      "01-15-95 (23:58) Caller typed a message",
      "01-16-95 (00:01) Caller logged off",
      "01-16-95 (00:02) NODE 1 ONLINE",
  });
  fakes_.SetToday(1995, 1, 16);
  ASSERT_EQ(Run(log), 0);
  // The line of 00:01 closes the old part under the date of the day before, 01-15-95, and opens
  // today's part under its own. The blocks still take 23:58, the last time stamped before today,
  // and not the 00:01 of the copied line.
  EXPECT_EQ(Log(), support::CrLf({
                       "01-15-95 (23:50) NODE 1 ONLINE",
                       "01-15-95 (23:58) Caller typed a message",
                       "01-15-95 (00:01) Caller logged off",
                       support::kStars62,
                       "01-15-95 (23:58) Beginning FIDO Message Export (Drimblet)",
                       "         3 Msg(s)from area: ALPHA.",
                       "01-15-95 (23:58) Ending FIDO Message Export (Drimblet)",
                       support::kStars62,
                       "01-15-95 (23:58) Beginning FIDO mail import (Drimblet)",
                       "      0 messages imported to area ALPHA.",
                       "01-15-95 (23:58) Ending message import (Drimblet)",
                       support::kStars62,
                       "01-16-95 (00:01) Caller logged off",
                       "01-16-95 (00:02) NODE 1 ONLINE",
                   }));
}

TEST_F(CleanupRunTest, NoLineOfTodayCleansTheWholeLog) {
  std::string log = support::CrLf({
      support::kStars62,
      "01-14-95 (20:03) NODE 1 ONLINE",
      "01-14-95 (20:05) Beginning FIDO mail import",
      "      7 messages imported to area ALPHA.",
      "01-14-95 (20:06) Ending message import",
      "01-15-95 (08:00) NODE 1 OFFLINE",
  });
  fakes_.SetToday(1995, 1, 20);
  ASSERT_EQ(Run(log), 0);
  // Without a part of today, two marker lines take the place of the star lines after the export
  // and import blocks. ALPHA was named only by an import, yet it gets an export line with 0. The
  // blocks are dated by the last line of the log, 01-15-95 (08:00).
  EXPECT_EQ(Log(), support::CrLf({
                       support::kStars62,
                       "01-14-95 (20:03) NODE 1 ONLINE",
                       "01-15-95 (08:00) NODE 1 OFFLINE",
                       support::kStars62,
                       "01-15-95 (08:00) Beginning FIDO Message Export (Drimblet)",
                       "         0 Msg(s)from area: ALPHA.",
                       "01-15-95 (08:00) Ending FIDO Message Export (Drimblet)",
                       "      ***** End Of New Export Data *****",
                       "01-15-95 (08:00) Beginning FIDO mail import (Drimblet)",
                       "      7 messages imported to area ALPHA.",
                       "01-15-95 (08:00) Ending message import (Drimblet)",
                       "****** Found End Of File before current date or rollover ******",
                   }));
  EXPECT_FALSE(TempExists());
  EXPECT_EQ(Row(2), "  All finished working on CALLER");
  EXPECT_EQ(ctx_->StartLines, 6);
  // Six lines become twelve: three are kept, and the two blocks with their separator and marker
  // lines add nine.
  EXPECT_EQ(ctx_->EndLines, 12);
}

TEST_F(CleanupRunTest, ASingleDatedLineDatesTheBlocksWithIt) {
  // Nothing but undated lines after the first dated one: no date before
  // today was met, so the first date stands in.
  std::string log = support::CrLf({
      "01-14-95 (20:03) Beginning FIDO Message Export",
      "      12 Msg(s)from area: ALPHA.",
  });
  fakes_.SetToday(1995, 1, 20);
  ASSERT_EQ(Run(log), 0);
  // The first dated line stays at the top although it begins an export run, and the new blocks
  // repeat its date and time for their begin and end lines.
  EXPECT_EQ(Log(), support::CrLf({
                       "01-14-95 (20:03) Beginning FIDO Message Export",
                       support::kStars62,
                       "01-14-95 (20:03) Beginning FIDO Message Export (Drimblet)",
                       "         12 Msg(s)from area: ALPHA.",
                       "01-14-95 (20:03) Ending FIDO Message Export (Drimblet)",
                       "      ***** End Of New Export Data *****",
                       "01-14-95 (20:03) Beginning FIDO mail import (Drimblet)",
                       "      0 messages imported to area ALPHA.",
                       "01-14-95 (20:03) Ending message import (Drimblet)",
                       "****** Found End Of File before current date or rollover ******",
                   }));
}

TEST_F(CleanupRunTest, OnlyTodaysData) {
  std::string log = support::CrLf({
      "01-16-95 (00:02) NODE 1 ONLINE",
      "      2 Msg(s)from area: BETA.",
  });
  fakes_.SetToday(1995, 1, 16);
  EXPECT_EQ(Run(log), 0);
  EXPECT_EQ(Log(), log);
  EXPECT_FALSE(TempExists());
  EXPECT_EQ(ErrorFile(), "(missing)");
  // The working text and the bar fill the row up to column 32, and the outcome is written from
  // column 33, so both stay visible. No import pass follows.
  EXPECT_EQ(Row(2), "    Working! Please Wait!     \xB3 Only Today's data in log");
  EXPECT_EQ(At(33, 2).attribute, 12);
}

TEST_F(CleanupRunTest, ChangeOfMonthLeavesTheLog) {
  struct Case {
    const char* name;
    std::string log;
  };
  // In the first case February is met on a line before today, in the second only on today's first
  // line. Either way the run must end before the log is replaced.
  const Case cases[] = {
      {"before today",
       support::CrLf({"01-31-95 (20:03) NODE 1 ONLINE", "      2 Msg(s)from area: BETA.",
                      "02-01-95 (00:02) NODE 1 ONLINE", "02-03-95 (00:02) NODE 1 ONLINE"})},
      {"at today's first line",
       support::CrLf({"01-31-95 (20:03) NODE 1 ONLINE", "      2 Msg(s)from area: BETA.",
                      "02-03-95 (00:02) NODE 1 ONLINE"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::CleanupFakes fakes;
    fakes.SetToday(1995, 2, 3);
    fakes.fs.AddFile("/board/CALLER", c.log);
    auto ctx = fakes.Context({"CALLER"});
    // A rollover is an outcome and not a stop: the status is 0 and no DRIMBLET.ERR is made.
    EXPECT_EQ(RunCleanup(*ctx), 0);
    EXPECT_EQ(*fakes.fs.Content("/board/CALLER"), c.log);
    EXPECT_FALSE(fakes.fs.Exists("/board/LOG.$$$"));
    EXPECT_EQ(fakes.screen().RowText(2), "  Log Rollover required: CALLER");
    EXPECT_EQ(fakes.screen().At(3, 2).attribute, 12);
    // "Log Rollover required: " takes 23 characters from column 3, which puts the log's name at
    // column 26.
    EXPECT_EQ(fakes.screen().At(26, 2).attribute, 14);
    EXPECT_FALSE(fakes.fs.Exists("/board/DRIMBLET.ERR"));
  }
}

TEST_F(CleanupRunTest, NoArgumentShowsTheHelpScreen) {
  // An empty log text with put_empty_log_ unset leaves the board without a CALLER, and the empty
  // list stands for a start without operands.
  EXPECT_EQ(Run("", {}), 1);
  EXPECT_EQ(Row(2), Centred("Drimblet (Marrowvennik) Program Load Error"));
  EXPECT_EQ(Row(4), text::Blanks(16) + "Syntax: drimblet [path]CALLER");
  EXPECT_EQ(Row(6), Centred("Where CALLER is your valid PCBoard Caller log"));
  EXPECT_EQ(Row(8), Centred("Where path is optional full path to CALLER log if"));
  EXPECT_EQ(Row(9), Centred("not in current directory"));
  EXPECT_EQ(Row(11), text::Blanks(14) + "Errors written to DRIMBLET.ERR in current directory");
  // The options, centred, names in white and what they do in yellow; the
  // banner below them.
  EXPECT_EQ(Row(13), Centred("-C DIR run in directory DIR,  --dry-run or -n change nothing"));
  EXPECT_EQ(Row(14), Centred("--help this screen,  --version the version"));
  // The line has 60 characters and begins in column 10, so column 11 lies in the option name "-C"
  // and column 17 on the first letter of "run".
  EXPECT_EQ(At(11, 13).attribute, 15);
  EXPECT_EQ(At(17, 13).attribute, 14);
  EXPECT_EQ(Row(16), text::Blanks(11) + "\xDA" + std::string(29, '\xC4') + "\xC2" +
                         std::string(26, '\xC4') + "\xBF");
  // No date was set in this test, so the stamp shows the fake clock's own, 03-12-96 at 07:45p.
  // Tests that call SetToday get 10:00a.
  EXPECT_EQ(ErrorFile(), std::string(63, '*') + "\n" +
                             "Command line error: 03-12-96 - 07:45p\n"
                             "No command line option entered\n"
                             "Example: DRIMBLET [path]logfile.ext\n" +
                             std::string(63, '*') + "\n");
  EXPECT_FALSE(TempExists());
}

TEST_F(CleanupRunTest, ALogThatDoesNotExistShowsTheHelpScreen) {
  EXPECT_EQ(Run("", {"pcb\\caller"}), 1);
  EXPECT_EQ(Row(6), Centred("File not found or invalid: PCB\\CALLER"));
  // The message is 27 characters long up to the path and begins in column 22, so the path begins
  // in column 49 with a different attribute.
  EXPECT_EQ(At(22, 6).attribute, 12);
  EXPECT_EQ(At(49, 6).attribute, 140);
  EXPECT_EQ(Row(8), Centred("Where CALLER is your valid PCBoard Caller log"));
  EXPECT_EQ(ErrorFile(), std::string(63, '*') + "\n" +
                             "Command line error: 03-12-96 - 07:45p\n"
                             "Command Line: DRIMBLET PCB\\CALLER\n"
                             "File not found: PCB\\CALLER\n"
                             "Is this a valid [path]log file?\n" +
                             std::string(63, '*') + "\n");
  // The temporary file would go beside the log, so its absence is checked in the folder of the
  // path given as well as in the current one.
  EXPECT_FALSE(fakes_.fs.Exists("/board/PCB/LOG.$$$"));
  EXPECT_FALSE(TempExists());
}

TEST_F(CleanupRunTest, AnEmptyLogStopsBeforeAnythingIsWritten) {
  // Run would otherwise take the empty text for a log that does not exist, and the help screen
  // would come instead of this stop.
  put_empty_log_ = true;
  EXPECT_EQ(Run(""), 1);
  EXPECT_EQ(Log(), "");
  EXPECT_FALSE(TempExists());
  EXPECT_EQ(Row(1), "   Could Not get log file size");
  EXPECT_EQ(Row(2), "   Program Terminated!");
  EXPECT_EQ(At(4, 2).attribute, 140);
  EXPECT_EQ(ErrorFile(), std::string(63, '*') + "\n" +
                             "Could Not get log file size: 03-12-96 - 07:45p\n"
                             "Command Line: DRIMBLET CALLER\n"
                             "CALLER was not altered in any way\n" +
                             std::string(63, '*') + "\n");
}

TEST_F(CleanupRunTest, ALogWithoutADatedLineIsLeftAlone) {
  // The only dated line is the last one, and a date there does not serve as the starting date. A
  // dated line followed by one more line does, as ASingleDatedLineDatesTheBlocksWithIt shows.
  std::string log = support::CrLf({"just some text", "and more", "01-14-95 (20:03) the last line"});
  fakes_.SetToday(1995, 1, 16);
  EXPECT_EQ(Run(log), 1);
  EXPECT_EQ(Log(), log);
  EXPECT_FALSE(TempExists());
  EXPECT_EQ(Row(2), "   Error in CALLER, starting date not found");
  EXPECT_EQ(Row(3), "   Program Terminated!");
  EXPECT_EQ(ErrorFile(), std::string(63, '*') + "\n" +
                             "Error in CALLER, starting date not found: 01-16-95 - 10:00a\n"
                             "Command Line: DRIMBLET CALLER\n"
                             "CALLER was not altered in any way\n" +
                             std::string(63, '*') + "\n");
}

TEST_F(CleanupRunTest, TheRewriteReplacesTheLogByAFlushedFile) {
  fakes_.SetToday(1995, 1, 16);
  ASSERT_EQ(Run(kWorkedLog), 0);
  std::vector<std::string> writes;
  for (const std::string& event : fakes_.fs.events) {
    if (event.find("CALLER") != std::string::npos || event.find("LOG.$$$") != std::string::npos)
      writes.push_back(event);
  }
  // The order protects the log: the new text is synced and closed before it takes the log's name,
  // so an interruption leaves either the old log or the finished new one. The temporary file is
  // opened once, though two passes run.
  EXPECT_EQ(writes, (std::vector<std::string>{
                        "open fresh /board/LOG.$$$",
                        "sync /board/LOG.$$$",
                        "close /board/LOG.$$$",
                        "replace /board/LOG.$$$ /board/CALLER",
                    }));
}

TEST_F(CleanupRunTest, AStaleTemporaryFileIsReplaced) {
  // Any of the old text surviving would show up in the comparison with kWorkedResult, so this also
  // checks that the file starts afresh.
  fakes_.fs.AddFile("/board/LOG.$$$", "left over from a broken run\r\n");
  fakes_.SetToday(1995, 1, 16);
  ASSERT_EQ(Run(kWorkedLog), 0);
  EXPECT_EQ(Log(), kWorkedResult);
  EXPECT_FALSE(TempExists());
}

TEST_F(CleanupRunTest, ADiskFullWhileWritingLeavesTheLog) {
  fakes_.fs.fail_writing = "/board/LOG.$$$";
  fakes_.fs.fail_after = 100;
  fakes_.SetToday(1995, 1, 16);
  // Lines long enough to fill the write buffer.
  std::string log = support::CrLf({support::kStars62, "01-14-95 (20:03) NODE 1 ONLINE"});
  // Each line takes 17 + 150 + 2 = 169 bytes, about 338,000 in all, far beyond the 100 bytes after
  // which writing fails.
  for (int i = 0; i < 2000; ++i) log += "01-14-95 (20:04) " + std::string(150, 'x') + "\r\n";
  log += support::CrLf({"01-16-95 (00:02) NODE 1 ONLINE"});
  EXPECT_EQ(Run(log), 101);
  EXPECT_EQ(Log(), log);
  // After this failure LOG.$$$ stays on the disk; the test above shows that a later run copes with
  // it.
  EXPECT_TRUE(TempExists());
  EXPECT_EQ(Row(2), "Abnormal Exit");
  EXPECT_EQ(Row(3), "Error: 101");
  EXPECT_EQ(Row(4), "Please make note of this error and report it!");
  EXPECT_EQ(ErrorFile(), std::string(63, '*') + "\n" +
                             "Termination Error: 01-16-95 - 10:00a\n"
                             "Program Error: 101\n"
                             "This information should be reported to author\n"
                             "with as much detail as is possible...\n" +
                             std::string(63, '*') + "\n");
}

TEST_F(CleanupRunTest, OutOfMemoryEndsThroughTheExitHandlerWith203) {
  // Memory runs out while the log is being read, before the working screen is up, so the exit
  // texts begin on row 1 and not on row 2 as in the other abnormal ends.
  fakes_.fs.starve_reading = "/board/CALLER";
  fakes_.SetToday(1995, 1, 16);
  EXPECT_EQ(Run(kWorkedLog), 203);
  EXPECT_EQ(Log(), kWorkedLog);
  // At start-up, on the first row.
  EXPECT_EQ(Row(1), "Abnormal Exit");
  EXPECT_EQ(Row(2), "Error: 203");
  EXPECT_EQ(ErrorFile(), std::string(63, '*') + "\n" +
                             "Termination Error: 01-16-95 - 10:00a\n"
                             "Program Error: 203\n"
                             "This information should be reported to author\n"
                             "with as much detail as is possible...\n" +
                             std::string(63, '*') + "\n");
  // This is the wording RunCleanup puts into ctx.Problem for this kind of end; the screen and
  // DRIMBLET.ERR show only the number.
  EXPECT_EQ(messages_.errors, std::vector<std::string>{"out of memory; the log was not cleaned"});
  EXPECT_TRUE(fakes_.screen().cursor_visible());
}

TEST_F(CleanupRunTest, ABreakDuringTheFirstPassLeavesTheLog) {
  fakes_.fs.break_reading = "/board/CALLER";
  // The break comes after 200 of the log's 638 bytes, so the reading is cut off in the middle.
  fakes_.fs.break_after = 200;
  fakes_.SetToday(1995, 1, 16);
  EXPECT_EQ(Run(kWorkedLog), 255);
  EXPECT_EQ(Log(), kWorkedLog);
  EXPECT_EQ(Row(2), "Abnormal Exit");
  EXPECT_EQ(Row(3), "User Termination");
  EXPECT_EQ(At(1, 2).attribute, 14);
  EXPECT_EQ(At(1, 3).attribute, 12);
  EXPECT_EQ(ErrorFile(), std::string(63, '*') + "\n" +
                             "Termination Error: 01-16-95 - 10:00a\n"
                             "User Termination\n" +
                             std::string(63, '*') + "\n");
  // The cursor must be visible again after an abnormal end too, or the user would be left without
  // one.
  EXPECT_TRUE(fakes_.screen().cursor_visible());
}

TEST_F(CleanupRunTest, ASecondArgumentChangesNothing) {
  fakes_.SetToday(1995, 1, 16);
  // TakeOptions reports the second operand and goes on with the first, so the status stays 0.
  EXPECT_EQ(Run(kWorkedLog, {"caller", "extra"}), 0);
  EXPECT_EQ(Log(), kWorkedResult);
}

TEST_F(CleanupRunTest, TheFreeSpaceOfTheLogsDrive) {
  struct Case {
    const char* name;
    std::string argument;
    std::uint64_t current_free;
    std::uint64_t drive_x_free;
    int status;
  };
  // The space asked for is the size of the old log: 638 free bytes are enough and 637 are not.
  const std::uint64_t size = kWorkedLog.size();
  const Case cases[] = {
      {"current drive, enough", "CALLER", size, 0, 0},
      {"current drive, one byte short", "CALLER", size - 1, 0, 1},
      {"drive X, enough there", "X:\\PCB\\CALLER", 0, size, 0},
      {"drive X, short there", "X:\\PCB\\CALLER", size * 10, size - 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::CleanupFakes fakes;
    fakes.SetToday(1995, 1, 16);
    // This variable maps the DOS drive X to a host folder, so X:\PCB\CALLER is found as
    // /drive_x/PCB/CALLER.
    fakes.fake.env.values["DOS_DRIVE_X"] = "/drive_x";
    fakes.fs.AddFile("/board/CALLER", kWorkedLog);
    fakes.fs.AddFile("/drive_x/PCB/CALLER", kWorkedLog);
    fakes.fs.free_by_path["/board"] = c.current_free;
    fakes.fs.free_by_path["/drive_x"] = c.drive_x_free;
    auto ctx = fakes.Context({c.argument});
    EXPECT_EQ(RunCleanup(*ctx), c.status);
    const std::string log_path = c.argument == "CALLER" ? "/board/CALLER" : "/drive_x/PCB/CALLER";
    if (c.status == 0) {
      EXPECT_EQ(*fakes.fs.Content(log_path), kWorkedResult);
      // LogDrive is 0 for a path without a drive letter and otherwise the letter's place in the
      // alphabet, 24 for X.
      EXPECT_EQ(ctx->LogDrive, c.argument == "CALLER" ? 0 : 24);
    } else {
      EXPECT_EQ(*fakes.fs.Content(log_path), kWorkedLog);
      EXPECT_EQ(fakes.screen().RowText(1),
                "   No " + std::to_string(size) + " free Hard drive space for " + c.argument);
      // DRIMBLET.ERR is written to the current directory even when the log lies on drive X.
      EXPECT_EQ(support::Lines(*fakes.fs.Content("/board/DRIMBLET.ERR")),
                std::string(63, '*') + "\nNo " + std::to_string(size) +
                    " free Hard drive space for " + c.argument + ": 01-16-95 - 10:00a\n" +
                    "Command Line: DRIMBLET " + c.argument + "\n" + c.argument +
                    " was not altered in any way\n" + std::string(63, '*') + "\n");
    }
    EXPECT_FALSE(fakes.fs.Exists("/board/LOG.$$$"));
    EXPECT_FALSE(fakes.fs.Exists("/drive_x/PCB/LOG.$$$"));
  }
}

TEST_F(CleanupRunTest, TooLittleFreeSpaceLeavesTheLog) {
  fakes_.SetToday(1995, 1, 16);
  // One byte less than the log's size. The message names the 638 bytes needed and not the 637 that
  // are free.
  fakes_.fs.free_space = kWorkedLog.size() - 1;
  EXPECT_EQ(Run(kWorkedLog), 1);
  EXPECT_EQ(Log(), kWorkedLog);
  EXPECT_FALSE(TempExists());
  EXPECT_EQ(Row(1), "   No 638 free Hard drive space for CALLER");
  EXPECT_EQ(Row(2), "   Program Terminated!");
  EXPECT_EQ(At(1, 1).attribute, 10);
  EXPECT_EQ(At(4, 2).attribute, 140);
  EXPECT_EQ(At(1, 3).character, 0xDA);
}

TEST_F(CleanupRunTest, ADriveThatDoesNotExistHasNoFreeSpace) {
  fakes_.SetToday(1995, 1, 16);
  // A log of the same name lies in the current directory, so the test also shows that an unknown
  // drive does not fall back to it.
  fakes_.fs.AddFile("/board/CALLER", kWorkedLog);
  ctx_ = fakes_.Context({"Q:CALLER"});
  // The log cannot be opened on a drive that does not exist either.
  EXPECT_EQ(RunCleanup(*ctx_), 1);
  EXPECT_EQ(Row(6), Centred("File not found or invalid: Q:CALLER"));
  EXPECT_EQ(Log(), kWorkedLog);
}

TEST_F(CleanupRunTest, TheTemporaryFileGoesBesideTheLog) {
  fakes_.SetToday(1995, 1, 16);
  fakes_.fs.AddFile("/board/pcb/caller", kWorkedLog);
  ctx_ = fakes_.Context({"pcb\\caller"});
  EXPECT_EQ(RunCleanup(*ctx_), 0);
  EXPECT_EQ(*fakes_.fs.Content("/board/pcb/caller"), kWorkedResult);
  // Both names lie in /board/pcb, so the replacement stays within one folder although the program
  // runs in /board.
  EXPECT_NE(std::find(fakes_.fs.events.begin(), fakes_.fs.events.end(),
                      "replace /board/pcb/LOG.$$$ /board/pcb/caller"),
            fakes_.fs.events.end());
}

TEST_F(CleanupRunTest, MoreThan1500ConferencesStopBeforeTheRewrite) {
  std::string log = support::CrLf({"01-14-95 (20:03) Beginning FIDO Message Export"});
  // The table holds 1500 areas; the 1501st different name stops the run with status 1 before the
  // log is touched.
  for (int i = 1; i <= 1501; ++i) {
    log += "      1 Msg(s)from area: AREA" + std::to_string(i) + ".\r\n";
  }
  log += support::CrLf({"01-16-95 (00:02) NODE 1 ONLINE"});
  fakes_.SetToday(1995, 1, 16);
  EXPECT_EQ(Run(log), 1);
  EXPECT_EQ(Log(), log);
  EXPECT_FALSE(TempExists());
  EXPECT_EQ(Row(2), "   More than 1500 conferences in CALLER");
  EXPECT_NE(ErrorFile().find("CALLER was not altered in any way"), std::string::npos);
}

TEST_F(CleanupRunTest, Exactly1500ConferencesAreCleaned) {
  std::string log = support::CrLf({"01-14-95 (20:03) Beginning FIDO Message Export"});
  for (int i = 1; i <= 1500; ++i) {
    log += "      1 Msg(s)from area: AREA" + std::to_string(i) + ".\r\n";
  }
  // The added line of the 15th is an old line that must be kept, which shows that the full table
  // does not disturb the copying of other lines.
  log += support::CrLf({"01-15-95 (20:03) NODE 1 ONLINE", "01-16-95 (00:02) NODE 1 ONLINE"});
  fakes_.SetToday(1995, 1, 16);
  EXPECT_EQ(Run(log), 0);
  std::string result = Log();
  EXPECT_NE(result.find("01-15-95 (20:03) NODE 1 ONLINE\r\n"), std::string::npos);
  // The last name that fits must appear with its count in the export block, and a name from the
  // middle with 0 in the import block, so both passes are seen to work with a full table.
  EXPECT_NE(result.find("         1 Msg(s)from area: AREA1500.\r\n"), std::string::npos);
  EXPECT_NE(result.find("      0 messages imported to area AREA999.\r\n"), std::string::npos);
}

}  // namespace

}  // namespace cleanup
