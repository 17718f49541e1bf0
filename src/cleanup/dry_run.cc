/*
 * Works out what a clean-up would change by comparing the log with the finished temporary file,
 * then shows the figures. FinishDryRun has to run first: it fills DryRunResult, which
 * ShowDryRunFigures only reads, and deletes the temporary file.
 */
#include "cleanup/dry_run.h"

#include <string>

#include "callerlog/vocabulary.h"
#include "cleanup/count_lines.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

bool IsCountLine(std::string_view line) {
  return !ReadCountLine(line, callerlog::kExportMarker).Name.empty() ||
         !ReadCountLine(line, callerlog::kImportMarker).Name.empty();
}

// Plain decimals, as the size report writes them.
std::string Grouped(std::int64_t number) { return text::Decimal(number); }

}  // namespace

// Walks both logs once, relying on the kept lines standing in the new log in their old order.
// next_new is the next kept line not yet met, so an old line that differs from it was taken out.
// For old lines a, a count line, b and new lines a, b, the count line is folded and b still
// matches. Every old line is kept, folded or dropped, so OldLines less the other two is the number
// kept.
DryRunFigures CompareOldAndNewLog(CleanupContext& ctx, os::TextReader& old_log,
                                  os::TextReader& new_log) {
  DryRunFigures figures;
  // The new log's cleaned part ends where the clean-up's own lines begin:
  // the first line of its export block ends in "(Drimblet)", and the first
  // pass keeps no old line that does.
  text::ShortText<200> next_new;
  bool in_cleaned_part = !new_log.AtEnd();
  auto advance_new = [&] {
    if (new_log.AtEnd()) {
      in_cleaned_part = false;
      return;
    }
    new_log.ReadLineOrFail(next_new);
    if (callerlog::IsCleanupLine(next_new)) in_cleaned_part = false;
  };
  advance_new();

  text::ShortText<200> line;
  while (!old_log.AtEnd()) {
    old_log.ReadLineOrFail(line);
    // Leaves before the line is counted, so today's first line is not part of the old lines.
    if (callerlog::IsDateLine(line) && callerlog::DateOf(line) == ctx.TodayDate.view()) break;
    ++figures.OldLines;
    // The flag matters once the cleaned part is over: next_new then holds a frame line or a stale
    // one, which must not match.
    if (in_cleaned_part && line == next_new) {
      advance_new();
    } else if (IsCountLine(line)) {
      ++figures.FoldedCounts;
    } else {
      ++figures.DroppedLines;
    }
  }

  // The summary blocks: the count lines between the first and the last of
  // the clean-up's own frame lines.
  std::int64_t counts_since_frame = 0;
  // The first frame line may already have been read by advance_new, and the loop below would not
  // see it again.
  bool in_blocks = callerlog::IsCleanupLine(next_new);
  while (!new_log.AtEnd()) {
    new_log.ReadLineOrFail(next_new);
    if (callerlog::IsCleanupLine(next_new)) {
      in_blocks = true;
      // Counts are added only when another frame line follows. With two counts between frames and
      // three after the last, the result is 2, so today's own count lines stay out.
      figures.SummaryLines += counts_since_frame;
      counts_since_frame = 0;
    } else if (in_blocks && IsCountLine(next_new)) {
      ++counts_since_frame;
    }
  }
  return figures;
}

void FinishDryRun(CleanupContext& ctx) {
  // Closed before the size is taken and the file is read back, so that all written lines are in
  // it.
  ctx.TempLogFile->Close();
  ctx.TempLogFile.reset();
  ctx.CallerLogFile.reset();
  ctx.EndLines = ctx.TempLines;
  ctx.EndSizeText = text::Decimal(
      static_cast<std::int64_t>(os::FileSizeOf(ctx.sys, TempLogPath(ctx)).value_or(0)));
  {
    std::unique_ptr<os::TextReader> old_log = os::OpenTextForReadingOrFail(ctx.sys, ctx.LogPath);
    std::unique_ptr<os::TextReader> new_log =
        os::OpenTextForReadingOrFail(ctx.sys, TempLogPath(ctx));
    // Both readers end with this block, before the temporary file is removed.
    ctx.DryRunResult = CompareOldAndNewLog(ctx, *old_log, *new_log);
  }
  // Removed here, since DiscardTempLog does nothing once TempLogFile is empty.
  os::RemoveFile(ctx.sys, TempLogPath(ctx));
}

void ShowDryRunFigures(CleanupContext& ctx) {
  os::Console& con = Con(ctx);
  con.EndLine();
  con.EndLine();
  console::WriteColoured(ctx.Out, 15, "  Dry run: ");
  console::WriteColoured(ctx.Out, 12, ShownLogPath(ctx));
  console::WriteLineColoured(ctx.Out, 15, " is left as it was.");
  const DryRunFigures& f = ctx.DryRunResult;
  console::WriteColoured(ctx.Out, 15, "  Lines dropped: ");
  console::WriteColoured(ctx.Out, 11, Grouped(f.DroppedLines));
  console::WriteLineColoured(ctx.Out, 10, " of " + Grouped(f.OldLines) + " old lines");
  console::WriteColoured(ctx.Out, 15, "  Counts folded: ");
  console::WriteColoured(ctx.Out, 11, Grouped(f.FoldedCounts));
  // The line is not ended, so the cursor stays behind the last figure.
  console::WriteColoured(ctx.Out, 10, " into " + Grouped(f.SummaryLines) + " summary lines");
}

}  // namespace cleanup
