/*
 * Pins down the comma grouping, the 32-bit check, the order the tally sort leaves and the sums
 * over slots. The grouping and CheckedAdd tests mostly call the functions directly. The
 * TalliesTest cases name slots through SetNames, write counts straight into the table, then run a
 * sort, sum or format step and read the results back from the context.
 */
#include "statusgen/scan/tallies.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "os/failures.h"
#include "support/test_support.h"

namespace statusgen {

namespace {

struct GroupCase {
  const char* input;
  const char* grouped;
};

TEST(GroupThousandsTest, InsertsCommasAndKeepsTwelveCharacters) {
  const GroupCase cases[] = {
      {"", ""},
      {"7", "7"},
      {"100", "100"},
      {"1000", "1,000"},
      {"1234", "1,234"},
      {"999999", "999,999"},
      {"1234567", "1,234,567"},
      {"1234567890", "1,234,567,89"},
      // The sign counts as a character like any digit.
      {"-123", "-,123"},
      {"-1234", "-1,234"},
      {"-123456", "-,123,456"},
  };
  for (const GroupCase& c : cases) {
    EXPECT_EQ(GroupThousands(c.input), c.grouped) << c.input;
  }
}

TEST(GroupThousandsTest, ContextFormGoesFromWorkLineToGroupedText) {
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  ctx->WorkLine = "1234567";
  GroupThousands(*ctx);
  EXPECT_EQ(ctx->GroupedText, "1,234,567");
  EXPECT_EQ(GroupNumber(12345), "12,345");
  // Three commas would make "-2,147,483,647", 14 characters long. The cut to 12 after each
  // insertion drops the last two digits.
  EXPECT_EQ(GroupNumber(-2147483647), "-2,147,483,6");
}

TEST(CheckedAddTest, ThrowsBeyondSigned32Bits) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Both ends of the range are still valid results; only the step past them throws.
  EXPECT_EQ(CheckedAdd(kMax - 1, 1), kMax);
  EXPECT_EQ(CheckedAdd(kMin + 1, -1), kMin);
  EXPECT_THROW(CheckedAdd(kMax, 1), os::ArithmeticOverflow);
  EXPECT_THROW(CheckedAdd(kMin, -1), os::ArithmeticOverflow);
}

class TalliesTest : public ::testing::Test {
 protected:
  // Slots are handed out from 1 in the order of the names, so the tests can address Counts by
  // position. Names that differ only in case get slots of their own.
  void SetNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) callerlog::FindOrAddToTally(ctx->Conferences, name);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int slot = 1; slot <= ctx->Conferences.Used; ++slot)
      out.push_back(ctx->Conferences.Names[slot].str());
    return out;
  }

  // Declared before ctx, which is built from it; members are destroyed in reverse order, so the
  // context goes first.
  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
};

TEST_F(TalliesTest, SortKeepsTheFixedOrderAmongNamesEqualButForCase) {
  SetNames({"Rime", "ABC", "rime"});
  ctx->Conferences.Counts[1][kPeriodCount] = 10;
  ctx->Conferences.Counts[1][kTodayCount] = 1;
  ctx->Conferences.Counts[2][kPeriodCount] = 20;
  ctx->Conferences.Counts[3][kPeriodCount] = 30;
  ctx->Conferences.Counts[3][kTodayCount] = 3;
  callerlog::SortTally(ctx->Conferences);
  // With the steps of FixedQuicksort on the keys RIME, ABC, RIME, the first round takes ABC as
  // pivot and swaps slots 1 and 2. The second round covers slots 2 and 3 and swaps the two equal
  // keys, because its scans stop at keys equal to the pivot. So "rime" ends before "Rime",
  // although it was added later.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ABC", "rime", "Rime"}));
  // Counts travel with their names.
  EXPECT_EQ(ctx->Conferences.Counts[1][kPeriodCount], 20);
  EXPECT_EQ(ctx->Conferences.Counts[2][kPeriodCount], 30);
  EXPECT_EQ(ctx->Conferences.Counts[2][kTodayCount], 3);
  EXPECT_EQ(ctx->Conferences.Counts[3][kPeriodCount], 10);
  EXPECT_EQ(ctx->Conferences.Counts[3][kTodayCount], 1);
  // The index follows the slots.
  EXPECT_EQ(callerlog::FindInTally(ctx->Conferences, "Rime"), 3);
  // ABC moved from slot 2 to slot 1, so a lookup that still used the old slots would fail here.
  EXPECT_EQ(callerlog::FindInTally(ctx->Conferences, "ABC"), 1);
}

TEST_F(TalliesTest, SortPutsAPrefixFirstAndComparesUpperCasedBytes) {
  SetNames({"NETMAIL", "zed", "NET", "Alpha", "_under", "beta"});
  callerlog::SortTally(ctx->Conferences);
  // "_" (95) sorts after the upper-cased letters, as the keys are upper case.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Alpha", "beta", "NET", "NETMAIL", "zed", "_under"}));
}

TEST_F(TalliesTest, SortOfOneSlotLeavesItAlone) {
  SetNames({"only"});
  ctx->Conferences.Counts[1][kPeriodCount] = 5;
  callerlog::SortTally(ctx->Conferences);
  EXPECT_EQ(Names(), (std::vector<std::string>{"only"}));
  EXPECT_EQ(ctx->Conferences.Counts[1][kPeriodCount], 5);
}

