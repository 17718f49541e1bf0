#include "statusgen/scan/scan_step.h"

#include <cstdint>
#include <optional>

#include "statusgen/scan/long_names.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// The keys of the texts each pass looks for anywhere in a line, in the
// groups of kMayHoldMarker, kMayHoldOtherMarker and kMayHoldRunText, and
// that of every date line in a group of its own: a line without any of
// them does nothing in the pass but add to the line counter.
static_assert(kMayHoldMarker == 1 << 0 && kMayHoldOtherMarker == 1 << 1 &&
              kMayHoldRunText == 1 << 2 && kMayHoldAnything == 7);
constexpr callerlog::PairMarks PairsOf(bool import) {
  callerlog::PairMarks pairs;
  auto add = [&pairs](const callerlog::TextKey& key, int group) {
    pairs.Add(callerlog::PairOf(key.text, key.first, key.second), group);
  };
  add(import ? callerlog::kImportMarkerKey : callerlog::kExportMarkerKey, 0);
  if (!import) add(callerlog::kImportMarkerKey, 1);
  add(import ? callerlog::kImportRunKey : callerlog::kExportRunKey, 2);
  add(callerlog::kDateKey, 3);
  return pairs;
}
constexpr callerlog::PairMarks kExportPairs = PairsOf(false);
constexpr callerlog::PairMarks kImportPairs = PairsOf(true);

// A count line's count into its conference's slot. No slot is free only
// past kMaxConferences, where the pass loop has stopped taking lines.
void AddCount(ScanState& state, PassTally& table, const ScanPass& pass, const CountParts& parts,
              bool import_line_in_export_pass) {
  const int slot = callerlog::FindOrAddToTally(table, parts.conference);
  // The Export pass only reserves the slot, so both bulletins list the conference.
  if (slot == 0 || import_line_in_export_pass) return;
  const std::int32_t count = CountOf(parts.count);
  if (!callerlog::AddToTally(table, slot, kPeriodCount, count)) ThrowSumOverflow();
  if (callerlog::SameDate(state.LastDate, pass.today)) {
    if (!callerlog::AddToTally(table, slot, kTodayCount, count)) ThrowSumOverflow();
    if (pass.import) state.LastImportDate = state.LastDate;
  }
}

const CountParts& ImportCountOf(LineFacts& facts, std::string_view line) {
  if (!facts.import_count) facts.import_count = ParseCount(line, callerlog::kImportMarker);
  return *facts.import_count;
}

// The count line test; in the Export pass a line that is no export count
// line is tried once more as an import count line. A name too long to
// count whole is noted on the pass's own marker only: the Import pass
// notes the import lines.
void CountLine(ScanState& state, PassTally& table, const ScanPass& pass, std::string_view line,
               unsigned may_hold, LineFacts& facts) {
  if ((may_hold & kMayHoldMarker) != 0) {
    const CountParts parts =
        pass.import && pass.own_marker ? ImportCountOf(facts, line) : ParseCount(line, pass.marker);
    if (!parts.long_name.empty()) {
      NoteLongName(state.LongCountNames, state.LineCounter, parts.long_name);
    }
    if (!parts.conference.empty()) {
      AddCount(state, table, pass, parts, false);
      return;
    }
  }
  if (pass.import || (may_hold & kMayHoldOtherMarker) == 0) return;
  const CountParts& other = ImportCountOf(facts, line);
  if (!other.conference.empty()) AddCount(state, table, pass, other, true);
}

}  // namespace

void BeginLineLoop(ScanState& state, std::string_view line, std::string_view today) {
  // In the Import pass this is the log's first line, which after a rollover
  // is the line of "*": the period then starts at FirstDate.
  const callerlog::DateKind kind = callerlog::DateKindOf(line, state.FirstDate, today);
  const bool dated =
      kind == callerlog::DateKind::kSameMonth || kind == callerlog::DateKind::kChangeOfMonth;
  state.LastDate = dated ? callerlog::DateOf(line) : state.FirstDate.view();
  state.FirstMonth = callerlog::MonthOf(state.FirstDate);
}

ScanPass AsPass(ScanPass run, bool import, std::string_view marker) {
  run.import = import;
  run.run_text = import ? callerlog::kImportRunText : callerlog::kExportRunText;
  run.marker = marker;
  run.own_marker = marker == (import ? callerlog::kImportMarker : callerlog::kExportMarker);
  run.keys = import ? &kImportPairs : &kExportPairs;
  return run;
}

