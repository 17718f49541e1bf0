// One walk over the log for both passes: each line the Export pass steps
// is handed to the Import pass's rule too (statusgen/scan/import_beside.h),
// so the log is read and its lines marked once a run. The lines are
// marked by the keys of both passes' texts and each rule steps those its
// own keys mark, with what they say the line may hold, as its own pass
// would. The Export pass's record ends exactly as its line loop leaves it.
// Once the rule cannot give the Import pass's result (a change of month, a
// full table, a sum beyond the 32-bit range, a failed read) the walk goes
// on as the Export pass alone, and the Import pass reads the log itself.
// The Import rule reads the lines the Export pass reads: a log that grows
// during the run is counted to the same end in both bulletins.
#pragma once

#include "statusgen/scan/line_loop.h"
#include "statusgen/scan/scan_step.h"

namespace statusgen {

struct RunContext;

// The Export pass's line loop from the line after its first dated line,
// with ctx.Beside live. As the line loop, up to the end of the log, a full
// table or a change of month.
ScanStop ScanBothRules(RunContext& ctx, const ScanPass& pass);

}  // namespace statusgen
