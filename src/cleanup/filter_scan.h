// The line loop of a filter pass: every line of the log read, in blocks
// where the read buffer holds whole lines, and handled by one step.
#pragma once

#include <string_view>

#include "cleanup/cleanup_context.h"
#include "platform/line_marks.h"

// What the line handling leaves for the next line: whether the line was a
// separator, and whether it was exactly the one this program writes.
struct PrevLineShape {
  bool separator = false;
  bool written_separator = false;
};

enum class LineOutcome { kGoOn, kToday, kMonthChanged };

// What the keys of a line say it may hold: the groups of the pairs.
constexpr unsigned kMayHoldMailerPattern = 1;  // one that may stand anywhere
constexpr unsigned kMayHoldMarker = 2;         // the pass's count marker, CountMarker
constexpr unsigned kMayHoldImportMarker = 4;   // the import marker, in the export pass
constexpr unsigned kMayHoldAnything = 7;

// One pass's scan. A run of kept lines that stand in the read buffer
// exactly as they are to be written is handed to the new log in one piece.
struct Scan {
  explicit Scan(CleanupContext& context) : ctx(context) {}
  CleanupContext& ctx;
  ShortText<2> first_month;
  PrevLineShape prev;
  bool dated_today = false;
  LineMarks marks;
  std::string_view pending;  // kept lines not yet written, in the read buffer
};

// Counts the line, shows the counter as reading a line does, reads it
// into WorkLine.
void CountAndReadLine(CleanupContext& ctx);

// What one line does to the pass (line end taken off, cut to 200): the
// dates, a change of month, the mailer test, the count lines, and in the
// export pass what is copied to the new log. `copy` is the line with its
// CR LF as it stands in the read buffer, or empty when it is not written
// so; `marks` tells what the line may hold (kMayHoldAnything when not
// known).
LineOutcome ScanLine(Scan& scan, std::string_view line, std::string_view copy, unsigned marks);

// The pass's scan from the log's place until a line dated today, another
// month, or the end of the log.
LineOutcome ScanPassLines(Scan& scan);

// The import pass's copy of today's part: every line left, unchanged.
void CopyRemainingLines(Scan& scan);