ScanPass PassFor(bool import, std::string_view marker, std::string_view today) {
  ScanPass run;
  run.today = today;
  return AsPass(run, import, marker);
}

bool StepMarkedLine(ScanState& state, PassTally& table, const ScanPass& pass, std::string_view raw,
                    unsigned groups, std::size_t passed, LineOutcome& outcome) {
  state.LineCounter += static_cast<std::int32_t>(passed + 1);
  const unsigned may_hold = pass.own_marker ? groups : kMayHoldAnything;
  outcome = ScanLine(state, table, pass, callerlog::AsRead(raw, kWorkLineBytes).line, may_hold);
  return outcome == LineOutcome::kNextLine && table.Used < kMaxConferences;
}

LineOutcome ScanLine(ScanState& state, PassTally& table, const ScanPass& pass,
                     std::string_view line, unsigned may_hold) {
  LineFacts facts = FactsOf(state, pass, line);
  return ScanLine(state, table, pass, line, may_hold, facts);
}

LineOutcome ScanLine(ScanState& state, PassTally& table, const ScanPass& pass,
                     std::string_view line, unsigned may_hold, LineFacts& facts) {
  const callerlog::DateKind kind = facts.date_kind;
  // A stray line of an earlier month moves no date: it is an ordinary line.
  const bool dated =
      kind == callerlog::DateKind::kSameMonth || kind == callerlog::DateKind::kChangeOfMonth;
  const bool run = dated && (may_hold & kMayHoldRunText) != 0 &&
                   line.find(pass.run_text) != std::string_view::npos;
  if (dated && (!pass.import || run)) state.LastDate = callerlog::DateOf(line);
  if (kind == callerlog::DateKind::kChangeOfMonth) return LineOutcome::kChangeOfMonth;
  if (run && callerlog::SameDate(callerlog::DateOf(line), pass.today))
    state.LastRunTime = RunTimeOf(line);
  CountLine(state, table, pass, line, may_hold, facts);
  return LineOutcome::kNextLine;
}

text::ShortText<12> RunTimeOf(std::string_view line) {
  text::ShortText<12> time = callerlog::TimeOf(line);
  if (time.size() != 5) return time;
  int hour = text::ParseInt32(text::Columns(time, 1, 2)).value_or(0);
  time.Append(hour <= 11 ? "a" : "p");
  if (hour > 12) {
    std::string hours = text::Decimal(hour - 12);
    if (hours.size() == 1) hours = "0" + hours;
    time = hours + std::string(text::Columns(time, 3, 12));
  }
  return time;
}

CountParts ParseCount(std::string_view line, std::string_view marker) {
  CountParts parts;
  if (line.empty() || marker.empty()) return parts;
  // Most count lines hold the marker right after their first word. It is
  // the first there when it begins with a blank and then a byte that the
  // word does not begin with (so it cannot begin earlier); else it is
  // looked for.
  const std::size_t word = line.find_first_not_of(' ');
  // The word is short (a count): its end is looked for byte by byte,
  // quicker than a call.
  std::size_t word_end = word;
  while (word_end < line.size() && line[word_end] != ' ') ++word_end;
  if (word_end >= line.size()) word_end = std::string_view::npos;
  const bool right_after_word = word_end != std::string_view::npos && marker.size() >= 2 &&
                                marker[0] == ' ' && marker[1] != ' ' && line[word] != marker[1] &&
                                line.substr(word_end, marker.size()) == marker;
  std::size_t from = 0;
  for (;;) {
    std::size_t p =
        from == 0 && right_after_word ? word_end : callerlog::FindMarker(line, marker, from);
    if (p == std::string_view::npos) return parts;
    parts.conference = callerlog::CountNameAfter(line, p, marker);
    // The count word, the line's first, stands in front of the marker.
    if (word <= p) {
      parts.long_name = callerlog::LongCountNameAfter(line, p, marker);
      const std::size_t end = word_end > p + 1 ? p + 1 : word_end;
      parts.count = line.substr(word, end - word);
      return parts;
    }
    from = p + 1;
  }
}

// Read here rather than by ParseInt32: eight bytes hold no number beyond
// 32 bits, and the count of every count line is read.
std::int32_t CountOf(std::string_view word) {
  const std::string_view text = word.substr(0, kCountWordBytes);
  std::size_t at = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    at = 1;
  }
  if (at == text.size()) return 0;
  std::int32_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace statusgen
