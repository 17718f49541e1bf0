/*
 * Checks the three steps a network block goes through: finding a slot by the beginning of a name,
 * copying that slot into a row, and sorting the rows. Tables are built through the real tally
 * code, so slot numbers are tested as the scan would give them. The sort is checked on chosen
 * orders and against std::sort.
 */
#include "statusgen/networks/conference_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace statusgen {

namespace {

// Slots are filled in the order of the names, from slot 1; the expected slot numbers below count
// on that. The counts are left for the test to set.
PassTally TableOf(const std::vector<std::string>& names) {
  PassTally table;
  for (const std::string& name : names) callerlog::FindOrAddToTally(table, name);
  return table;
}

std::vector<std::string> NamesOf(const std::vector<TableRow>& rows) {
  std::vector<std::string> names;
  for (const TableRow& row : rows) names.push_back(row.Name.str());
  return names;
}

TEST(FindConferenceByPrefixTest, FirstSlotWhoseUpperCasedNameBeginsWithTheLine) {
  struct Case {
    std::vector<std::string> table;
    std::string line;
    int slot;
  };
  // Exactly as long as the part of a line that counts, so the line with "YZ" added still matches
  // it once cut.
  const std::string name24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
  const Case cases[] = {
      {{"BETA.TECH", "ALPHA.CHAT"}, "ALPHA", 2},
      {{"alpha.chat"}, "ALPHA.C", 1},               // the table side is upper-cased too
      {{"Alpha Games", "ALPHA.CHAT"}, "ALPHA", 1},  // table order decides
      {{"ALPHA.CHAT", "Alpha Games"}, "ALPHA", 1},
      {{"ALPHA.CHAT", "Alpha Games"}, "ALPHA ", 2},
      {{"ALPHA.CHAT"}, "ALPHA.CHAT", 1},
      {{"ALPHA.CHAT"}, "ALPHA.CHATS", 0},  // longer than every name
      {{"ALPHA.CHAT"}, "GAMMA", 0},
      {{"ALPHA.CHAT"}, "", 0},  // an empty line selects nothing
      {{"ALPHA.CHAT"}, " ALPHA", 0},
      {{name24}, name24 + "YZ", 1},  // only 24 characters of the line count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PassTally table = TableOf(c.table);
    EXPECT_EQ(FindConferenceByPrefix(UpperCasedNames(table), c.line), c.slot);
  }
}

TEST(FindConferenceByPrefixTest, EmptyTableSelectsNothing) {
  PassTally table;
  EXPECT_EQ(FindConferenceByPrefix(UpperCasedNames(table), "A"), 0);
}

TEST(SelectedRowTest, CopiesNameAndCountsOfTheSlot) {
  PassTally table = TableOf({"BETA", "Gamma.News"});
  table.Counts[2][kPeriodCount] = 7;
  table.Counts[2][kTodayCount] = 3;
  TableRow row = SelectedRow(table, 2);
  EXPECT_EQ(row.Name, "Gamma.News");
  EXPECT_EQ(row.Period, 7);
  EXPECT_EQ(row.Today, 3);
}

TEST(SortSelectedConferencesTest, OrdersByCharacterCodesWithCaseKept) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> sorted;
  };
  // Code order puts Z (90) before a (97), and a name before a longer one that begins with it. The
  // \x82 case (130) would come first instead of last if characters were compared as signed values.
  const Case cases[] = {
      {{"alpha.chat", "ZED.CHAT"}, {"ZED.CHAT", "alpha.chat"}},
      {{"SYSOP.CHAT", "SYSOP"}, {"SYSOP", "SYSOP.CHAT"}},
      {{"GAMMA.NEWS", "ALPHA.CHAT", "ALPHA.CHAT"}, {"ALPHA.CHAT", "ALPHA.CHAT", "GAMMA.NEWS"}},
      {{"\x82T", "zz", "A"}, {"A", "zz", "\x82T"}},  // codes above 127 come last
      {{"ONE"}, {"ONE"}},
  };
  for (const Case& c : cases) {
    std::vector<TableRow> rows;
    for (const std::string& name : c.names) rows.push_back(TableRow{name, 0, 0});
    SortSelectedConferences(rows);
    EXPECT_EQ(NamesOf(rows), c.sorted);
  }
}

TEST(SortSelectedConferencesTest, CountsMoveWithTheirNames) {
  std::vector<TableRow> rows = {{"GAMMA", 7, 3}, {"ALPHA", 1234, 12}};
  SortSelectedConferences(rows);
  EXPECT_EQ(rows[0].Name, "ALPHA");
  EXPECT_EQ(rows[0].Period, 1234);
  EXPECT_EQ(rows[0].Today, 12);
  EXPECT_EQ(rows[1].Period, 7);
  EXPECT_EQ(rows[1].Today, 3);
}

TEST(SortSelectedConferencesTest, AnyNumberOfRowsEndsSorted) {
  // The fixed seed gives the same names on each run, so a failure can be repeated. The sizes take
  // in odd counts, where halving the gap rounds down: 9 gives gaps 4, 2 and 1.
  std::mt19937 random(7);
  for (int count : {2, 3, 9, 64, 500}) {
    std::vector<TableRow> rows;
    for (int i = 0; i < count; ++i) {
      std::string name;
      for (int length = 1 + static_cast<int>(random() % 6); length > 0; --length) {
        name += "aBcD.z"[random() % 6];
      }
      rows.push_back(TableRow{name, i, 0});
    }
    // Only names are compared, since names this short can repeat and the sort promises no order
    // among equal ones.
    std::vector<std::string> expected = NamesOf(rows);
    std::sort(expected.begin(), expected.end());
    SortSelectedConferences(rows);
    EXPECT_EQ(NamesOf(rows), expected) << count;
  }
}

}  // namespace

}  // namespace statusgen
