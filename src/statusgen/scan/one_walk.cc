#include "statusgen/scan/one_walk.h"

#include "callerlog/line_marks.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/import_beside.h"
#include "statusgen/scan/line_loop.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// The keys of both passes' texts: the Export pass's in the groups it marks
// them by (statusgen/scan/scan_step.cc), the import run text's in
// a group of its own.
constexpr unsigned kExportGroups = 0b01111;  // export and import marker, export run, date
constexpr unsigned kImportGroups = 0b11010;  // import marker, date, import run
constexpr callerlog::PairMarks BothPairs() {
  callerlog::PairMarks pairs;
  auto add = [&pairs](const callerlog::TextKey& key, int group) {
    pairs.Add(callerlog::PairOf(key.text, key.first, key.second), group);
  };
  add(callerlog::kExportMarkerKey, 0);
  add(callerlog::kImportMarkerKey, 1);
  add(callerlog::kExportRunKey, 2);
  add(callerlog::kDateKey, 3);
  add(callerlog::kImportRunKey, 4);
  return pairs;
}
constexpr callerlog::PairMarks kBothPairs = BothPairs();

// What the marks say a line may hold in the Import pass: its own marker
// (the import marker's group) and its run text.
constexpr unsigned ImportMayHold(unsigned groups) {
  return ((groups >> 1) & 1U) * kMayHoldMarker | ((groups >> 4) & 1U) * kMayHoldRunText;
}

// Both rules' step for a marked line, on the line's facts found once; as
// StepMarkedLine for the Export pass. False when the walk stops: the
// Export pass's, or the rule's end.
bool StepBoth(RunContext& ctx, const ScanPass& pass, const ScanPass& import_pass,
              std::string_view raw, unsigned groups, std::size_t passed, LineOutcome& outcome) {
  ctx.LineCounter += static_cast<std::int32_t>(passed + 1);
  const std::string_view line = callerlog::AsRead(raw, kWorkLineBytes).line;
  LineFacts facts = FactsOf(ctx, pass, line);
  if ((groups & kImportGroups) != 0) {
    StepImportBeside(ctx.Beside, import_pass, line, ImportMayHold(groups), ctx.LineCounter, facts);
  }
  outcome = LineOutcome::kNextLine;
  if ((groups & kExportGroups) != 0) {
    outcome = ScanLine(ctx, ctx.Conferences, pass, line, groups & kMayHoldAnything, facts);
  }
  return outcome == LineOutcome::kNextLine && ctx.Conferences.Used < kMaxConferences &&
         ctx.Beside.live;
}

// A line read on its own. A failed read ends the rule: the Import pass
// reads the line again.
LineOutcome ReadAndStepBoth(RunContext& ctx, const ScanPass& pass, const ScanPass& import_pass) {
  CountLineRead(ctx);
  const int error = ctx.CallerLogFile->ReadLine(ctx.WorkLine);
  if (error != 0) ctx.WorkLine = text::Decimal(error);
  LineFacts facts = FactsOf(ctx, pass, ctx.WorkLine);
  if (error != 0) {
    ctx.Beside.live = false;
  } else {
    StepImportBeside(ctx.Beside, import_pass, ctx.WorkLine, kMayHoldAnything, ctx.LineCounter,
                     facts);
  }
  return ScanLine(ctx, ctx.Conferences, pass, ctx.WorkLine, kMayHoldAnything, facts);
}

}  // namespace

ScanStop ScanBothRules(RunContext& ctx, const ScanPass& pass) {
  const ScanPass import_pass = AsPass(pass, true, callerlog::kImportMarker);
  callerlog::LineMarks marks;
  bool first = true;
  while (first || !LoopEnds(ctx)) {
    first = false;
    if (!ctx.Beside.live) return LineLoop(ctx, pass, true);
    LineOutcome outcome = LineOutcome::kNextLine;
    if (ctx.Conferences.Used >= kMaxConferences ||
        !StepBufferedLines(ctx, kBothPairs, marks, outcome,
                           [&](std::string_view raw, unsigned groups, std::size_t passed) {
                             return StepBoth(ctx, pass, import_pass, raw, groups, passed, outcome);
                           })) {
      outcome = ReadAndStepBoth(ctx, pass, import_pass);
    }
    if (outcome == LineOutcome::kChangeOfMonth) {
      ctx.Beside.live = false;
      return StopAtChangeOfMonth(ctx);
    }
  }
  // The Export pass stops at a full table; the Import pass would read on.
  if (ctx.Conferences.Used >= kMaxConferences) ctx.Beside.live = false;
  ctx.Beside.state.LineCounter = ctx.LineCounter;
  return ScanStop::kEnd;
}

}  // namespace statusgen
