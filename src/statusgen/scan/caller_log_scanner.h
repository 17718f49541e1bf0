// One pass over the caller log: dates, today's runs and their time, and the
// count lines added to their conference slots, up to the end of the log or
// a change of month, which the caller deals with (statusgen/pass_loop.h).
// The per-line step is pure: it reads the line, the pass's facts and its
// own state, and does nothing but update them. The line shapes are those
// of callerlog/vocabulary.h.
#pragma once

#include <string_view>

#include "callerlog/line_marks.h"
#include "callerlog/vocabulary.h"
#include "statusgen/scan/pass_tally.h"
#include "statusgen/scan/scan_state.h"
#include "text/short_text.h"

namespace statusgen {

struct RunContext;

// Where a scan stopped: at the end of the log or a full table, or at a
// line of a later month than FirstDate's. That line is then in WorkLine
// and counted in LineCounter, LastDate is its date, the counter is drawn,
// and CallerLogFile stands just after it.
enum class ScanStop { kEnd, kChangeOfMonth };

// A pass from the top of the log: needs CallerLogFile open at its first
// line, CurrentPass and CountMarker set and the counts zero. Fills the
// dates, LastRunTime, LastImportDate and the conference table, and adds
// the pass's too long names to LongCountNames. A log without a usable date
// line ends the run through FatalStop, unless `rolled_over` and the log
// holds a date.
ScanStop ScanFromTop(RunContext& ctx, bool rolled_over);
// The same pass going on after a change of month that left the log as it
// was: from CallerLogFile's place, line by line.
ScanStop ScanOn(RunContext& ctx);
// The final count and "Whew! " on the status row; closes CallerLogFile.
void EndScan(RunContext& ctx);

// The facts of the run a pass reads, taken once from the record: Export or
// Import, its run text, its count marker and whether that is the pass's
// own, whose key the scan knows; today's date. The keys the scan marks
// lines by (in the groups of the kMayHold values below, and the date
// line's in one of its own).
struct ScanPass {
  bool import = false;
  std::string_view run_text;
  text::ShortText<30> marker;
  bool own_marker = false;
  const callerlog::PairMarks* keys = nullptr;
  text::ShortText<10> today;
};
ScanPass PassOf(const RunContext& ctx);
// The same from the pass, its marker and today's date.
ScanPass PassFor(bool import, std::string_view marker, std::string_view today);
// `run` made the pass `import` with `marker`: its text, keys and marker
// set, every fact of the run it holds (today, and whatever a rule comes to
// read) kept, so that a rule stepped beside another pass reads the same run.
ScanPass AsPass(ScanPass run, bool import, std::string_view marker);

// LastDate and FirstMonth where the line loop begins, at `line`: the
// first dated line, or in the Import pass (FirstDate known) the log's
// first line.
void BeginLineLoop(ScanState& state, std::string_view line, std::string_view today);

// What one line does to the pass, the step the scan takes for every line
// after the first date line (LineCounter aside): the dates, the run time,
// a count for a conference, a count line of the pass's marker with a name
// too long to count whole noted in LongCountNames at line LineCounter. It
// reads and writes nothing else: no file, no screen, no stop. `may_hold`
// tells what the keys of the line's texts (callerlog/vocabulary.h) say it
// may hold: a line without the key of the pass's count marker holds no
// such marker, one without the other marker's key (the Export pass tries
// the import marker too) not that one, one without the run text's key no
// run text. kChangeOfMonth: the line is of a later month than FirstDate's;
// it counted nothing, and moved LastDate as any dated line of the pass.
constexpr unsigned kMayHoldMarker = 1;
constexpr unsigned kMayHoldOtherMarker = 2;
constexpr unsigned kMayHoldRunText = 4;
constexpr unsigned kMayHoldAnything = 7;
enum class LineOutcome { kNextLine, kChangeOfMonth };
LineOutcome ScanLine(ScanState& state, PassTally& table, const ScanPass& pass,
                     std::string_view line, unsigned may_hold = kMayHoldAnything);

// The step for a line of a marked buffer, as if it had been read on its
// own (its first 200 bytes): `raw` with its line end, `groups` the marks
// in it, `passed` the lines without a mark before it, which with the line
// itself go to LineCounter. True when the scan goes on (kNextLine and the
// table not full).
bool StepMarkedLine(ScanState& state, PassTally& table, const ScanPass& pass, std::string_view raw,
                    unsigned groups, std::size_t passed, LineOutcome& outcome);

// LineCounter at column 28 of the status row.
void ShowLineCounter(RunContext& ctx);

// The pieces of the line loop that the one walk (statusgen/scan/one_walk.h)
// shares. A line is read into WorkLine, and stepped, as its first bytes:
constexpr std::size_t kWorkLineBytes = 200;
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

// The parts of a count line, in place: the conference (up to 23
// characters, empty when the line is no count line) and the count word
// (not yet cut to 8), as views into `line`; and the name as written when
// it is too long to count whole (LongCountNameAfter), else empty.
struct CountParts {
  std::string_view conference;
  std::string_view count;
  std::string_view long_name;
};
CountParts ParseCount(std::string_view line, std::string_view marker);
// The count a count word gives: its first 8 bytes read as a whole number
// with an optional sign; 0 when they are none (a word such as "files").
constexpr std::size_t kCountWordBytes = 8;
std::int32_t CountOf(std::string_view word);

// LastRunTime from characters 11-15 of WorkLine, on the 12-hour clock.
void TakeRunTime(RunContext& ctx);
// The same time text from characters 11-15 of any line.
text::ShortText<12> RunTimeOf(std::string_view line);

}  // namespace statusgen
