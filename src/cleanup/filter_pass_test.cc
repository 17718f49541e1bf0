/*
 * Runs logs through the clean-up and compares the text that comes out. Most tests go through one
 * helper that makes a whole run under a fixed date. The logs they expect share one shape: the kept
 * old part, an export block, an import block and today's part, with a separator before each of the
 * last three. The last test calls the pass alone on a record it sets up by hand, because it checks
 * the screen and the line counter, which the helper does not return.
 */
#include "cleanup/filter_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleanup/program_flow.h"
#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

// The log after a whole run on 01-16-95.
std::string CleanedOn16th(const std::string& log) {
  support::CleanupFakes fakes;
  // Lines dated 01-16-95 begin today's part, which is carried over with no mailer or count test.
  // What stands before them goes through the sieve.
  fakes.SetToday(1995, 1, 16);
  fakes.fs.AddFile("/board/CALLER", log);
  auto ctx = fakes.Context({"CALLER"});
  // EXPECT and not ASSERT: ASSERT returns without a value, so it cannot stand in a function that
  // returns a string. After a failed run the compare is still made.
  EXPECT_EQ(RunCleanup(*ctx), 0);
  // The run leaves the new log under the old one's name, so the result is read from the path
  // filled above.
  return *fakes.fs.Content("/board/CALLER");
}

TEST(FilterPassTest, MailerLinesSeparatorsAndLongLines) {
  // The stamp takes 17 columns, so the line is 17 + 233 = 250 long and must be cut to 200. It is
  // also the latest dated line before today: its 01-15-95 (20:03) heads both blocks.
  const std::string long_line = "01-15-95 (20:03) " + std::string(233, 'y');
  // A dropped mailer line leaves the remembered previous line alone. The separators around the
  // Dialing and CONNECT lines therefore count as following each other, and the four of them become
  // one.
  std::string log = support::CrLf({
      "01-14-95 (20:03) NODE 1 ONLINE",
      "      send emsi handshake",
      "      sending emsi handshake",
      "      Message presented",
      // Count lines whose names hold a mailer's word are count lines: the
      // export count is counted, the import line gets its slot.
      "      4 Msg(s)from area: dissent.",
      "      5 messages imported to area consent.",
      "      2 Msg(s)from area: ALPHA.",
      long_line,
      support::kStars62,
      "      Dialing 1:234/5",
      support::kStars62,
      "      CONNECT 14400",
      support::kStars62,
      support::kStars62,
      "01-16-95 (00:02) NODE 1 ONLINE",
      "01-16-95 (00:03) " + std::string(250, 'z'),
      support::kStars62,
      support::kStars62,
  });
  // The names come out sorted, not in the log's order of dissent, consent, ALPHA. Each stands in
  // both blocks, with 0 where the log gave no count. The two separators that end today's part come
  // out as one.
  EXPECT_EQ(CleanedOn16th(log), support::CrLf({
                                    "01-14-95 (20:03) NODE 1 ONLINE",
                                    "      sending emsi handshake",
                                    long_line.substr(0, 200),
                                    support::kStars62,
                                    "01-15-95 (20:03) Beginning FIDO Message Export (Drimblet)",
                                    "         2 Msg(s)from area: ALPHA.",
                                    "         0 Msg(s)from area: consent.",
                                    "         4 Msg(s)from area: dissent.",
                                    "01-15-95 (20:03) Ending FIDO Message Export (Drimblet)",
                                    support::kStars62,
                                    "01-15-95 (20:03) Beginning FIDO mail import (Drimblet)",
                                    "      0 messages imported to area ALPHA.",
                                    "      5 messages imported to area consent.",
                                    "      0 messages imported to area dissent.",
                                    "01-15-95 (20:03) Ending message import (Drimblet)",
                                    support::kStars62,
                                    "01-16-95 (00:02) NODE 1 ONLINE",
                                    ("01-16-95 (00:03) " + std::string(250, 'z')).substr(0, 200),
                                    support::kStars62,
                                }));
}

