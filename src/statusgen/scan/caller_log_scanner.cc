#include "statusgen/scan/caller_log_scanner.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "callerlog/line_marks.h"
#include "os/diagnostics.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/import_beside.h"
#include "statusgen/scan/one_walk.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

constexpr int kCounterColumn = 28;
constexpr std::size_t kWorkLine = kWorkLineBytes;
// The lines before the first dated one kept for the Import pass's rule
// beside the Export pass; a log with more is read by the Import pass.
constexpr std::size_t kMostHeadLines = 4096;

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

// The count line test; in the Export pass a line that is no export count
// line is tried once more as an import count line. A name too long to
// count whole is noted on the pass's own marker only: the Import pass
// notes the import lines.
void CountLine(ScanState& state, PassTally& table, const ScanPass& pass, std::string_view line,
               unsigned may_hold) {
  if ((may_hold & kMayHoldMarker) != 0) {
    const CountParts parts = ParseCount(line, pass.marker);
    if (!parts.long_name.empty()) {
      NoteLongName(state.LongCountNames, state.LineCounter, parts.long_name);
    }
    if (!parts.conference.empty()) {
      AddCount(state, table, pass, parts, false);
      return;
    }
  }
  if (pass.import || (may_hold & kMayHoldOtherMarker) == 0) return;
  const CountParts other = ParseCount(line, callerlog::kImportMarker);
  if (!other.conference.empty()) AddCount(state, table, pass, other, true);
}

// One line read on its own, drawn and stepped.
LineOutcome ReadAndScanLine(RunContext& ctx, const ScanPass& pass) {
  CountLineRead(ctx);
  int error = ctx.CallerLogFile->ReadLine(ctx.WorkLine);
  // A failed read is passed over: its number matches no line shape.
  if (error != 0) ctx.WorkLine = text::Decimal(error);
  return ScanLine(ctx, ctx.Conferences, pass, ctx.WorkLine);
}

// The complete lines the reader holds, each that may do more than add to
// the line counter stepped as if read on its own (at most its first 200
// bytes), as the keys of the pass's texts and of the date line tell. The
// counter is drawn once for them all: the screen ends the same. False when
// the reader holds no complete line.
bool ScanBufferedLines(RunContext& ctx, const ScanPass& pass, callerlog::LineMarks& marks,
                       LineOutcome& outcome) {
  outcome = LineOutcome::kNextLine;
  std::size_t passed_after = 0;
  bool walked = callerlog::WalkBufferedLines(
      *ctx.CallerLogFile, *pass.keys, marks, true, passed_after,
      [&](std::string_view raw, unsigned groups, std::size_t passed) {
        const bool go_on = StepMarkedLine(ctx, ctx.Conferences, pass, raw, groups, passed, outcome);
        // The line is gone from the reader's
        // buffer once the walk stops.
        if (outcome == LineOutcome::kChangeOfMonth) {
          ctx.WorkLine = callerlog::AsRead(raw, kWorkLine).line;
        }
        return go_on;
      });
  if (!walked) return false;
  ctx.LineCounter += static_cast<std::int32_t>(passed_after);
  if (outcome == LineOutcome::kNextLine) ShowLineCounter(ctx);
  return true;
}

}  // namespace

void CountLineRead(RunContext& ctx) {
  ++ctx.LineCounter;
  ShowLineCounter(ctx);
}

bool LoopEnds(RunContext& ctx) {
  return ctx.CallerLogFile->AtEnd() || ctx.Conferences.Used >= kMaxConferences;
}

ScanStop StopAtChangeOfMonth(RunContext& ctx) {
  ctx.LastDate = callerlog::DateOf(ctx.WorkLine);
  ShowLineCounter(ctx);
  return ScanStop::kChangeOfMonth;
}

ScanStop LineLoop(RunContext& ctx, const ScanPass& pass, bool first) {
  callerlog::LineMarks marks;
  while (first || !LoopEnds(ctx)) {
    first = false;
    LineOutcome outcome = LineOutcome::kNextLine;
    if (ctx.Conferences.Used >= kMaxConferences || !ScanBufferedLines(ctx, pass, marks, outcome)) {
      // The last line without a line end, a line longer than the buffer,
      // a failed read: read on its own.
      outcome = ReadAndScanLine(ctx, pass);
    }
    if (outcome == LineOutcome::kChangeOfMonth) return StopAtChangeOfMonth(ctx);
  }
  return ScanStop::kEnd;
}

