/*
 * Runs noting and merging over two tables of cases, comparing each result with a LongNames written
 * as count, first line, first name.
 */
#include "statusgen/scan/long_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace statusgen {

namespace {

struct Noted {
  std::int32_t line;
  const char* name;
};

LongNames NoteAll(const std::vector<Noted>& lines) {
  // Starts from the type's own defaults, which the "none" case expects to be zero, zero and empty.
  LongNames note;
  for (const Noted& n : lines) NoteLongName(note, n.line, n.name);
  return note;
}

// The first stays the one with the lowest line number, however the lines
// and the parts of a log come in.
TEST(LongNamesTest, CountsAllAndKeepsTheFirst) {
  const struct {
    const char* what;
    std::vector<Noted> lines;
    LongNames want;
  } cases[] = {
      {"none", {}, {0, 0, ""}},
      {"one", {{7, "LINUX_ADMINISTRATION_HELP_DESK"}}, {1, 7, "LINUX_ADMINISTRATION_HELP_DESK"}},
      {"in order", {{3, "A"}, {9, "B"}, {12, "C"}}, {3, 3, "A"}},
      {"an earlier line later", {{9, "B"}, {3, "A"}}, {2, 3, "A"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NoteAll(c.lines), c.want) << c.what;
}

TEST(LongNamesTest, AddedNotesKeepTheLowestLine) {
  const struct {
    const char* what;
    LongNames note;
    LongNames more;
    LongNames want;
  } cases[] = {
      {"nothing more", {2, 5, "A"}, {}, {2, 5, "A"}},
      {"into nothing", {}, {2, 104, "B"}, {2, 104, "B"}},
      {"after", {1, 5, "A"}, {3, 104, "B"}, {4, 5, "A"}},
      {"before", {1, 50, "A"}, {2, 14, "B"}, {3, 14, "B"}},
  };
  for (const auto& c : cases) {
    // A copy, as the cases are const and AddLongNames changes its first argument.
    LongNames note = c.note;
    AddLongNames(note, c.more);
    EXPECT_EQ(note, c.want) << c.what;
  }
}

}  // namespace

}  // namespace statusgen
