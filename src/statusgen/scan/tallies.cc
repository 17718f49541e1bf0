// Placeholder until the module is written.
#include "statusgen/scan/tallies.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void SortConferences(ConferenceTable&) { throw std::logic_error("SortConferences"); }
std::string GroupThousands(std::string_view) { throw std::logic_error("GroupThousands"); }
void GroupThousands(RunContext&) { throw std::logic_error("GroupThousands"); }
std::string GroupNumber(std::int64_t) { throw std::logic_error("GroupNumber"); }
std::int32_t CheckedAdd(std::int32_t, std::int32_t) { throw std::logic_error("CheckedAdd"); }
void SumPeriod(RunContext&) { throw std::logic_error("SumPeriod"); }
void SumToday(RunContext&) { throw std::logic_error("SumToday"); }
void FormatSlotPeriod(RunContext&, int) { throw std::logic_error("FormatSlotPeriod"); }
void FormatSlotToday(RunContext&, int) { throw std::logic_error("FormatSlotToday"); }
