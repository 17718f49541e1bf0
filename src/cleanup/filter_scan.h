// The line loop of a filter pass: every line of the log read, in blocks
// where the read buffer holds whole lines, and handled by one step.
#pragma once

#include <string_view>

#include "cleanup/cleanup_context.h"
#include "platform/line_marks.h"
#include "platform/line_parts.h"

// What the line handling leaves for the next line: whether the line was a
// separator, and whether it was exactly the one this program writes.
struct PrevLineShape {
  bool separator = false;
  bool written_separator = false;
};

// kLeftToLoop: today's first line or a change of month met by a scan of a
// part (Scan::in_part), which leaves the line to the line loop untouched.
enum class LineOutcome { kGoOn, kToday, kMonthChanged, kLeftToLoop };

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
  ShortText<8> log_date;  // the first dated line's: the log's month
  PrevLineShape prev;
  bool dated_today = false;
  bool in_part = false;  // a part read on a thread (cleanup/filter_parts.h)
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
// month, or the end of the log; a large log's export pass in parts on
// threads, as `parts` tells (tests make them small).
LineOutcome ScanPassLines(Scan& scan, const PartSizes& parts = PartSizes());

// For the scans of parts: the keys a pass marks lines by; the kept lines
// not yet written handed to the new log; lines counted, the counter shown
// at the last multiple of 1024 they pass.
const PairMarks& PassKeys(bool export_pass);
void WritePending(Scan& scan);
void CountScannedLines(CleanupContext& ctx, std::size_t lines);

// The import pass's copy of today's part: every line left, unchanged.
void CopyRemainingLines(Scan& scan);
