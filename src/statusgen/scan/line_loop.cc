#include "statusgen/scan/line_loop.h"

#include <cstdint>

#include "callerlog/line_marks.h"
#include "console/console_routines.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

constexpr int kCounterColumn = 28;

// One line read on its own, drawn and stepped.
LineOutcome ReadAndScanLine(RunContext& ctx, const ScanPass& pass) {
  CountLineRead(ctx);
  int error = ctx.CallerLogFile->ReadLine(ctx.WorkLine);
  // A failed read is passed over: its number matches no line shape.
  if (error != 0) ctx.WorkLine = text::Decimal(error);
  return ScanLine(ctx, ctx.Conferences, pass, ctx.WorkLine);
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
    if (ctx.Conferences.Used >= kMaxConferences ||
        !StepBufferedLines(ctx, *pass.keys, marks, outcome,
                           [&](std::string_view raw, unsigned groups, std::size_t passed) {
                             return StepMarkedLine(ctx, ctx.Conferences, pass, raw, groups, passed,
                                                   outcome);
                           })) {
      // The last line without a line end, a line longer than the buffer,
      // a failed read: read on its own.
      outcome = ReadAndScanLine(ctx, pass);
    }
    if (outcome == LineOutcome::kChangeOfMonth) return StopAtChangeOfMonth(ctx);
  }
  return ScanStop::kEnd;
}

// Formats into a local buffer, as it may run once per line.
void ShowLineCounter(RunContext& ctx) {
  console::WriteCountAt(Con(ctx), kCounterColumn, ctx.StatusRow, ctx.LineCounter);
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
