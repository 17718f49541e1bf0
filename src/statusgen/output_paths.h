// Before anything is written: no file the status generator writes may be
// one it reads or keeps. A configuration line 5 naming the caller log, or
// a networks list EXPORT: line naming the configuration, would overwrite
// the month's log or the configuration on a run that seems to go well.
#pragma once

struct RunContext;

// Compares every path the run may write (configuration lines 5, 6 and 7,
// each EXPORT: and IMPORT: line of the networks list, the monthly totals
// file, today's archive, the rollover's work file and the figures file of
// --figures) with the caller log,
// the configuration, the networks list, both error files and the program
// file. The first clash stops the run through FatalStop, naming both.
void CheckOutputPaths(RunContext& ctx);
