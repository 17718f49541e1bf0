// Placeholder until the module is written.
#include "statusgen/bulletins/frame_lines.h"

#include <stdexcept>

#include "statusgen/run_context.h"

const char* const VersionTag = "Veskoran v2-A beta";
void WriteTopRule(RunContext&) { throw std::logic_error("WriteTopRule"); }
void WriteTagLine(RunContext&) { throw std::logic_error("WriteTagLine"); }
std::string_view CountColour(const RunContext&, std::int32_t) { throw std::logic_error("CountColour"); }
void CentreTodayLine(RunContext&) { throw std::logic_error("CentreTodayLine"); }
