/*
 * Checks the vocabulary's date, month and count-name rules, mostly with tables of lines and
 * expected answers run through one loop per test. The cases sit on the edges of each rule, such as
 * the bytes next to the digits, the 50-year turn and the 24-character name window. Date
 * recognition and date equality take another path when the compiler evaluates them, so both are
 * also asserted at compile time.
 */
#include "callerlog/vocabulary.h"

#include <gtest/gtest.h>

namespace callerlog {

namespace {

// The odd bytes aim at the two halves of the digit test. "/" is 0x2F, so its high half is already
// not 3. ":" is 0x3A and passes that first look, but with 6 added it becomes 0x40 and fails the
// second.
TEST(IsDateLineTest, OnlyARealDateAtTheStart) {
  struct Case {
    const char* line;
    bool dated;
  } cases[] = {
      {"08-15-95 (03:10) Beginning FIDO Message Export", true},
      {"01-01-00", true},
      {"12-31-99 (23:59) NODE 1", true},
      {"--------------------------------", false},
      {"13-15-96 (10:00) Beginning FIDO Message Export", false},
      {"00-15-96 (10:00) Beginning FIDO Message Export", false},
      {"03-00-96 (10:00) NODE 1", false},
      {"03-32-96 (10:00) NODE 1", false},
      {"03-15-9x (10:00) NODE 1", false},
      {"ab-cd-ef", false},
      {"08-15-9", false},
      {"08/15/95", false},
      {"      Beginning FIDO Message Export 03-15-96", false},
      // The bytes beside the digits ("/" and ":"), and bytes with the high
      // bit set, in places of a digit.
      {"/8-15-95", false},
      {"0:-15-95", false},
      {"08-/5-95", false},
      {"08-1:-95", false},
      {"08-15-?5", false},
      {"08-15-9\x7F", false},
      {"08-15-\2715", false},  // octal 271: 0xB9
      {"\3778-15-95", false},  // octal 377: 0xFF
      {"08-15-9\xFA", false},
  };
  // These calls happen at run time, where a little-endian machine loads the eight bytes with one
  // memcpy; the static_assert below goes through the byte-by-byte loop instead.
  for (const Case& c : cases) EXPECT_EQ(IsDateLine(c.line), c.dated) << c.line;
  // The same answers where the compiler works them out.
  static_assert(IsDateLine("12-31-99") && !IsDateLine("08-1:-95") && !IsDateLine("13-01-99"));
}

// Whole dates are compared with one memcmp at run time, while the two-byte months and the
// static_assert go through the loop. Differing lengths are refused before either, so a cut date
// never matches its full form.
TEST(SameDateTest, ByteByByte) {
  EXPECT_TRUE(SameDate("08-15-95", "08-15-95"));
  EXPECT_FALSE(SameDate("08-15-95", "08-15-96"));
  EXPECT_FALSE(SameDate("18-15-95", "08-15-95"));
  EXPECT_FALSE(SameDate("08-15-95", "08-15-9"));
  EXPECT_TRUE(SameDate("08", "08"));
  EXPECT_FALSE(SameDate("08", "09"));
  static_assert(SameDate("08-15-95", "08-15-95") && !SameDate("08-15-95", "08-15-96"));
}

// The window counts (year - reference + 100) % 100 and calls anything below 50 later: 45 against
// 96 gives 49, later, but 46 gives 50, earlier. From 99 to 00 it gives 1.
TEST(MonthOrderTest, YearsOnASlidingWindow) {
  struct Case {
    const char* date;
    const char* month_date;
    MonthOrder order;
  } cases[] = {
      {"03-31-96", "03-01-96", MonthOrder::kSame},
      {"04-01-96", "03-31-96", MonthOrder::kLater},
      {"02-28-96", "03-01-96", MonthOrder::kEarlier},
      {"03-01-97", "03-31-96", MonthOrder::kLater},  // the same month a year later
      {"01-01-00", "12-31-99", MonthOrder::kLater},
      {"01-01-80", "12-31-79", MonthOrder::kLater},  // no fixed pivot
      {"12-31-79", "01-01-80", MonthOrder::kEarlier},
      {"12-31-99", "01-01-00", MonthOrder::kEarlier},
      {"01-01-45", "01-01-96", MonthOrder::kLater},  // 49 years ahead
      {"01-01-46", "01-01-96", MonthOrder::kEarlier},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonthOrderOf(c.date, c.month_date), c.order) << c.date << " / " << c.month_date;
  }
}

// Each line is judged against a log of April 1996 on a day in March, so today itself lies in an
// earlier month than the log. That is what lets the last case reach the exception for today.
TEST(DateKindTest, ChangeOfMonthAndStrayLines) {
  struct Case {
    const char* line;
    DateKind kind;
  } cases[] = {
      {"      5 Msg(s)from area: ALPHA.", DateKind::kNone},
      {"-------- (00:00) Beginning FIDO Message Export", DateKind::kNone},
      {"04-15-96 (10:00) NODE 1", DateKind::kSameMonth},
      {"05-01-96 (00:00) NODE 1", DateKind::kChangeOfMonth},
      {"04-01-97 (00:00) NODE 1", DateKind::kChangeOfMonth},
      {"03-31-96 (23:59) NODE 2 ONLINE", DateKind::kStray},
      {"04-30-95 (23:59) NODE 2 ONLINE", DateKind::kStray},
      // Today is never stray, whatever the log's first line says.
      {"03-20-96 (08:00) NODE 1", DateKind::kSameMonth},
  };
  for (const Case& c : cases) {
    // 03-31-96 shares today's month but not its day, so it stays stray: the exception compares the
    // whole date.
    EXPECT_EQ(DateKindOf(c.line, "04-01-96", "03-20-96"), c.kind) << c.line;
  }
  EXPECT_TRUE(InSameMonth("04-30-96", "04-01-96"));
  EXPECT_FALSE(InSameMonth("04-30-97", "04-01-96"));
  // Dashes are no real date, so the answer is false before any digits are worked out from them.
  EXPECT_FALSE(InSameMonth("--------", "04-01-96"));
}

// The name a count line counts under, and the name as written when it is
// too long to count whole: beside each other, so the two rules stay one.
TEST(CountNameTest, CountedAndLongNamesAfterTheMarker) {
  // A name of 23 letters has its "." as the 24th character, the last one inside the window, and
  // counts whole. With 24 letters the "." falls just outside, so nothing counts and the long name
  // is reported. In the FIDO case an earlier "." lies inside the window, so the line counts under
  // the cut name and is reported as long too.
  struct Case {
    const char* line;
    const char* counted;
    const char* long_name;
  } cases[] = {
      {"   5 messages imported to area SYSOPS.", "SYSOPS", ""},
      {"   5 messages imported to area ABCDEFGHIJKLMNOPQRSTUVW.", "ABCDEFGHIJKLMNOPQRSTUVW", ""},
      {"   5 messages imported to area ABCDEFGHIJKLMNOPQRSTUVWX.", "", "ABCDEFGHIJKLMNOPQRSTUVWX"},
      {"   4 messages imported to area LINUX_ADMINISTRATION_HELP_DESK.", "",
       "LINUX_ADMINISTRATION_HELP_DESK"},
      {"   4 messages imported to area FIDO.LINUX_ADMINISTRATION_HELP.", "FIDO",
       "FIDO.LINUX_ADMINISTRATION_HELP"},
      {"   4 messages imported to area RIME.CHAT.X.", "RIME.CHAT.X", ""},
      {"   4 messages imported to area LINUX_ADMINISTRATION_HELP_DESK", "", ""},  // no "."
      {"   4 messages imported to area ", "", ""},
  };
  for (const Case& c : cases) {
    const std::string_view line = c.line;
    const std::size_t at = FindMarker(line, kImportMarker);
    // Stop here without a marker: npos plus the marker's length wraps round to a small offset, and
    // both names would be cut from an unrelated place.
    ASSERT_NE(at, std::string_view::npos) << c.line;
    EXPECT_EQ(CountNameAfter(line, at, kImportMarker), c.counted) << c.line;
    EXPECT_EQ(LongCountNameAfter(line, at, kImportMarker), c.long_name) << c.line;
  }
}

}  // namespace

}  // namespace callerlog