// A count line of either marker is a count line whatever its conference
// is called: a name that holds a mailer's word, a line that ends in
// "reque" or begins with 24 blanks. Its count goes into the blocks as
// veskoran would count it; only a line that gives no name (no ".") is
// left to the mailer test.
TEST(FilterPassTest, CountLinesAreNeverMailerLines) {
  struct Case {
    std::string line;
    std::string export_summary;  // the export block's line, empty: none
    // Empty exactly when export_summary is: a name gets its slot in both blocks or in neither.
    std::string import_summary;
  };
  // The name runs to the last ".": "LOCAL.Consent." keeps its inner one, while "Techreque.reque"
  // gives Techreque and loses the tail. The blanks before the count are not carried over either:
  // 24 of them become the block's own 9 or 6.
  const Case cases[] = {
      {"      3 Msg(s)from area: Presentations.", "         3 Msg(s)from area: Presentations.",
       "      0 messages imported to area Presentations."},
      {"      3 Msg(s)from area: LOCAL.Consent.", "         3 Msg(s)from area: LOCAL.Consent.",
       "      0 messages imported to area LOCAL.Consent."},
      {"      3 Msg(s)from area: Items_received.", "         3 Msg(s)from area: Items_received.",
       "      0 messages imported to area Items_received."},
      {"      3 Msg(s)from area: Filesrequested.", "         3 Msg(s)from area: Filesrequested.",
       "      0 messages imported to area Filesrequested."},
      {"      3 Msg(s)from area: Unduplicated.", "         3 Msg(s)from area: Unduplicated.",
       "      0 messages imported to area Unduplicated."},
      {"      3 Msg(s)from area: 9600 bps Echo.", "         3 Msg(s)from area: 9600 bps Echo.",
       "      0 messages imported to area 9600 bps Echo."},
      {"      3 Msg(s)from area: from this packet.",
       "         3 Msg(s)from area: from this packet.",
       "      0 messages imported to area from this packet."},
      {"      3 Msg(s)from area: Techreque.reque", "         3 Msg(s)from area: Techreque.",
       "      0 messages imported to area Techreque."},
      {"      3 Msg(s)from area: Techreque.", "         3 Msg(s)from area: Techreque.",
       "      0 messages imported to area Techreque."},
      {std::string(24, ' ') + "3 Msg(s)from area: ALPHA.", "         3 Msg(s)from area: ALPHA.",
       "      0 messages imported to area ALPHA."},
      {"      5 messages imported to area Presentations.",
       "         0 Msg(s)from area: Presentations.",
       "      5 messages imported to area Presentations."},
      {"      5 messages imported to area Items_received.",
       "         0 Msg(s)from area: Items_received.",
       "      5 messages imported to area Items_received."},
      {"      5 messages imported to area Unduplicated.",
       "         0 Msg(s)from area: Unduplicated.",
       "      5 messages imported to area Unduplicated."},
      {"      5 messages imported to area 9600 bps.", "         0 Msg(s)from area: 9600 bps.",
       "      5 messages imported to area 9600 bps."},
      {"      5 messages imported to area A.reque", "         0 Msg(s)from area: A.",
       "      5 messages imported to area A."},
      {std::string(24, ' ') + "5 messages imported to area ALPHA.",
       "         0 Msg(s)from area: ALPHA.", "      5 messages imported to area ALPHA."},
      // No name, so no count line: the mailer's word drops it.
      {"      3 Msg(s)from area: sent", "", ""},
      {"      5 messages imported to area consent", "", ""},
  };
  for (const Case& c : cases) {
    // A log for each case, so that no slot of one name shows in the next one's blocks. Without the
    // separator, today's line would count as part of the old entry and be redated 01-14-95.
    const std::string cleaned = CleanedOn16th(support::CrLf({
        "01-14-95 (20:03) NODE 1 ONLINE",
        c.line,
        support::kStars62,
        "01-16-95 (00:02) NODE 1 ONLINE",
    }));
    // No summary must mean no line at all, not a blank one.
    auto block = [](const std::string& summary) {
      return summary.empty() ? std::vector<std::string>{} : std::vector<std::string>{summary};
    };
    // The case's line is missing between the first line and the separator: a count line leaves the
    // old part once it is counted.
    std::vector<std::string> want = {"01-14-95 (20:03) NODE 1 ONLINE", support::kStars62,
                                     "01-14-95 (20:03) Beginning FIDO Message Export (Drimblet)"};
    for (const std::string& line : block(c.export_summary)) want.push_back(line);
    // The Beginning and Ending lines are expected even when nothing stands between them, as in the
    // two cases without a name.
    want.insert(want.end(),
                {"01-14-95 (20:03) Ending FIDO Message Export (Drimblet)", support::kStars62,
                 "01-14-95 (20:03) Beginning FIDO mail import (Drimblet)"});
    for (const std::string& line : block(c.import_summary)) want.push_back(line);
    want.insert(want.end(), {"01-14-95 (20:03) Ending message import (Drimblet)", support::kStars62,
                             "01-16-95 (00:02) NODE 1 ONLINE"});
    std::string want_log;
    // The last line gets its CR LF too, so a lost or extra line end at the end of the log also
    // fails.
    for (const std::string& line : want) want_log += line + "\r\n";
    // The loop goes on after a failed case, so the message has to say which line it was.
    EXPECT_EQ(cleaned, want_log) << c.line;
  }
}

