/*
 * Checks how a tally hands out slots, adds, sorts, zeroes, clears and merges, on tallies of three
 * to six slots that a handful of names can fill. Every test builds its own tally through
 * FindOrAddToTally and uses the slot it returns to set counts, directly or through AddToTally. The
 * results are then read back slot by slot into vectors, so that one comparison covers the values,
 * their number and their order. Expected orders are exact because slot numbers shape what the
 * programs write.
 */
#include "callerlog/conference_tally.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace callerlog {

namespace {

using SmallTally = ConferenceTally<3, 2>;

// Reads slots 1 to Used only, so slot 0 and anything left in slots beyond Used do not show.
std::vector<std::string> Names(const SmallTally& tally) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= tally.Used; ++slot) names.push_back(tally.Names[slot].str());
  return names;
}

// The counts of column 0 then column 1, slot by slot.
std::vector<std::int32_t> Counts(const SmallTally& tally) {
  std::vector<std::int32_t> counts;
  for (int slot = 1; slot <= tally.Used; ++slot) {
    counts.push_back(tally.Counts[slot][0]);
    counts.push_back(tally.Counts[slot][1]);
  }
  return counts;
}

TEST(ConferenceTallyTest, SlotsInTheOrderMetNamesExactUntilFull) {
  SmallTally tally;
  EXPECT_EQ(FindOrAddToTally(tally, "ALPHA"), 1);
  EXPECT_EQ(FindOrAddToTally(tally, "BETA"), 2);
  EXPECT_EQ(FindOrAddToTally(tally, "ALPHA"), 1);
  EXPECT_EQ(FindOrAddToTally(tally, "alpha"), 3);  // names compare exactly
  EXPECT_EQ(FindInTally(tally, "BETA"), 2);
  EXPECT_EQ(FindInTally(tally, "GAMMA"), 0);
  // Full: a known name still finds its slot, a new one none, and the tally
  // stays as it was.
  EXPECT_EQ(FindOrAddToTally(tally, "GAMMA"), 0);
  EXPECT_EQ(FindOrAddToTally(tally, "BETA"), 2);
  EXPECT_EQ(tally.Used, 3);
  EXPECT_EQ(FindInTally(tally, "GAMMA"), 0);
}

// The last case shows that the limit applies to the sum, not to the operands: INT32_MAX +
// INT32_MIN is -1 and fits.
TEST(ConferenceTallyTest, ASumBeyond32BitsLeavesTheCount) {
  const struct {
    std::int32_t before, count;
    bool fits;
    std::int32_t after;
  } cases[] = {
      {INT32_MAX - 1, 1, true, INT32_MAX},  {INT32_MAX, 1, false, INT32_MAX},
      {INT32_MIN + 1, -1, true, INT32_MIN}, {INT32_MIN, -1, false, INT32_MIN},
      {INT32_MAX, INT32_MIN, true, -1},
  };
  for (const auto& c : cases) {
    SmallTally tally;
    const int slot = FindOrAddToTally(tally, "ALPHA");
    // Set directly, so that the addition under test starts right at the edge of the range.
    tally.Counts[slot][1] = c.before;
    EXPECT_EQ(AddToTally(tally, slot, 1, c.count), c.fits) << c.before << " + " << c.count;
    EXPECT_EQ(tally.Counts[slot][1], c.after) << c.before << " + " << c.count;
    // The other column of the slot must not be touched, whether the sum fits or not.
    EXPECT_EQ(tally.Counts[slot][0], 0);
  }
}

TEST(ConferenceTallyTest, SortByUpperCasedNameShorterFirstHighCodesLast) {
  ConferenceTally<6, 2> tally;
  // The escape ends before X, which is no hex digit, so the first name is the two bytes 0x80 and
  // X. Compared as signed bytes it would sort first instead of last.
  for (const char* name : {"\x80X", "beta", "ABC", "AB", "Zulu", "alpha"}) {
    const int slot = FindOrAddToTally(tally, name);
    // Each count records the slot its name had before the sort, with the negative in column 1, so
    // a column that failed to move with its name would show.
    tally.Counts[slot] = {slot, -slot};
  }
  SortTally(tally);
  std::vector<std::string> names;
  std::vector<std::int32_t> counts;
  for (int slot = 1; slot <= tally.Used; ++slot) {
    names.push_back(tally.Names[slot].str());
    counts.push_back(tally.Counts[slot][0]);
    EXPECT_EQ(tally.Counts[slot][1], -tally.Counts[slot][0]);
    // An index left from before the sort would still send AB to slot 4, where beta now stands.
    EXPECT_EQ(FindInTally(tally, tally.Names[slot].view()), slot);  // the index follows
  }
  EXPECT_EQ(names, (std::vector<std::string>{"AB", "ABC", "alpha", "beta", "Zulu", "\x80X"}));
  EXPECT_EQ(counts, (std::vector<std::int32_t>{4, 3, 6, 2, 5, 1}));
}

