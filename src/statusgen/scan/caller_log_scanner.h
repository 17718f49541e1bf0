// One pass over the caller log: dates, today's runs and their time, and the
// count lines added to their conference slots; a change of month hands over
// to the rollover and starts the pass again. The line shapes are those of
// callerlog/vocabulary.h.
#pragma once

#include <string_view>

#include "callerlog/vocabulary.h"
#include "platform/line_marks.h"
#include "platform/line_parts.h"
#include "platform/short_text.h"

struct RunContext;

// Needs CallerLogFile open at its first line, CurrentPass and CountMarker set
// and the counts zero. Fills the dates, LastRunTime, LastImportDate and the
// conference table, and adds the pass's too long names to LongCountNames
// (of the new log only, when it rolled over); closes CallerLogFile. A log without a usable date
// line ends the run through FatalStop. A large log is read in parts on threads
// (statusgen/scan/scan_parts.h); `parts` tells how (tests make them small).
void ScanCallerLog(RunContext& ctx, const PartSizes& parts = PartSizes());

// What a pass looks for, taken once from the record: Export or Import, its
// run text, and whether CountMarker is the pass's own marker, whose key
// the scan knows.
// The keys the scan marks lines by (in the groups of the kMayHold values
// below, and the date line's in one of its own). `rolls_over` false for a scan of a part, which
// leaves a change of month to the plain loop (kMonthAhead).
struct ScanPass {
  bool import = false;
  std::string_view run_text;
  bool own_marker = false;
  const PairMarks* keys = nullptr;
  bool rolls_over = true;
};
ScanPass PassOf(const RunContext& ctx);

// LastDate and FirstMonth where the line loop begins, at `line`: the
// first dated line, or in the Import pass (FirstDate known) the log's
// first line.
void BeginLineLoop(RunContext& ctx, std::string_view line);

// What one line does to the pass, the step the scan takes for every line
// after the first date line (LineCounter aside): the dates, a change of
// month, the run time, a count for a conference, a count line of the
// pass's marker with a name too long to count whole noted in
// LongCountNames at line LineCounter. `may_hold` tells what the
// keys of the line's texts (callerlog/vocabulary.h) say it may hold: a
// line without the key of the pass's count marker holds no such marker,
// one without the other marker's key (the Export pass tries the import
// marker too) not that one, one without the run text's key no run text.
// kStartAgain: the log was rolled over, the pass starts again on the new
// log; kMonthChanged: a change of month that did not (the log may have
// been opened anew); kMonthAhead: a change of month in a pass that does
// not roll over, LastDate perhaps moved.
constexpr unsigned kMayHoldMarker = 1;
constexpr unsigned kMayHoldOtherMarker = 2;
constexpr unsigned kMayHoldRunText = 4;
constexpr unsigned kMayHoldAnything = 7;
enum class LineOutcome { kNextLine, kMonthChanged, kStartAgain, kMonthAhead };
LineOutcome ScanLine(RunContext& ctx, const ScanPass& pass, std::string_view line,
                     unsigned may_hold = kMayHoldAnything);

// The step for a line of a marked buffer, as if it had been read on its
// own (its first 200 bytes): `raw` with its line end, `groups` the marks
// in it, `passed` the lines without a mark before it, which with the line
// itself go to LineCounter. A line left to the plain loop (kMonthAhead) is
// not counted and leaves LastDate as it was. True when the scan goes on
// (kNextLine and the table not full).
bool StepMarkedLine(RunContext& ctx, const ScanPass& pass, std::string_view raw, unsigned groups,
                    std::size_t passed, LineOutcome& outcome);

// LineCounter at column 28 of the status row.
void ShowLineCounter(RunContext& ctx);

// CountConference and CountText from WorkLine and CountMarker (both empty
// when the line is no count line).
void ParseCountLine(RunContext& ctx);

// The same on any line: the conference (up to 23 characters, empty when the
// line is no count line) and the count word (not yet cut to 8), as views
// into `line`; and the name as written when it is too long to count whole
// (LongCountNameAfter), else empty.
struct CountParts {
  std::string_view conference;
  std::string_view count;
  std::string_view long_name;
};
CountParts ParseCount(std::string_view line, std::string_view marker);

// LastRunTime from characters 11-15 of WorkLine, on the 12-hour clock.
void TakeRunTime(RunContext& ctx);
// The same time text from characters 11-15 of any line.
ShortText<12> RunTimeOf(std::string_view line);
