// The line loop of a pass over the caller log, with the line counter on the
// status row: each line read (many at once where the reader holds them
// marked) and handed to the per-line step (statusgen/scan/scan_step.h), up
// to the end of the log, a full table or a change of month.
#pragma once

#include "statusgen/scan/scan_step.h"

namespace statusgen {

struct RunContext;

// Where a scan stopped: at the end of the log or a full table, or at a
// line of a later month than FirstDate's. That line is then in WorkLine
// and counted in LineCounter, LastDate is its date, the counter is drawn,
// and CallerLogFile stands just after it.
enum class ScanStop { kEnd, kChangeOfMonth };

// LineCounter at column 28 of the status row.
void ShowLineCounter(RunContext& ctx);

// The pieces of the line loop that the one walk (statusgen/scan/one_walk.h)
// shares. A line is read into WorkLine, and stepped, as its first
// kWorkLineBytes (statusgen/scan/scan_step.h).

// One more line read: LineCounter up by one and drawn.
void CountLineRead(RunContext& ctx);
// The end of the log, or a full table.
bool LoopEnds(RunContext& ctx);
// The stop at a change of month, the line in WorkLine: the line's date is
// the pass's last, and the count so far is on the status row for what the
// caller draws there.
ScanStop StopAtChangeOfMonth(RunContext& ctx);
// The line loop: until the end of the log, a full table or a change of
// month, the first line read whatever the table holds when `first`.
ScanStop LineLoop(RunContext& ctx, const ScanPass& pass, bool first);

// The final count and "Whew! " on the status row; closes CallerLogFile.
void EndScan(RunContext& ctx);

}  // namespace statusgen
