/*
 * Adds up the counts in tally slots 1 to Used and turns counts into text with commas. Each sum
 * goes through CheckedAdd, and the texts of sums and slots pass through WorkLine and GroupedText,
 * so formatting one overwrites both. SumPeriod and SumToday also share TotalText: a caller reads
 * it before running the other.
 */
#include "statusgen/scan/tallies.h"

#include <string>

#include "os/failures.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

constexpr std::size_t kGroupedLength = 12;

// The number text of a count as every number text is made: the plain
// decimal text goes through WorkLine and GroupThousands.
std::string GroupThroughWorkLine(RunContext& ctx, std::int64_t value) {
  ctx.WorkLine = text::Decimal(value);
  GroupThousands(ctx);
  return ctx.GroupedText.str();
}

}  // namespace

std::string GroupThousands(std::string_view decimal) {
  std::string grouped(decimal.substr(0, kGroupedLength));
  int count = 0;
  // Walks from the last character to the first, so an insertion does not move the positions still
  // to come. "1234567890" becomes "1234567,890", then "1234,567,890"; the third comma makes 13
  // characters, which are cut to "1,234,567,89".
  for (std::size_t p = decimal.size(); p >= 1; --p) {
    ++count;
    // Without p > 1, "100" would get a comma in front.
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

std::string GroupNumber(std::int64_t value) { return GroupThousands(text::Decimal(value)); }

void ThrowSumOverflow() { throw os::ArithmeticOverflow("message count sum beyond 32 bits"); }

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  if (!callerlog::AddWithin32Bits(a, b)) ThrowSumOverflow();
  return a;
}

void SumPeriod(RunContext& ctx) {
  const PassTally& table = ctx.Conferences;
  std::int32_t total = 0;
  for (int slot = 1; slot <= table.Used; ++slot)
    total = CheckedAdd(total, table.Counts[slot][kPeriodCount]);
  // Stored only after the loop, so a sum that throws leaves the record unchanged.
  ctx.PeriodTotal = total;
  ctx.TotalText = GroupThroughWorkLine(ctx, total);
  if (ctx.LastDate.empty()) ctx.LastDate = ctx.TodayDate;
}

void SumToday(RunContext& ctx) {
  const PassTally& table = ctx.Conferences;
  std::int32_t total = 0;
  std::int32_t conferences = 0;
  for (int slot = 1; slot <= table.Used; ++slot) {
    // Zero and negative counts add neither to the total nor to the number of conferences.
    if (table.Counts[slot][kTodayCount] > 0) {
      total = CheckedAdd(total, table.Counts[slot][kTodayCount]);
      ++conferences;
    }
  }
  ctx.TodayTotal = total;
  ctx.TodayConferenceCount = conferences;
  ctx.TotalText = GroupThroughWorkLine(ctx, total);
  // Bypasses GroupThroughWorkLine: 1200 stays "1200", and WorkLine keeps the total's text.
  ctx.TodayConferenceCountText = text::Decimal(conferences);
}

void FormatSlotPeriod(RunContext& ctx, int slot) {
  ctx.SlotPeriodText.Clear();
  ctx.SlotPeriodText = GroupThroughWorkLine(ctx, ctx.Conferences.Counts[slot][kPeriodCount]);
}

void FormatSlotToday(RunContext& ctx, int slot) {
  ctx.SlotTodayText.Clear();
  ctx.SlotTodayText = GroupThroughWorkLine(ctx, ctx.Conferences.Counts[slot][kTodayCount]);
}

}  // namespace statusgen
