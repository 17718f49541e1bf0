// The monthly totals bulletin: one entry per change of month.
#pragma once

#include <string>
#include <string_view>

struct RunContext;

// RIME.TOT for Rime, NO_NAME.TOT without letters.
std::string TotalsFileName(std::string_view network_name);
void UpdateMonthlyTotals(RunContext& ctx);
