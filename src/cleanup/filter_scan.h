// The line loop of a filter pass: every line of the log read, in blocks
// where the read buffer holds whole lines, and handled by one step.
#pragma once

#include <string_view>

#include "callerlog/line_marks.h"
#include "cleanup/cleanup_context.h"
#include "cleanup/filter_step.h"

namespace cleanup {

// One pass's scan: the step's facts (its state is the record's), and the
// kept lines not yet written. A run of kept lines that stand in the read
// buffer exactly as they are to be written is handed to the new log in one
// piece.
struct Scan {
  explicit Scan(CleanupContext& context) : ctx(context), facts(FactsOf(context)) {}
  CleanupContext& ctx;
  FilterFacts facts;
  callerlog::LineMarks marks;
  std::string_view pending;  // kept lines not yet written, in the read buffer
};

// Counts the line, shows the counter as reading a line does, reads it
// into WorkLine.
void CountAndReadLine(CleanupContext& ctx);

// One line stepped (cleanup/filter_step.h) on the record's state and what
// the step returns done: the count added to the tally (a full table or an
// overflow stops the run there, the kept lines before it written first),
// the line written to the new log as the step says, today's first line
// left in WorkLine (empty when the export pass wrote it redated). `copy` is
// the line with its CR LF as it stands in the read buffer, or empty when
// it is not written so; `marks` tells what the line may hold
// (kMayHoldAnything when not known).
FilterOutcome ScanLine(Scan& scan, std::string_view line, std::string_view copy, unsigned marks);

// The pass's scan from the log's place until a line dated today, another
// month, or the end of the log.
FilterOutcome ScanPassLines(Scan& scan);

// The import pass's copy of today's part: every line left, unchanged.
void CopyRemainingLines(Scan& scan);

}  // namespace cleanup
