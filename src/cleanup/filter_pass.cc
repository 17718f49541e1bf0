#include "cleanup/filter_pass.h"

#include <charconv>
#include <string>

#include "cleanup/cleanup_stops.h"
#include "cleanup/count_lines.h"
#include "cleanup/line_shapes.h"
#include "cleanup/mailer_lines.h"
#include "cleanup/rewrite.h"
#include "cleanup/summary_table.h"
#include "platform/text_helpers.h"

namespace {

void CountAndReadLine(CleanupContext& ctx) {
  ++ctx.LineCounter;
  if ((ctx.LineCounter & 1023) == 0) ShowLineCounter(ctx);
  ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
}

// The counter's final value, on the terminal too, before text covers it.
void ShowFinalLineCounter(CleanupContext& ctx) {
  ShowLineCounter(ctx);
  Con(ctx).Flush();
}

void CopyHead(CleanupContext& ctx) {
  if (!ctx.ExportPass) {
    // The head is in the new log already; only the first line is read.
    CountAndReadLine(ctx);
    return;
  }
  do {
    CountAndReadLine(ctx);
    WriteNewLogLine(ctx, ctx.WorkLine);
    if (ctx.FirstDate.empty() && IsDatedLine(ctx.WorkLine)) ctx.FirstDate = DateOf(ctx.WorkLine);
  } while (ctx.FirstDate.empty() && !ctx.CallerLogFile->AtEnd());
}

// The first pass's handling of a line that is no mailer line.
void SieveOldLine(CleanupContext& ctx, bool keep, const ShortText<80>& prev_line) {
  if (IsCleanupLine(ctx.WorkLine)) keep = false;
  if (keep) {
    ShortText<24> name = ReadCountName(ctx.WorkLine, kImportCountMarker);
    if (!name.empty()) {
      AddToSummary(ctx, name, std::nullopt);
      keep = false;
    }
  }
  if (IsSeparatorLine(prev_line) && IsSeparatorLine(ctx.WorkLine)) keep = false;
  bool today = ctx.LineDate == ctx.TodayDate;
  if (keep && !today) WriteNewLogLine(ctx, ctx.WorkLine);
  if (today && !IsSeparatorLine(prev_line)) {
    // Today's first line inside an entry goes with the entry, dated before today.
    WriteNewLogLine(ctx, ctx.PrevDate + Columns(ctx.WorkLine, 9, 200));
    ctx.WorkLine.Clear();
  }
}

void FinishAtEndOfLog(CleanupContext& ctx) {
  ShowFinalLineCounter(ctx);
  SortSummary(ctx.Summary);
  Con(ctx).GoTo(33, ctx.StatusRow);
  WriteColoured(ctx.Out, 13, "       Found end of log");
  if (ctx.ExportPass) Con(ctx).Pause(500);
  SetColour(ctx.Out, 11);
  if (ctx.ExportPass) WriteNewLogLine(ctx, kSeparatorLine);
  WriteSummary(ctx);
  WriteNewLogLine(ctx, ctx.ExportPass
                           ? "      ***** End Of New Export Data *****"
                           : "****** Found End Of File before current date or rollover ******");
}

void FinishAtToday(CleanupContext& ctx, const ShortText<80>& prev_line) {
  ctx.HeldLine = ctx.WorkLine;
  ShowFinalLineCounter(ctx);
  SetColour(ctx.Out, 12);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("       Found Date: " + ctx.LineDate);
  SortSummary(ctx.Summary);
  if (ctx.ExportPass) {
    Con(ctx).Pause(500);
    if (prev_line != kSeparatorLine) WriteNewLogLine(ctx, kSeparatorLine);
  }
  SetColour(ctx.Out, 13);
  WriteSummary(ctx);
  WriteNewLogLine(ctx, kSeparatorLine);
  if (ctx.ExportPass) return;
  if (!ctx.HeldLine.empty()) WriteNewLogLine(ctx, ctx.HeldLine);
  SetColour(ctx.Out, 11);
  while (!ctx.CallerLogFile->AtEnd()) {
    ++ctx.StartLines;
    CountAndReadLine(ctx);
    WriteNewLogLine(ctx, ctx.WorkLine);
  }
  ShowFinalLineCounter(ctx);
}

}  // namespace

void ShowLineCounter(CleanupContext& ctx) {
  char digits[12];
  auto result = std::to_chars(digits, digits + sizeof digits, ctx.LineCounter);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void FilterPass(CleanupContext& ctx) {
  ctx.MonthChanged = false;
  ctx.LineCounter = 0;
  SetColour(ctx.Out, 14);

  CopyHead(ctx);
  ShowLineCounter(ctx);
  if (ctx.CallerLogFile->AtEnd()) {
    ctx.ErrorMessage = "Error in " + ctx.LogPath + ", starting date not found";
    FatalCleanupStop(ctx);
  }

  ctx.LineDate = DateOf(ctx.WorkLine);
  const ShortText<2> first_month = MonthOf(ctx.FirstDate);
  if (ctx.LineDate == ctx.TodayDate) {
    DiscardTempLog(ctx);
    if (ctx.ExportPass) ctx.OnlyToday = true;
    return;
  }
  ctx.PrevTime = TimeFieldOf(ctx.WorkLine);
  ShortText<80> prev_line;

  bool dated_today = false;
  do {
    CountAndReadLine(ctx);
    if (IsDatedLine(ctx.WorkLine)) {
      ctx.PrevDate = ctx.LineDate;
      ctx.LineDate = DateOf(ctx.WorkLine);
      if (ctx.LineDate != ctx.TodayDate) {
        ctx.PrevDate = ctx.LineDate;
        ctx.PrevTime = TimeFieldOf(ctx.WorkLine);
      } else {
        dated_today = true;
      }
      if (MonthOf(ctx.LineDate) != first_month) {
        ctx.MonthChanged = true;
        ShowFinalLineCounter(ctx);
        Con(ctx).GoTo(33, ctx.StatusRow);
        WriteColoured(ctx.Out, 14, "Whew! ");
        Con(ctx).ClearToEndOfLine();
        ctx.CallerLogFile.reset();
        DiscardTempLog(ctx);
        Con(ctx).Pause(500);
        return;
      }
    }
    if (ctx.ExportPass && IsMailerLine(ctx.WorkLine)) continue;

    bool keep = true;
    CountLine count = ReadCountLine(ctx.WorkLine, ctx.CountMarker);
    if (!count.Name.empty()) {
      AddToSummary(ctx, count.Name, count.Count);
      keep = false;
    }
    if (ctx.ExportPass) SieveOldLine(ctx, keep, prev_line);
    prev_line = ctx.WorkLine;
  } while (!dated_today && !ctx.CallerLogFile->AtEnd());

  if (dated_today) {
    FinishAtToday(ctx, prev_line);
  } else {
    FinishAtEndOfLog(ctx);
  }
  if (!ctx.ExportPass) RewriteLog(ctx);
}