TEST_F(TalliesTest, SortOrdersAManyNamedTable) {
  std::vector<std::string> names;
  // 7919 shares no factor with 1500, so the products modulo 1500 give each number from 0 to 1499
  // once, in scattered order.
  for (int i = 0; i < 1500; ++i) names.push_back("C" + std::to_string((i * 7919) % 1500));
  SetNames(names);
  callerlog::SortTally(ctx->Conferences);
  std::vector<std::string> sorted = Names();
  ASSERT_EQ(sorted.size(), 1500u);
  // Strictly less, so a name lost to a duplicate shows up as well. The order is that of text, not
  // of numbers: "C10" comes before "C2".
  for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LT(sorted[i - 1], sorted[i]);
}

TEST_F(TalliesTest, SumTodayCountsOnlyPositiveSlots) {
  SetNames({"A", "B", "C", "D"});
  ctx->Conferences.Counts[1][kTodayCount] = 5;
  ctx->Conferences.Counts[2][kTodayCount] = 0;
  ctx->Conferences.Counts[3][kTodayCount] = 3;
  // If the negative count were added, the total would be 4 instead of 5 + 3 = 8.
  ctx->Conferences.Counts[4][kTodayCount] = -4;
  SumToday(*ctx);
  EXPECT_EQ(ctx->TodayTotal, 8);
  EXPECT_EQ(ctx->TodayConferenceCount, 2);
  EXPECT_EQ(ctx->TotalText, "8");
  EXPECT_EQ(ctx->TodayConferenceCountText, "2");
}

TEST_F(TalliesTest, SumTodayTextHasNoCommasInTheCountButInTheTotal) {
  for (int i = 0; i < 1200; ++i)
    callerlog::FindOrAddToTally(ctx->Conferences, "C" + std::to_string(i));
  // One message in each of 1200 slots makes the total and the conference count the same number, so
  // the two texts differ only in their grouping.
  for (int slot = 1; slot <= 1200; ++slot) ctx->Conferences.Counts[slot][kTodayCount] = 1;
  SumToday(*ctx);
  EXPECT_EQ(ctx->TotalText, "1,200");
  EXPECT_EQ(ctx->TodayConferenceCountText, "1200");
}

TEST_F(TalliesTest, SumPeriodSetsTotalsAndFillsAnEmptyLastDate) {
  SetNames({"A", "B"});
  ctx->Conferences.Counts[1][kPeriodCount] = 1234;
  ctx->Conferences.Counts[2][kPeriodCount] = 63;
  SumPeriod(*ctx);
  EXPECT_EQ(ctx->PeriodTotal, 1297);
  EXPECT_EQ(ctx->TotalText, "1,297");
  // The plain text of the total stays behind in WorkLine after grouping.
  EXPECT_EQ(ctx->WorkLine, "1297");
  // No dated line set LastDate, so it takes the context's TodayDate.
  EXPECT_EQ(ctx->LastDate, "03-12-96");

  // A date already set must survive the sum, even though it is earlier than today.
  ctx->LastDate = "03-10-96";
  SumPeriod(*ctx);
  EXPECT_EQ(ctx->LastDate, "03-10-96");
}

TEST_F(TalliesTest, SumsOnlyReadSlotsInUse) {
  SetNames({"A"});
  ctx->Conferences.Counts[1][kPeriodCount] = 2;
  ctx->Conferences.Counts[2][kPeriodCount] = 99;  // beyond Used
  ctx->Conferences.Counts[2][kTodayCount] = 99;
  SumPeriod(*ctx);
  SumToday(*ctx);
  EXPECT_EQ(ctx->PeriodTotal, 2);
  EXPECT_EQ(ctx->TodayTotal, 0);
  // SumToday ran last, so TotalText holds its zero and no longer the "2" from SumPeriod.
  EXPECT_EQ(ctx->TotalText, "0");
}

TEST_F(TalliesTest, SumsBeyond32BitsThrow) {
  SetNames({"A", "B"});
  // The largest value plus 1 is the smallest overflow. Both today counts are positive, so SumToday
  // skips neither and reaches the same limit.
  ctx->Conferences.Counts[1][kPeriodCount] = std::numeric_limits<std::int32_t>::max();
  ctx->Conferences.Counts[2][kPeriodCount] = 1;
  ctx->Conferences.Counts[1][kTodayCount] = std::numeric_limits<std::int32_t>::max();
  ctx->Conferences.Counts[2][kTodayCount] = 1;
  EXPECT_THROW(SumPeriod(*ctx), os::ArithmeticOverflow);
  EXPECT_THROW(SumToday(*ctx), os::ArithmeticOverflow);
}

TEST_F(TalliesTest, SlotTextsAreGrouped) {
  SetNames({"A"});
  ctx->Conferences.Counts[1][kPeriodCount] = 1234567;
  ctx->Conferences.Counts[1][kTodayCount] = 12;
  FormatSlotPeriod(*ctx, 1);
  FormatSlotToday(*ctx, 1);
  EXPECT_EQ(ctx->SlotPeriodText, "1,234,567");
  EXPECT_EQ(ctx->SlotTodayText, "12");
}

}  // namespace

}  // namespace statusgen
