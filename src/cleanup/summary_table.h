// The per-conference table of a filter pass and the summary block written
// from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cleanup/cleanup_context.h"

// No names, no slot in use, every count zero.
void ClearSummary(SummaryTable& summary);
// Every count zero; names and slots stay for the next pass.
void ZeroSummaryCounts(SummaryTable& summary);

// The slot of an equal name, or 0.
int FindSummarySlot(const SummaryTable& summary, std::string_view name);

// Finds or makes the name's slot in `summary` (exact comparison) and adds
// the count, if any. A name that would need a slot past the last ends the
// run through FatalCleanupStop, before the log is touched; a sum beyond 32
// bits throws ArithmeticOverflow.
void AddToSummary(CleanupContext& ctx, SummaryTable& summary, std::string_view name,
                  std::optional<std::int32_t> count);

// Sorts slots 1 to Used by upper-cased name, counts moving with their names.
// The method is fixed, since it decides the order of names that differ only
// in case.
void SortSummary(SummaryTable& summary);

// The running pass's block: begin line, one count line per slot in order,
// end line; dated PrevDate, or FirstDate while PrevDate is still empty.
void WriteSummary(CleanupContext& ctx);
