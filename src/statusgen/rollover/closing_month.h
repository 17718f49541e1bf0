// The month a rollover closes: which month the log holds, whether a line
// really begins a later one, and the month's figures as the log holds them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/short_text.h"

struct RunContext;

// The date (MM-DD-YY) of the log's first date line, which names the month
// the log holds; empty when the log has none.
ShortText<8> FirstDateOfLog(RunContext& ctx);

// True when `date` lies in a later month than `month_date`, both MM-DD-YY
// (years 80-99 are 1980-1999, 00-79 2000-2079). A date that cannot be read
// counts as later, as any other month did before.
bool IsLaterMonth(std::string_view date, std::string_view month_date);
// True when `date` has the month and year of `month_date`.
bool InSameMonth(std::string_view date, std::string_view month_date);

// What the old month's lines say, counted as the passes count them: every
// count line of either kind names a conference and adds its count.
struct MonthFigures {
  ShortText<8> FirstDate, LastDate;  // of the first and the last date line
  std::int32_t Exported = 0, Imported = 0;
  std::int32_t Conferences = 0;  // names in count lines of either kind
};
// The figures of the first `lines` lines of the caller log.
MonthFigures TallyLogStart(RunContext& ctx, std::int32_t lines);
