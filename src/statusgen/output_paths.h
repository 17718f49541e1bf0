// Before anything is written: no file the status generator writes may be
// one it reads or keeps, nor one it writes for another purpose. A
// configuration line 5 naming the caller log, or a networks list EXPORT:
// line naming the configuration, would overwrite the month's log or the
// configuration on a run that seems to go well; line 7 naming the totals
// file would overwrite every month's totals, lines 5 and 6 naming one file
// would put the import figure in the month's Export totals line.
#pragma once

namespace statusgen {

struct RunContext;

// Compares every path the run may write (configuration lines 5, 6 and 7,
// each EXPORT: and IMPORT: line of the networks list, the monthly totals
// file, today's archive, the rollover's work file and the figures file of
// --figures) with the caller log,
// the configuration, the networks list, both error files and the program
// file; then these written files with each other (the two paths one
// networks list IMPORT: line may give are one line's). The first clash
// stops the run through FatalStop, "Path clash: X is Y" naming both.
void CheckOutputPaths(RunContext& ctx);

}  // namespace statusgen
