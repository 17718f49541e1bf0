// The per-line step of a filter pass. It is pure: it reads the line, the
// run's facts (cleanup/filter_facts.h) and its own state
// (cleanup/filter_state.h), updates that state and returns what happened;
// the pass loop (cleanup/filter_scan.h) does every read, write, stop and
// screen call on that result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cleanup/filter_facts.h"
#include "cleanup/filter_state.h"
#include "text/short_text.h"

namespace cleanup {

// What the keys of a line say it may hold: the groups of the pairs.
constexpr unsigned kMayHoldMailerPattern = 1;  // one that may stand anywhere
constexpr unsigned kMayHoldMarker = 2;         // the pass's count marker
constexpr unsigned kMayHoldImportMarker = 4;   // the import marker, in the export pass
constexpr unsigned kMayHoldAnything = 7;

// What becomes of the line in the new log: nothing, the line as it is
// (the export pass's kept line), or `redated` in its place.
enum class LineWrite { kNone, kAsIs, kRedated };

struct LineStep {
  FilterOutcome outcome = FilterOutcome::kGoOn;
  LineWrite write = LineWrite::kNone;
  bool separator = false;  // the line kept is a separator line
  std::string redated;     // with kRedated
  // A name for the tally (empty: none) and its count; without a count the
  // name only gets its slot.
  text::ShortText<24> name;
  std::optional<std::int32_t> count;
};

// What one line does to the pass (line end taken off, cut to 200): the
// dates, a change of month (the line's date taken, nothing else), the
// mailer test, the count lines, and in the export pass what the new log
// keeps of the old part: no mailer lines, count lines or the clean-up's
// own lines, no separator after a separator, and today's first line inside
// an entry redated with the date before today. kToday: the line is dated
// today, or follows one. `marks` tells what the line may hold
// (kMayHoldAnything when not known).
LineStep FilterLine(FilterState& state, const FilterFacts& facts, std::string_view line,
                    unsigned marks = kMayHoldAnything);

}  // namespace cleanup
