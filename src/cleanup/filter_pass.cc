/*
 * Takes the caller log through one pass: the head, the old lines, then an ending chosen by how the
 * scan stopped. A change of month drops the new log; today's first line or the end of the log
 * closes the pass with its summary. The export pass runs first and feeds the import walk along the
 * way, and when that walk is live the import pass takes its outcome instead of scanning again.
 * Only the import pass goes on to compare the new log with the old and rewrite it.
 */
#include "cleanup/filter_pass.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "callerlog/vocabulary.h"
#include "cleanup/already_clean.h"
#include "cleanup/cleanup_stops.h"
#include "cleanup/count_lines.h"
#include "cleanup/filter_scan.h"
#include "cleanup/import_walk.h"
#include "cleanup/line_counter.h"
#include "cleanup/mailer_lines.h"
#include "cleanup/rewrite.h"
#include "cleanup/summary_table.h"
#include "os/diagnostics.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

// The counter's final value, on the terminal too, before text covers it.
void ShowFinalLineCounter(CleanupContext& ctx) {
  ShowLineCounter(ctx);
  Con(ctx).Flush();
}

// No whole line left: the board's unended last line is none yet.
bool AtEndOfLines(CleanupContext& ctx) {
  return ctx.CallerLogFile->AtEnd() || ctx.CallerLogFile->AtUnendedPiece();
}

// Leaves the last line read in WorkLine, where FilterPass takes its date. In the export pass that
// is the first dated line, already copied to the new log, unless the whole lines ran out before
// one was found.
void CopyHead(CleanupContext& ctx) {
  if (!ctx.ExportPass) {
    // The head is in the new log already; only the first line is read.
    CountAndReadLine(ctx);
    return;
  }
  do {
    CountAndReadLine(ctx);
    if (ctx.LineCounter == 1) {
      StartImportWalk(ctx);
    } else {
      StepImportWalk(ctx, ctx.OneWalk, ctx.WorkLine, kMayHoldAnything);
    }
    WriteNewLogLine(ctx, ctx.WorkLine);
    if (ctx.FirstDate.empty() && callerlog::IsDateLine(ctx.WorkLine))
      ctx.FirstDate = callerlog::DateOf(ctx.WorkLine);
  } while (ctx.FirstDate.empty() && !AtEndOfLines(ctx));
}

void FinishAtEndOfLog(CleanupContext& ctx) {
  ShowFinalLineCounter(ctx);
  callerlog::SortTally(ctx.Summary);
  Con(ctx).GoTo(33, ctx.StatusRow);
  console::WriteColoured(ctx.Out, 13, "       Found end of log");
  if (ctx.ExportPass) Con(ctx).Pause(500);
  console::SetColour(ctx.Out, 11);
  if (ctx.ExportPass) WriteNewLogLine(ctx, callerlog::kSeparatorLine);
  WriteSummary(ctx);
  WriteNewLogLine(ctx,
                  ctx.ExportPass ? callerlog::kEndOfExportDataLine : callerlog::kEndOfOldLogLine);
}

void FinishAtToday(Scan& scan) {
  CleanupContext& ctx = scan.ctx;
  // Today's first line has already been read from the log, so it is held here while the summary is
  // written; the import pass puts it back ahead of the remaining lines.
  ctx.HeldLine = ctx.WorkLine;
  ShowFinalLineCounter(ctx);
  console::SetColour(ctx.Out, 12);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("       Found Date: " + ctx.LineDate);
  callerlog::SortTally(ctx.Summary);
  if (ctx.ExportPass) {
    Con(ctx).Pause(500);
    // Keeps two separators from standing in a row before the summary.
    if (!ctx.PrevLine.written_separator) WriteNewLogLine(ctx, callerlog::kSeparatorLine);
  }
  console::SetColour(ctx.Out, 13);
  WriteSummary(ctx);
  WriteNewLogLine(ctx, callerlog::kSeparatorLine);
  if (ctx.ExportPass) return;
  if (!ctx.HeldLine.empty()) WriteNewLogLine(ctx, ctx.HeldLine);
  console::SetColour(ctx.Out, 11);
  CopyRemainingLines(scan);
  ShowFinalLineCounter(ctx);
}

}  // namespace

void FilterPass(CleanupContext& ctx) {
  ctx.MonthChanged = false;
  ctx.LineCounter = 0;
  console::SetColour(ctx.Out, 14);

  // The one reading of the log has stepped the import pass's lines already.
  const bool taken = !ctx.ExportPass && ctx.OneWalk.live;
  if (!taken) {
    CopyHead(ctx);
    ShowLineCounter(ctx);
    // A date alone is not enough: a log whose first dated line is also its last whole line stops
    // here too.
    if (AtEndOfLines(ctx)) {
      ctx.ErrorMessage = "Error in " + ctx.LogPath + ", starting date not found";
      ctx.Problem = "the caller log " + os::QuotedHostPath(ctx.sys, ctx.LogPath) +
                    " has no dated line (MM-DD-YY at its start) before its last line";
      FatalCleanupStop(ctx);
    }

    ctx.LineDate = callerlog::DateOf(ctx.WorkLine);
    // The log starts with today, so there is nothing old to clean. After an export pass OnlyToday
    // tells the caller to skip the import pass, as MonthChanged does further down.
    if (ctx.LineDate == ctx.TodayDate) {
      DiscardTempLog(ctx);
      if (ctx.ExportPass) ctx.OnlyToday = true;
      return;
    }
    ctx.PrevTime = callerlog::TimeFieldOf(ctx.WorkLine);
    BeginLineLoop(ctx);
    // The first date is known only once the head is read, so the walk gets it here, before the
    // scan.
    if (ctx.ExportPass) ctx.OneWalk.facts.log_date = ctx.FirstDate;
  }

  Scan scan(ctx);
  const FilterOutcome outcome = taken ? TakeImportWalk(ctx) : ScanPassLines(scan);
  // Must come before the branches below, since a change of month returns early.
  if (ctx.ExportPass) EndImportWalk(ctx, outcome);

  if (outcome == FilterOutcome::kMonthChanged) {
    ctx.MonthChanged = true;
    ShowFinalLineCounter(ctx);
    Con(ctx).GoTo(33, ctx.StatusRow);
    console::WriteColoured(ctx.Out, 14, "Whew! ");
    Con(ctx).ClearToEndOfLine();
    ctx.CallerLogFile.reset();
    DiscardTempLog(ctx);
    Con(ctx).Pause(500);
    return;
  }
  if (outcome == FilterOutcome::kToday) {
    FinishAtToday(scan);
  } else {
    FinishAtEndOfLog(ctx);
  }
  if (ctx.ExportPass) return;
  // A dry run measures the new log all the same.
  ctx.LogAlreadyClean = NewLogIsTheLog(ctx);
  if (ctx.LogAlreadyClean && !ctx.DryRun) {
    LeaveCleanLog(ctx);
  } else {
    RewriteLog(ctx);
  }
}

}  // namespace cleanup
