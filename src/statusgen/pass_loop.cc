#include "statusgen/pass_loop.h"

#include <cstdint>

#include "callerlog/vocabulary.h"
#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "statusgen/error_log.h"
#include "statusgen/rollover/archiving.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// Archiving needs room for the new log beside the old one and the archive.
constexpr std::uint64_t kRollOverSpace = 1'000'000;

// WorkLine holds the new month's first line. The new month's date is the
// log's from here on, whether or not the log is rolled over. True when the
// log was rolled over and the pass must start again on the new, shortened
// log; else the scan goes on after the line, which counts nothing.
bool ChangeOfMonth(RunContext& ctx) {
  ctx.FirstDate = callerlog::DateOf(ctx.WorkLine);
  ctx.LastDate = ctx.FirstDate;
  ctx.FirstMonth = callerlog::MonthOf(ctx.WorkLine);
  std::uint64_t free =
      os::DriveFreeSpace(*ctx.sys.fs, *ctx.sys.env, ctx.CallerLogDrive).value_or(0);
  if (free >= kRollOverSpace) return RollOver(ctx);
  ctx.ErrorMessage = "Drive space of " + text::Decimal(ctx.CallerLogDrive) + " = " +
                     GroupThousands(text::Decimal(static_cast<std::int64_t>(free))) +
                     ", log not archived";
  ctx.Problem = "the month was not archived: only " +
                GroupThousands(text::Decimal(static_cast<std::int64_t>(free))) +
                " bytes are free on the caller log's drive (more than 999,999 are needed) at " +
                os::QuotedHostPath(ctx.sys, ctx.CallerLogPath);
  AppendErrorRecordOnce(ctx);
  return false;
}

// The pass starts again on the new log, which holds the new month only.
void StartAgain(RunContext& ctx, const LongNames& noted_before) {
  // The old month's lines are archived, and were told of by earlier runs.
  ctx.LongCountNames = noted_before;
  ctx.RolledOver = true;
  // The tallies start afresh; the Import pass keeps the Export pass's names.
  if (ctx.CurrentPass != "Import") callerlog::ClearTally(ctx.Conferences);
  callerlog::ZeroTallyCounts(ctx.Conferences);
  ctx.FirstDate.Clear();
  ctx.LastDate.Clear();
  ctx.FirstMonth.Clear();
}

}  // namespace

void ScanCallerLog(RunContext& ctx) {
  const LongNames noted_before = ctx.LongCountNames;
  ScanStop stop = ScanFromTop(ctx, ctx.RolledOver);
  while (stop == ScanStop::kChangeOfMonth) {
    if (ChangeOfMonth(ctx)) {
      StartAgain(ctx, noted_before);
      stop = ScanFromTop(ctx, true);
    } else {
      stop = ScanOn(ctx);
    }
  }
  EndScan(ctx);
}

}  // namespace statusgen
