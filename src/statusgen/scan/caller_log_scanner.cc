#include "statusgen/scan/caller_log_scanner.h"

#include <cstddef>
#include <string>
#include <vector>

#include "callerlog/vocabulary.h"
#include "os/diagnostics.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/import_beside.h"
#include "statusgen/scan/one_walk.h"

namespace statusgen {

namespace {

// The lines before the first dated one kept for the Import pass's rule
// beside the Export pass; a log with more is read by the Import pass.
constexpr std::size_t kMostHeadLines = 4096;

}  // namespace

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

ScanPass PassOf(const RunContext& ctx) {
  return PassFor(ctx.CurrentPass == "Import", ctx.CountMarker, ctx.TodayDate);
}

void TakeRunTime(RunContext& ctx) { ctx.LastRunTime = RunTimeOf(ctx.WorkLine); }

}  // namespace statusgen
