// The month a rollover closes: which month the log holds, whether a line
// really begins a later one, and the month's figures as the log holds them.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/short_text.h"

namespace statusgen {

struct RunContext;

// The date (MM-DD-YY) of the log's first date line, which names the month
// the log holds; empty when the log has none.
text::ShortText<8> FirstDateOfLog(RunContext& ctx);

// What the old month's lines say, as the passes would have shown them
// in the Export and the Import bulletin: the same lines (from the first
// dated line on), the same step, dates and sums.
struct PassFigures {
  text::ShortText<8> LastDate;
  std::int32_t Total = 0;
  std::int32_t Conferences = 0;  // the bulletin's rows
};
struct MonthFigures {
  text::ShortText<8> FirstDate;
  PassFigures Export, Import;
};
// The figures of the first `lines` lines of the caller log.
MonthFigures TallyLogStart(RunContext& ctx, std::int32_t lines);

}  // namespace statusgen
