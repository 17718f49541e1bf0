// The line loop of a pass over the caller log, with the line counter on the
// status row: each line read (many at once where the reader holds them
// marked) and handed to the per-line step (statusgen/scan/scan_step.h), up
// to the end of the log, a full table or a change of month.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "callerlog/line_marks.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/scan_step.h"

namespace statusgen {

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

// The complete lines the reader holds, for the pass's line loop and the one
// walk alike: each that may do more than add to the line counter (as the
// keys tell) handed to the step as if read on its own, at most its first
// kWorkLineBytes; the counter drawn once for them all, as the screen ends
// the same. `step(raw, groups, passed)` sets `outcome` and returns whether
// the walk goes on (callerlog::WalkBufferedLines). A line that ends the pass
// at a change of month is kept in WorkLine, as it is gone from the reader's
// buffer once the walk stops. False when the reader holds no complete line.
template <typename Step>
bool StepBufferedLines(RunContext& ctx, const callerlog::PairMarks& keys,
                       callerlog::LineMarks& marks, LineOutcome& outcome, Step step) {
  outcome = LineOutcome::kNextLine;
  std::size_t passed_after = 0;
  const bool walked =
      callerlog::WalkBufferedLines(*ctx.CallerLogFile, keys, marks, true, passed_after,
                                   [&](std::string_view raw, unsigned groups, std::size_t passed) {
                                     const bool go_on = step(raw, groups, passed);
                                     if (outcome == LineOutcome::kChangeOfMonth) {
                                       ctx.WorkLine = callerlog::AsRead(raw, kWorkLineBytes).line;
                                     }
                                     return go_on;
                                   });
  if (!walked) return false;
  ctx.LineCounter += static_cast<std::int32_t>(passed_after);
  if (outcome == LineOutcome::kNextLine) ShowLineCounter(ctx);
  return true;
}

// The final count and "Whew! " on the status row; closes CallerLogFile.
void EndScan(RunContext& ctx);

}  // namespace statusgen
