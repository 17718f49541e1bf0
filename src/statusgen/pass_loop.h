// A pass over the caller log as a run makes it: the scan
// (statusgen/scan/caller_log_scanner.h) up to the end of the log, and at a
// change of month the free-space check, the rollover
// (statusgen/rollover/archiving.h) and the scan again on the new log.
#pragma once

namespace statusgen {

struct RunContext;

// Needs CallerLogFile open at its first line, CurrentPass and CountMarker
// set and the counts zero. Fills the dates, LastRunTime, LastImportDate and
// the conference table, and adds the pass's too long names to
// LongCountNames (of the new log only, when it rolled over); closes
// CallerLogFile. A log without a usable date line ends the run through
// FatalStop.
void ScanCallerLog(RunContext& ctx);

}  // namespace statusgen