// Summary lines of an earlier run are counted again before they are dropped, so a later run adds
// to the old block: 12 from 01-14-95 and 8 found after it make 20 for ALPHA.
TEST(FilterPassTest, EarlierSummariesAndCountsFoldIn) {
  // The "Exported mail" line is dropped too, but its date is taken before that, so the new blocks
  // carry 01-15-95 (04:00). "x12" does not read as a number: BETA gets its slot with 0, and the
  // run goes on.
  std::string log = support::CrLf({
      "01-13-95 (20:03) NODE 1 ONLINE",
      "01-14-95 (03:12) Beginning FIDO Message Export (Drimblet)",
      "         12 Msg(s)from area: ALPHA.",
      "01-14-95 (03:12) Ending FIDO Message Export (Drimblet)",
      "01-15-95 (04:00) Exported mail (Drimblet)",
      "      x12 Msg(s)from area: BETA.",
      "      8 Msg(s)from area: ALPHA.",
      support::kStars62,
      "01-16-95 (00:02) NODE 1 ONLINE",
  });
  EXPECT_EQ(CleanedOn16th(log), support::CrLf({
                                    "01-13-95 (20:03) NODE 1 ONLINE",
                                    support::kStars62,
                                    "01-15-95 (04:00) Beginning FIDO Message Export (Drimblet)",
                                    "         20 Msg(s)from area: ALPHA.",
                                    "         0 Msg(s)from area: BETA.",
                                    "01-15-95 (04:00) Ending FIDO Message Export (Drimblet)",
                                    support::kStars62,
                                    "01-15-95 (04:00) Beginning FIDO mail import (Drimblet)",
                                    "      0 messages imported to area ALPHA.",
                                    "      0 messages imported to area BETA.",
                                    "01-15-95 (04:00) Ending message import (Drimblet)",
                                    support::kStars62,
                                    "01-16-95 (00:02) NODE 1 ONLINE",
                                }));
}

// Today's line follows a separator, so the export pass writes nothing for it. It has to reach the
// new log with the copy of today's part, even with no line after it.
TEST(FilterPassTest, TodaysFirstLineAsTheLastLine) {
  std::string log = support::CrLf({
      "01-15-95 (20:03) NODE 1 ONLINE",
      support::kStars62,
      "01-16-95 (00:02) NODE 1 ONLINE",
  });
  // Without count lines both blocks are still written, empty. The log's own separator serves as
  // the one before the export block and is not doubled.
  EXPECT_EQ(CleanedOn16th(log), support::CrLf({
                                    "01-15-95 (20:03) NODE 1 ONLINE",
                                    support::kStars62,
                                    "01-15-95 (20:03) Beginning FIDO Message Export (Drimblet)",
                                    "01-15-95 (20:03) Ending FIDO Message Export (Drimblet)",
                                    support::kStars62,
                                    "01-15-95 (20:03) Beginning FIDO mail import (Drimblet)",
                                    "01-15-95 (20:03) Ending message import (Drimblet)",
                                    support::kStars62,
                                    "01-16-95 (00:02) NODE 1 ONLINE",
                                }));
}

TEST(FilterPassTest, ProgressOnTheStatusRow) {
  support::CleanupFakes fakes;
  fakes.SetToday(1995, 1, 16);
  fakes.fs.AddFile("/board/CALLER", support::CrLf({
                                        "01-14-95 (20:03) NODE 1 ONLINE",
                                        "      2 Msg(s)from area: BETA.",
                                        "01-15-95 (20:03) NODE 1 ONLINE",
                                    }));
  auto ctx = fakes.Context({"CALLER"});
  ctx->StatusRow = 2;
  ctx->Out.ColourEnabled = true;
  // RunCleanup is not used here, so the log and the temporary file must be open before the pass is
  // called.
  ctx->CallerLogFile = os::OpenTextForReadingOrFail(ctx->sys, "CALLER");
  ctx->TempLogFile = os::OpenTextForWritingOrFail(ctx->sys, "LOG.$$$", os::WriteMode::kCreateFresh);
  // The pass flag and the marker belong together: the export pass marks lines by the export
  // marker's key, then searches them for the marker set here.
  ctx->ExportPass = true;
  ctx->CountMarker = callerlog::kExportMarker;
  // Neither date in the log is today's, so the pass runs on to the end of the log and reports that
  // on the row.
  FilterPass(*ctx);
  // The line count 3, then the end of the log, then the slot number 1.
  EXPECT_EQ(fakes.screen().RowText(2), std::string(32, ' ') + "1      Found end of log");
  // At counts columns from 1. After 32 blanks the slot number stands in column 33, where it has
  // replaced the line count, and six blanks later the message begins in column 40.
  EXPECT_EQ(fakes.screen().At(33, 2).attribute, 11);
  EXPECT_EQ(fakes.screen().At(40, 2).attribute, 13);
  // Only the screen loses the line count. Three lines also stay below 1024, the first count at
  // which the scan itself draws the counter.
  EXPECT_EQ(ctx->LineCounter, 3);
  EXPECT_EQ(fakes.screen().pause_count(), 1);
}

}  // namespace

}  // namespace cleanup
