// The line loop of a filter pass, shared by the pass itself and by the scan
// of the export pass in parts (filter_parts.h).
#pragma once

#include <cstdint>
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

// What the marks of a line say it may hold: the groups of the pairs.
constexpr unsigned kMayHoldMailerPattern = 1;  // one that may stand anywhere
constexpr unsigned kMayHoldMarker = 2;         // a count marker
constexpr unsigned kMayHoldAnything = 3;

// One pass's scan. Lines come from the read buffer in blocks; a run of kept
// lines that stand in the buffer exactly as they are to be written is
// handed to the new log in one piece.
struct Scan {
  explicit Scan(CleanupContext& context) : ctx(context) {}
  CleanupContext& ctx;
  ShortText<2> first_month;
  PrevLineShape prev;
  bool dated_today = false;
  bool saw_dated = false;
  PairMarks pairs;
  LineMarks marks;
  std::string_view pending;  // kept lines not yet written, in the read buffer

  // For a scan of a part of the log on a scratch record (filter_parts.h):
  // the sum of the counts' sizes, which tells whether the part's sums may
  // be taken whole; and, speculative, a stop (SpeculationFailed) where the
  // table would overflow, instead of ending the run.
  std::int64_t count_sizes = 0;
  bool speculative = false;
};

// Thrown by a speculative scan where only the real one may go on.
struct SpeculationFailed {};

// Counts the line, shows the counter as reading a line does, reads it
// into WorkLine.
void CountAndReadLine(CleanupContext& ctx);

// The pairs that mark the lines worth a closer look in the running pass.
void SetPassPairs(Scan& scan);

// The pass's scan from the log's place, plainly line by line, until a line
// dated today, another month, or the end of the log.
LineOutcome ScanPassLines(Scan& scan);

// A line that the export pass keeps and writes whatever came before it
// (the line as read: line end taken off, cut to 200): no separator, no
// mailer line, no count or summary line, no date of today or of another
// month than `first_month`. After it the scan goes on as if from a fresh
// start, which is where a part of the log may begin.
bool IsPlainlyKept(std::string_view line, std::string_view today, std::string_view first_month);

// The import pass's copy of today's part: every line left, unchanged.
void CopyRemainingLines(Scan& scan);
