// The per-line step of a pass, pure: it reads the line, the pass's facts
// (ScanPass) and its own state (ScanState, the conference table), and does
// nothing but update them; no file, no screen, no stop. The line loop
// (statusgen/scan/line_loop.h) and the Import pass's rule beside the
// Export pass (statusgen/scan/import_beside.h) both drive it. The line
// shapes are those of callerlog/vocabulary.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "callerlog/line_marks.h"
#include "callerlog/vocabulary.h"
#include "statusgen/pass_tally.h"
#include "statusgen/scan_state.h"
#include "text/short_text.h"

namespace statusgen {

// The facts of the run a pass reads, taken once from the record (PassOf,
// statusgen/scan/caller_log_scanner.h): Export or Import, its run text, its
// count marker and whether that is the pass's own, whose key the scan
// knows; today's date. The keys the scan marks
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
// The facts from the pass, its marker and today's date.
ScanPass PassFor(bool import, std::string_view marker, std::string_view today);
// `run` made the pass `import` with `marker`: its text, keys and marker
// set, every fact of the run it holds (today, and whatever a rule comes to
// read) kept, so that a rule stepped beside another pass reads the same run.
ScanPass AsPass(ScanPass run, bool import, std::string_view marker);

// A line is stepped as its first bytes, as the line loop reads it into
// WorkLine.
constexpr std::size_t kWorkLineBytes = 200;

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

// The same time text from characters 11-15 of any line.
text::ShortText<12> RunTimeOf(std::string_view line);

// What the rules of both passes read alike of a line, found once when the
// one walk (statusgen/scan/one_walk.h) steps both and handed to each: the
// line's date kind for FirstDate and today, which the passes share in the
// walk, and its parts as an import count line (the Export pass's second
// try, the Import pass's own), parsed when a rule first needs them.
struct LineFacts {
  callerlog::DateKind date_kind = callerlog::DateKind::kNone;
  std::optional<CountParts> import_count;
};
inline LineFacts FactsOf(const ScanState& state, const ScanPass& pass, std::string_view line) {
  return {callerlog::DateKindOf(line, state.FirstDate, pass.today), std::nullopt};
}
// ScanLine on the facts of `line` for `state` and `pass` (FactsOf), which
// it completes as it reads them: the plain ScanLine finds them itself.
LineOutcome ScanLine(ScanState& state, PassTally& table, const ScanPass& pass,
                     std::string_view line, unsigned may_hold, LineFacts& facts);

}  // namespace statusgen
