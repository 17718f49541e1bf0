/*
 * Checks the recognition of mailer lines by a table of lines with their expected answers, and by
 * planting every pattern of kMailerAnywhere at several columns. The second check asks both halves
 * of the test about a line and then runs the bulk marking over the same text, so that a scan by
 * keys agrees with the direct test.
 */
#include "cleanup/mailer_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "callerlog/line_marks.h"
#include "callerlog/vocabulary.h"

namespace cleanup {

namespace {

struct MailerCase {
  std::string line;
  bool mailer;
};

TEST(IsMailerLineTest, PatternsTheirColumnsAndCase) {
  // A pattern counts inside a word too: "presented" holds "sent" from column 18, and the area name
  // "dissent" turns what is otherwise a count line into a mailer line.
  const MailerCase cases[] = {
      {"      send emsi handshake", true},
      {"      Sending Emsi", true},
      {"      Sending EMSI", true},
      {"      sending emsi", false},
      {"      Emsi handshake", false},
      {"      EMSI handshake", true},
      {"     send emsi", false},    // column 6
      {"       send emsi", false},  // column 8
      {"      Carrier dropped", true},
      {"      (POLL) 1:234/5", true},
      {"      Sending netmail", true},
      {"      Message presented", true},  // "sent" anywhere from column 7
      {"     sent", false},               // begins in column 6
      {"28800 bps connect", false},       // " bps " begins in column 6
      {"      28800 bps connect", true},
      {"      file requested", true},
      {"      file reque", true},
      {"      file request", false},
      {"      from this packet", true},
      {"01-14-95 (20:05) Beginning FIDO Message Export", true},
      {"01-14-95 (20:05) Ending message import", true},
      {"01-14-95 (20:05) Beginning NETMAIL export", true},
      {"01-14-95 (20:05)  Beginning FIDO Message Export", false},  // column 19
      {"01-14-95 (20:03) NODE 1 ONLINE", false},
      {"      2 Msg(s)from area: ALPHA.", false},
      {"      2 Msg(s)from area: dissent.", true},
      {std::string(24, ' ') + "x", true},
      {std::string(23, ' '), false},
      {"", false},
  };
  for (const MailerCase& c : cases) {
    EXPECT_EQ(IsMailerLine(c.line), c.mailer) << '"' << c.line << '"';
  }
}

// A line that holds a pattern of the kind that may stand anywhere is marked
// by the pattern's key, wherever the pattern stands.
TEST(IsMailerLineTest, EveryPatternAnywhereIsMarked) {
  callerlog::PairMarks pairs;
  // All keys go in under group 0, which the walk reports as the value 1.
  for (const callerlog::AnywherePattern& anywhere : callerlog::kMailerAnywhere) {
    pairs.Add(callerlog::PairOf(anywhere.key.text, anywhere.key.first, anywhere.key.second), 0);
  }
  for (const callerlog::AnywherePattern& anywhere : callerlog::kMailerAnywhere) {
    const std::string pattern(anywhere.key.text);
    // Column 7 means six filler letters before the pattern. The filler is not a blank because 24
    // leading blanks make a mailer line by themselves, as the table above shows.
    for (std::size_t column : {7u, 8u, 40u, 180u}) {
      std::string line = std::string(column - 1, 'x') + pattern + " y";
      ASSERT_TRUE(HoldsMailerPatternAnywhere(line)) << line;
      ASSERT_FALSE(IsMailerLineByColumns(line)) << line;
      std::string text = line + "\r\n";
      callerlog::LineMarks marks;
      callerlog::MarkLines(pairs, text, marks);
      callerlog::MarkedLines walk(marks, text);
      std::string_view walked;
      unsigned groups = 0;
      ASSERT_TRUE(walk.Next(walked, groups));
      EXPECT_EQ(groups, 1u) << line;
    }
  }
}

}  // namespace

}  // namespace cleanup
