/*
 * Orders the conference table and turns its counts into totals and comma-grouped texts in the run
 * context. The texts of totals and slots pass through WorkLine and GroupedText, so making one
 * overwrites both. SumPeriod and SumToday also share TotalText, which keeps the result of the
 * later call.
 */
#include "statusgen/scan/tallies.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/failures.h"
#include "platform/fixed_quicksort.h"
#include "platform/text_helpers.h"
#include "statusgen/run_context.h"

namespace {

constexpr std::size_t kGroupedLength = 12;

// The number text of a count as every number text is made: the plain
// decimal text goes through WorkLine and GroupThousands.
std::string GroupThroughWorkLine(RunContext& ctx, std::int64_t value) {
  ctx.WorkLine = Decimal(value);
  GroupThousands(ctx);
  return ctx.GroupedText.str();
}

}  // namespace

void SortConferences(ConferenceTable& table) {
  const int used = table.Used;
  if (used < 1) return;
  // Keys live beside the slots and move with them, so each comparison does
  // not upper-case again.
  std::vector<std::string> keys(static_cast<std::size_t>(used) + 1);
  for (int slot = 1; slot <= used; ++slot) keys[slot] = UpperCase(table.Names[slot].view());

  // Both counts travel with their name; Used and Magnitude describe the whole table and do not
  // depend on order.
  FixedQuicksort(keys, used, [&table](int a, int b) {
    std::swap(table.Names[a], table.Names[b]);
    std::swap(table.PeriodCounts[a], table.PeriodCounts[b]);
    std::swap(table.TodayCounts[a], table.TodayCounts[b]);
  });
  // The index still leads to the slots from before the sort.
  RebuildConferenceIndex(table);
}

std::string GroupThousands(std::string_view decimal) {
  std::string grouped(decimal.substr(0, kGroupedLength));
  int count = 0;
  // Going from the last digit to the first, an insertion does not shift the positions still to
  // visit: 1234567 becomes 1234,567 at p = 5, then 1,234,567 at p = 2. The test p > 1 keeps 123
  // from getting a leading comma.
  for (std::size_t p = decimal.size(); p >= 1; --p) {
    ++count;
    if (count == 3 && p > 1) {
      // An insertion beyond the end appends, and the text never grows past
      // its twelve characters.
      std::size_t at = p - 1 < grouped.size() ? p - 1 : grouped.size();
      grouped.insert(at, 1, ',');
      if (grouped.size() > kGroupedLength) grouped.resize(kGroupedLength);
      count = 0;
    }
  }
  return grouped;
}

void GroupThousands(RunContext& ctx) { ctx.GroupedText = GroupThousands(ctx.WorkLine.view()); }

std::string GroupNumber(std::int64_t value) { return GroupThousands(Decimal(value)); }

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  // Widening first keeps the addition itself from overflowing.
  std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max() ||
      sum < std::numeric_limits<std::int32_t>::min()) {
    throw ArithmeticOverflow("message count sum beyond 32 bits");
  }
  return static_cast<std::int32_t>(sum);
}

void SumPeriod(RunContext& ctx) {
  const ConferenceTable& table = ctx.Conferences;
  std::int32_t total = 0;
  // A partial sum out of range throws even if later negative counts would bring it back;
  // PeriodTotal is then unchanged.
  for (int slot = 1; slot <= table.Used; ++slot)
    total = CheckedAdd(total, table.PeriodCounts[slot]);
  ctx.PeriodTotal = total;
  ctx.TotalText = GroupThroughWorkLine(ctx, total);
  if (ctx.LastDate.empty()) ctx.LastDate = ctx.TodayDate;
}

void SumToday(RunContext& ctx) {
  const ConferenceTable& table = ctx.Conferences;
  std::int32_t total = 0;
  std::int32_t conferences = 0;
  for (int slot = 1; slot <= table.Used; ++slot) {
    // Slots at zero or below enter neither the total nor the number of conferences.
    if (table.TodayCounts[slot] > 0) {
      total = CheckedAdd(total, table.TodayCounts[slot]);
      ++conferences;
    }
  }
  ctx.TodayTotal = total;
  ctx.TodayConferenceCount = conferences;
  ctx.TotalText = GroupThroughWorkLine(ctx, total);
  ctx.TodayConferenceCountText = Decimal(conferences);
}

void FormatSlotPeriod(RunContext& ctx, int slot) {
  ctx.SlotPeriodText.Clear();
  ctx.SlotPeriodText = GroupThroughWorkLine(ctx, ctx.Conferences.PeriodCounts[slot]);
}

void FormatSlotToday(RunContext& ctx, int slot) {
  ctx.SlotTodayText.Clear();
  ctx.SlotTodayText = GroupThroughWorkLine(ctx, ctx.Conferences.TodayCounts[slot]);
}
