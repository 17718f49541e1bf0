#include "cleanup/summary_table.h"

#include <string>

#include "cleanup/cleanup_stops.h"
#include "cleanup/line_counter.h"
#include "cleanup/rewrite.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "text/text_helpers.h"

namespace cleanup {

void AddToSummary(CleanupContext& ctx, SummaryTally& summary, std::string_view name,
                  std::optional<std::int32_t> count) {
  const int slot = callerlog::FindOrAddToTally(summary, name);
  if (slot == 0) {
    // The table holds no more; cleaning a part of the log would lose counts.
    ctx.ErrorMessage = "More than 1500 conferences in " + ctx.LogPath;
    ctx.Problem = "more than 1500 conferences in the caller log " +
                  os::QuotedHostPath(ctx.sys, ctx.LogPath) + "; the log was not cleaned";
    ShowLineCounter(ctx);
    FatalCleanupStop(ctx);
  }
  if (count) {
    if (!callerlog::AddToTally(summary, slot, 0, *count)) {
      throw os::ArithmeticOverflow("count of " + std::string(name));
    }
  }
}

void WriteSummary(CleanupContext& ctx) {
  std::string dated = (ctx.PrevDate.empty() ? ctx.FirstDate : ctx.PrevDate) + " ";
  dated += ctx.PrevTime.view();
  const SummaryTally& summary = ctx.Summary;
  // Dated FIDO run lines with the clean-up's mark, read as one run.
  auto run_line = [&dated](const char* text) {
    return dated + " " + text + " " + std::string(callerlog::kCleanupMark);
  };
  WriteNewLogLine(ctx,
                  run_line(ctx.ExportPass ? callerlog::kExportRunText : callerlog::kImportRunText));
  std::string indent = text::Blanks(ctx.ExportPass ? 9 : 6);
  for (int slot = 1; slot <= summary.Used; ++slot) {
    Con(ctx).GoTo(33, ctx.StatusRow);
    Con(ctx).Write(text::Decimal(slot));
    std::string line = indent + text::Decimal(summary.Counts[slot][0]);
    line += ctx.CountMarker.view();
    line += summary.Names[slot].view();
    WriteNewLogLine(ctx, line + ".");
  }
  WriteNewLogLine(ctx,
                  run_line(ctx.ExportPass ? callerlog::kExportEndText : callerlog::kImportEndText));
}

}  // namespace cleanup
