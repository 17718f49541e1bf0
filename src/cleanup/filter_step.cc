#include "cleanup/filter_step.h"

#include "callerlog/vocabulary.h"
#include "cleanup/count_lines.h"
#include "cleanup/mailer_lines.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

// What a line counts in the running pass: the count of the pass's marker
// and, in the export pass, the name of an import count line, which gets
// its slot there without a count (not on the clean-up's own lines, nor on
// a line the export marker counts).
struct LineCounts {
  CountLine count;
  text::ShortText<24> slot_only;
  bool IsCountLine() const { return !count.Name.empty() || !slot_only.empty(); }
};
LineCounts CountsOf(const FilterFacts& facts, std::string_view line, unsigned marks) {
  LineCounts counts;
  if ((marks & kMayHoldMarker) != 0) counts.count = ReadCountLine(line, facts.marker);
  if (facts.export_pass && counts.count.Name.empty() && (marks & kMayHoldImportMarker) != 0 &&
      !callerlog::IsCleanupLine(line)) {
    counts.slot_only = ReadCountName(line, callerlog::kImportMarker);
  }
  return counts;
}

// The export pass's handling of a line that is no mailer line; `keep` is
// false for a count line.
void SieveOldLine(FilterState& state, LineStep& step, std::string_view line, bool keep) {
  if (callerlog::IsCleanupOwnLine(line)) keep = false;
  const bool separator = callerlog::IsSeparatorLine(line);
  if (state.PrevLine.separator && separator) keep = false;
  if (keep && !state.DatedToday) {
    step.write = LineWrite::kAsIs;
    step.separator = separator;
  }
  if (state.DatedToday && !state.PrevLine.separator) {
    // Today's first line inside an entry goes with the entry, dated before today.
    step.write = LineWrite::kRedated;
    step.redated = state.PrevDate + text::Columns(line, 9, 200);
    state.PrevLine = {};
    return;
  }
  state.PrevLine = {separator, separator && line == callerlog::kSeparatorLine};
}

}  // namespace

LineStep FilterLine(FilterState& state, const FilterFacts& facts, std::string_view line,
                    unsigned marks) {
  LineStep step;
  const callerlog::DateKind kind = callerlog::DateKindOf(line, facts.log_date, facts.today);
  // A stray line of an earlier month moves no date: it is an ordinary line.
  if (kind == callerlog::DateKind::kSameMonth || kind == callerlog::DateKind::kChangeOfMonth) {
    const std::string_view date = callerlog::DateOf(line);
    const bool today = callerlog::SameDate(date, facts.today);
    const bool other_month = kind == callerlog::DateKind::kChangeOfMonth;
    if (!today) {
      state.PrevDate = date;
      state.PrevTime = callerlog::TimeFieldOf(line);
    } else {
      state.PrevDate = state.LineDate;
      state.DatedToday = true;
    }
    state.LineDate = date;
    if (other_month) {
      step.outcome = FilterOutcome::kMonthChanged;
      return step;
    }
  }
  if (state.DatedToday) step.outcome = FilterOutcome::kToday;
  // A count line first: it is never the mailer's, whatever its name holds.
  const LineCounts counts = CountsOf(facts, line, marks);
  const bool count_line = counts.IsCountLine();
  if (facts.export_pass && !count_line &&
      (IsMailerLineByColumns(line) ||
       ((marks & kMayHoldMailerPattern) != 0 && HoldsMailerPatternAnywhere(line)))) {
    return step;
  }
  if (!counts.count.Name.empty()) {
    step.name = counts.count.Name;
    step.count = counts.count.Count;
  } else if (!counts.slot_only.empty()) {
    step.name = counts.slot_only;
  }
  if (facts.export_pass) SieveOldLine(state, step, line, !count_line);
  return step;
}

}  // namespace cleanup
