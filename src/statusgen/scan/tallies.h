// Sums and number texts over the pass's tally.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "statusgen/pass_tally.h"

namespace statusgen {

struct RunContext;

// "1234567" gives "1,234,567"; the result keeps at most 12 characters.
std::string GroupThousands(std::string_view decimal);
// GroupedText := GroupThousands(WorkLine).
void GroupThousands(RunContext& ctx);
std::string GroupNumber(std::int64_t value);

// What a sum beyond 32 bits does: throws ArithmeticOverflow.
[[noreturn]] void ThrowSumOverflow();
// Adds with the 32-bit check: a sum beyond the range throws ArithmeticOverflow.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);

// The sums throw ArithmeticOverflow beyond 32 bits, as CheckedAdd does.
// PeriodTotal := the sum of every slot's period count, TotalText its text
// with thousands grouped; LastDate := TodayDate when no dated line set it.
void SumPeriod(RunContext& ctx);
// TodayTotal := the sum of today's counts, TotalText its grouped text;
// TodayConferenceCount and its text := the number of slots counted today.
void SumToday(RunContext& ctx);
// SlotPeriodText / SlotTodayText := the slot's count with thousands grouped.
void FormatSlotPeriod(RunContext& ctx, int slot);
void FormatSlotToday(RunContext& ctx, int slot);

}  // namespace statusgen
