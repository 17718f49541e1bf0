// The run's one word on count lines whose conference name is too long to
// count whole (statusgen/scan/long_names.h): the bulletins stay as the
// counting rule makes them, and the sysop learns which lines they miss.
#pragma once

namespace statusgen {

struct RunContext;

// After the passes: when LongCountNames holds any line, one VESKORAN.ERR
// record (and its line on standard error) with how many, the first one's
// line number and its name as written; nothing otherwise.
void RecordLongNames(RunContext& ctx);

}  // namespace statusgen
