// One pass over the caller log: dates, today's runs and their time, and the
// count lines added to their conference slots, up to the end of the log or
// a change of month, which the caller deals with (statusgen/pass_loop.h).
// The pass finds the first date, then walks the log by the line loop
// (statusgen/scan/line_loop.h), or by the one walk for both passes
// (statusgen/scan/one_walk.h), which step each line by the pure per-line
// step (statusgen/scan/scan_step.h).
#pragma once

#include "statusgen/scan/line_loop.h"
#include "statusgen/scan/scan_step.h"

namespace statusgen {

struct RunContext;

// A pass from the top of the log: needs CallerLogFile open at its first
// line, CurrentPass and CountMarker set and the counts zero. Fills the
// dates, LastRunTime, LastImportDate and the conference table, and adds
// the pass's too long names to LongCountNames. A log without a usable date
// line ends the run through FatalStop, unless `rolled_over` and the log
// holds a date.
ScanStop ScanFromTop(RunContext& ctx, bool rolled_over);
// The same pass going on after a change of month that left the log as it
// was: from CallerLogFile's place, line by line.
ScanStop ScanOn(RunContext& ctx);

// The facts of the run the pass reads (ScanPass), from CurrentPass,
// CountMarker and TodayDate.
ScanPass PassOf(const RunContext& ctx);

// LastRunTime from characters 11-15 of WorkLine, on the 12-hour clock.
void TakeRunTime(RunContext& ctx);

}  // namespace statusgen
