// After a rewrite: the log's size in bytes and in lines before and after,
// each pair with a rule under it and the difference with its direction,
// on the rows below the banner. Writes to the console only.
#pragma once

#include <cstdint>

#include "cleanup/cleanup_context.h"

namespace cleanup {

void SizeReport(CleanupContext& ctx);

// 14 blanks, then `report_width` double rules; ends the line.
void WriteReportRule(CleanupContext& ctx, int report_width);
// The difference right-aligned to column report_width + 14, light cyan;
// leaves light green selected for the word after it.
void WriteDifference(CleanupContext& ctx, int report_width, std::int64_t difference);

}  // namespace cleanup
