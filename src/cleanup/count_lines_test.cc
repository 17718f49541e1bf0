/*
 * Pins down the limits of a count line: how far the name may run, what counts as a number, and
 * which marker is used when a line holds two.
 */
#include "cleanup/count_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "cleanup/cleanup_context.h"

namespace cleanup {

namespace {

struct CountCase {
  std::string line;
  std::string name;
  std::int32_t count;
};

// With 24 letters the closing dot is the 25th character after the marker and there is no name;
// with 23 it is the 24th and the name is whole. The two-marker line fits just as closely, its name
// being 23 characters long.
TEST(ReadCountLineTest, NameUpToTheLastDotWithin24AndTheFirstWord) {
  const CountCase cases[] = {
      {"      12 Msg(s)from area: ALPHA.", "ALPHA", 12},
      {"      12 Msg(s)from area: ALPHA.CHAT.", "ALPHA.CHAT", 12},
      {"      5 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVWX.", "", 0},  // "." is the 25th
      {"      5 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVW.", "ABCDEFGHIJKLMNOPQRSTUVW", 5},
      {"      x12 Msg(s)from area: BETA.", "BETA", 0},
      {"      3 Msg(s)from area: .NAME", "", 0},
      {"      3 Msg(s)from area: NAME", "", 0},
      {"      123456789 Msg(s)from area: BIG.", "BIG", 12345678},
      {"      -3 Msg(s)from area: NEG.", "NEG", -3},
      {"      3 messages imported to area ALPHA.", "", 0},
      // Only the first marker counts; the name runs on past the second.
      {"1 Msg(s)from area: A. 2 Msg(s)from area: B.", "A. 2 Msg(s)from area: B", 1},
  };
  for (const CountCase& c : cases) {
    CountLine result = ReadCountLine(c.line, callerlog::kExportMarker);
    EXPECT_EQ(result.Name.str(), c.name) << c.line;
    // Without a name the line is no count line, so its count is left unchecked.
    if (!c.name.empty()) {
      EXPECT_EQ(result.Count, c.count) << c.line;
    }
  }
}

TEST(ReadCountNameTest, TheLastMarkerGivesTheName) {
  EXPECT_EQ(
      ReadCountName("      7 messages imported to area ALPHA.", callerlog::kImportMarker).str(),
      "ALPHA");
  // The same line as in the table above, where the first marker gave the longer name.
  EXPECT_EQ(
      ReadCountName("1 Msg(s)from area: A. 2 Msg(s)from area: B.", callerlog::kExportMarker).str(),
      "B");
  // A line of the other pass does not hold this marker and gives no name.
  EXPECT_EQ(ReadCountName("      7 Msg(s)from area: ALPHA.", callerlog::kImportMarker).str(), "");
}

}  // namespace

}  // namespace cleanup
