// The monthly totals bulletin: one entry per change of month, repeating the
// period totals lines of the Export and Import bulletins of the month ended.
#pragma once

#include <string>
#include <string_view>

#include "platform/short_text.h"

struct RunContext;

// RIME.TOT for Rime, NO_NAME.TOT without letters; no directory part.
std::string TotalsFileName(std::string_view network_name);

// The next-to-last line of a bulletin without its leading blanks; empty for
// a bulletin of fewer than two lines. False when the file does not open.
bool ReadSummaryText(RunContext& ctx, std::string_view bulletin_path, ShortText<200>& summary);

// Appends the entry, creating the file with its header first; a missing
// bulletin only gives an error record.
void UpdateMonthlyTotals(RunContext& ctx);