// After a rollover the new log may hold nothing of the new month but its
// first line, the last of the log (a caller who logged off at midnight):
// the pass then has nothing to count, which is no fault.
ScanStop ScanFromTop(RunContext& ctx, bool rolled_over) {
  console::SetColour(ctx.Out, 14);
  ctx.LineCounter = 0;
  os::TextReader* log = ctx.CallerLogFile.get();
  // The Import pass's rule goes beside a first Export pass.
  const bool beside = ctx.Beside.wanted && ctx.CurrentPass == "Export" && !rolled_over;
  ctx.Beside.live = false;
  std::vector<std::string> head;
  do {
    CountLineRead(ctx);
    log->ReadLineOrFail(ctx.WorkLine);
    if (beside && head.size() <= kMostHeadLines) head.push_back(ctx.WorkLine.str());
    if (ctx.FirstDate.empty() && callerlog::IsDateLine(ctx.WorkLine))
      ctx.FirstDate = callerlog::DateOf(ctx.WorkLine);
  } while (ctx.FirstDate.empty() && !log->AtEnd());
  if (log->AtEnd() && !(rolled_over && !ctx.FirstDate.empty())) {
    ctx.ErrorMessage = "Error in " + ctx.CallerLogPath + ", starting date not found";
    ctx.Problem = "the caller log " + os::QuotedHostPath(ctx.sys, ctx.CallerLogPath) +
                  " has no dated line (MM-DD-YY at its start)";
    FatalStop(ctx);
  }
  BeginLineLoop(ctx, ctx.WorkLine, ctx.TodayDate);
  const ScanPass pass = PassOf(ctx);
  if (beside && pass.own_marker && head.size() <= kMostHeadLines) {
    StartImportBeside(ctx.Beside, ctx, head, pass);
  }
  if (log->AtEnd()) return ScanStop::kEnd;
  if (ctx.Beside.live) return ScanBothRules(ctx, pass);
  return LineLoop(ctx, pass, true);
}

ScanStop ScanOn(RunContext& ctx) { return LineLoop(ctx, PassOf(ctx), false); }

// Formats into a local buffer, as it may run once per line.
void ShowLineCounter(RunContext& ctx) {
  char digits[12];
  auto result = std::to_chars(digits, digits + sizeof digits, ctx.LineCounter);
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  Con(ctx).Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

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

ScanPass PassOf(const RunContext& ctx) {
  return PassFor(ctx.CurrentPass == "Import", ctx.CountMarker, ctx.TodayDate);
}

bool StepMarkedLine(ScanState& state, PassTally& table, const ScanPass& pass, std::string_view raw,
                    unsigned groups, std::size_t passed, LineOutcome& outcome) {
  state.LineCounter += static_cast<std::int32_t>(passed + 1);
  const unsigned may_hold = pass.own_marker ? groups : kMayHoldAnything;
  outcome = ScanLine(state, table, pass, callerlog::AsRead(raw, kWorkLine).line, may_hold);
  return outcome == LineOutcome::kNextLine && table.Used < kMaxConferences;
}

LineOutcome ScanLine(ScanState& state, PassTally& table, const ScanPass& pass,
                     std::string_view line, unsigned may_hold) {
  const callerlog::DateKind kind = callerlog::DateKindOf(line, state.FirstDate, pass.today);
  // A stray line of an earlier month moves no date: it is an ordinary line.
  const bool dated =
      kind == callerlog::DateKind::kSameMonth || kind == callerlog::DateKind::kChangeOfMonth;
  const bool run = dated && (may_hold & kMayHoldRunText) != 0 &&
                   line.find(pass.run_text) != std::string_view::npos;
  if (dated && (!pass.import || run)) state.LastDate = callerlog::DateOf(line);
  if (kind == callerlog::DateKind::kChangeOfMonth) return LineOutcome::kChangeOfMonth;
  if (run && callerlog::SameDate(callerlog::DateOf(line), pass.today))
    state.LastRunTime = RunTimeOf(line);
  CountLine(state, table, pass, line, may_hold);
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

void TakeRunTime(RunContext& ctx) { ctx.LastRunTime = RunTimeOf(ctx.WorkLine); }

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

void EndScan(RunContext& ctx) {
  // The final count reaches the terminal before "Whew! " covers it.
  ShowLineCounter(ctx);
  Con(ctx).Flush();
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  Con(ctx).Write("Whew! ");
  ctx.CallerLogFile.reset();
  Con(ctx).Pause(500);
}

}  // namespace statusgen
