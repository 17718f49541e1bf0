// Placeholder until the module is written.
#include "statusgen/rollover/monthly_totals.h"

#include <stdexcept>

#include "statusgen/run_context.h"

std::string TotalsFileName(std::string_view) { throw std::logic_error("TotalsFileName"); }
void UpdateMonthlyTotals(RunContext&) { throw std::logic_error("UpdateMonthlyTotals"); }
