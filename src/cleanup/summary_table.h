// The counts of a filter pass's count lines, and the summary block written
// from them. The tally itself (clearing, zeroing, the sort) is
// callerlog/conference_tally.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cleanup/cleanup_context.h"

namespace cleanup {

// Finds or makes the name's slot in `summary` (exact comparison) and adds
// the count, if any. A name that would need a slot past the last ends the
// run through FatalCleanupStop, before the log is touched; a sum beyond 32
// bits throws ArithmeticOverflow.
void AddToSummary(CleanupContext& ctx, SummaryTally& summary, std::string_view name,
                  std::optional<std::int32_t> count);

// The running pass's block: begin line, one count line per slot in order,
// end line; dated PrevDate, or FirstDate while PrevDate is still empty.
void WriteSummary(CleanupContext& ctx);

}  // namespace cleanup