// The fixed quicksort decides the order of names equal but for case: not
// the order a stable sort gives (A a b B).
TEST(ConferenceTallyTest, SortKeepsTheFixedOrderOfNamesDifferingInCase) {
  ConferenceTally<4, 1> tally;
  for (const char* name : {"b", "A", "B", "a"}) {
    const int slot = FindOrAddToTally(tally, name);
    tally.Counts[slot][0] = slot;
  }
  SortTally(tally);
  std::vector<std::string> names;
  std::vector<std::int32_t> counts;
  for (int slot = 1; slot <= tally.Used; ++slot) {
    names.push_back(tally.Names[slot].str());
    counts.push_back(tally.Counts[slot][0]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "A", "b", "B"}));
  // By first slots, a stable sort would give 2, 4, 1, 3. Here a from slot 4 passes A from slot 2,
  // while b and B stay in the order met.
  EXPECT_EQ(counts, (std::vector<std::int32_t>{4, 2, 1, 3}));
}

TEST(ConferenceTallyTest, ZeroKeepsTheNamesClearEmptiesAll) {
  SmallTally tally;
  const int slot = FindOrAddToTally(tally, "ALPHA");
  ASSERT_TRUE(AddToTally(tally, slot, 0, 5));
  ZeroTallyCounts(tally);
  EXPECT_EQ(Names(tally), (std::vector<std::string>{"ALPHA"}));
  EXPECT_EQ(Counts(tally), (std::vector<std::int32_t>{0, 0}));
  ClearTally(tally);
  EXPECT_EQ(tally.Used, 0);
  EXPECT_EQ(FindInTally(tally, "ALPHA"), 0);
  // Used is back at 0, so the next new name gets slot 1 again.
  EXPECT_EQ(FindOrAddToTally(tally, "BETA"), 1);
}

// BETA is found in slot 1 and becomes 1 + 30 and 2 + 40; GAMMA, although first in the other tally,
// is new here and takes slot 2.
TEST(ConferenceTallyTest, MergeAddsByNameInTheOrderOfTheOther) {
  SmallTally into;
  SmallTally from;
  into.Counts[FindOrAddToTally(into, "BETA")] = {1, 2};
  from.Counts[FindOrAddToTally(from, "GAMMA")] = {10, 20};
  from.Counts[FindOrAddToTally(from, "BETA")] = {30, 40};
  MergeTally(into, from);
  EXPECT_EQ(Names(into), (std::vector<std::string>{"BETA", "GAMMA"}));
  EXPECT_EQ(Counts(into), (std::vector<std::int32_t>{31, 42, 10, 20}));
}

// A new name takes a slot, a shared one only adds; the limit may lie below
// the tally's slots; one sum past 32 bits in any column is enough.
TEST(ConferenceTallyTest, MergeWouldFitCountsNewNamesAndSums) {
  struct Named {
    const char* name;
    std::int32_t period, today;
  };
  const struct Case {
    std::vector<Named> into, from;
    int slots;
    bool fits;
  } cases[] = {
      {{{"ALPHA", 1, 1}}, {{"BETA", 1, 1}}, 2, true},
      {{{"ALPHA", 1, 1}}, {{"BETA", 1, 1}, {"GAMMA", 1, 1}}, 2, false},  // one slot too many
      {{{"ALPHA", 1, 1}}, {{"BETA", 1, 1}, {"GAMMA", 1, 1}}, 3, true},
      {{{"ALPHA", 1, 1}, {"BETA", 1, 1}}, {{"BETA", 5, 5}, {"ALPHA", 5, 5}}, 2, true},  // shared
      {{{"ALPHA", 1, 1}}, {{"alpha", 1, 1}}, 1, false},  // names compare exactly
      {{}, {}, 0, true},
      {{{"ALPHA", 0, INT32_MAX}}, {{"ALPHA", 0, 1}}, 3, false},  // past 32 bits
      {{{"ALPHA", INT32_MIN, 0}}, {{"ALPHA", -1, 0}}, 3, false},
      {{{"ALPHA", INT32_MAX, 0}}, {{"ALPHA", INT32_MIN, 0}}, 3, true},
      {{{"ALPHA", INT32_MAX, 0}}, {{"BETA", INT32_MAX, 0}}, 3, true},  // no sum: a new slot
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SmallTally into;
    SmallTally from;
    // No case lists more than two names a side, so the three slots suffice and no count lands in
    // slot 0, which the merge check never reads.
    for (const Named& n : c.into) into.Counts[FindOrAddToTally(into, n.name)] = {n.period, n.today};
    for (const Named& n : c.from) from.Counts[FindOrAddToTally(from, n.name)] = {n.period, n.today};
    // Case 1, for example, has one slot in use and two new names, 3 against a limit of 2.
    EXPECT_EQ(MergeWouldFit(into, from, c.slots), c.fits) << "case " << i;
  }
}

}  // namespace

}  // namespace callerlog
