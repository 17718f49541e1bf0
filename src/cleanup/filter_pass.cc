#include "cleanup/filter_pass.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "cleanup/cleanup_stops.h"
#include "cleanup/count_lines.h"
#include "cleanup/import_forecast.h"
#include "cleanup/line_shapes.h"
#include "cleanup/mailer_lines.h"
#include "cleanup/rewrite.h"
#include "cleanup/summary_table.h"
#include "platform/line_marks.h"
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
    // The import pass reads the first line as its head and scans the rest.
    if (ctx.LineCounter == 1) {
      StartImportForecast(ctx.Forecast);
    } else {
      ForecastImportLine(ctx.Forecast, ctx.WorkLine, true);
    }
    WriteNewLogLine(ctx, ctx.WorkLine);
    if (ctx.FirstDate.empty() && IsDatedLine(ctx.WorkLine)) ctx.FirstDate = DateOf(ctx.WorkLine);
  } while (ctx.FirstDate.empty() && !ctx.CallerLogFile->AtEnd());
}

// What the line handling leaves for the next line: whether the line was a
// separator, and whether it was exactly the one this program writes.
struct PrevLineShape {
  bool separator = false;
  bool written_separator = false;
};

enum class LineOutcome { kGoOn, kToday, kMonthChanged };

// What the marks of a line say it may hold: the groups of the pairs.
constexpr unsigned kMayHoldMailerPattern = 1;  // one that may stand anywhere
constexpr unsigned kMayHoldMarker = 2;         // a count marker
constexpr unsigned kMayHoldAnything = 3;

// One pass's scan. Lines come from the read buffer in blocks; a run of kept
// lines that stand in the buffer exactly as they are to be written is
// handed to the new log in one piece.
struct Scan {
  explicit Scan(CleanupContext& context) : ctx(context) {}
  CleanupContext& ctx;
  ShortText<2> first_month;
  PrevLineShape prev;
  bool dated_today = false;
  bool saw_dated = false;
  PairMarks pairs;
  LineMarks marks;
  std::string_view pending;  // kept lines not yet written, in the read buffer
};

void WritePending(Scan& scan) {
  if (scan.pending.empty()) return;
  scan.ctx.TempLogFile->Write(scan.pending);
  scan.pending = {};
}

// A line the first pass keeps. `copy` is the line with its CR LF as it
// stands in the read buffer, or empty when it is not written that way.
void WriteKeptLine(Scan& scan, std::string_view line, std::string_view copy, bool separator) {
  CleanupContext& ctx = scan.ctx;
  if (separator || copy.empty()) {
    WritePending(scan);
    WriteNewLogLine(ctx, line);
    return;
  }
  if (scan.pending.data() + scan.pending.size() == copy.data()) {
    scan.pending = {scan.pending.data(), scan.pending.size() + copy.size()};
  } else {
    WritePending(scan);
    scan.pending = copy;
  }
  ctx.TempEndsWithSeparator = false;
  ++ctx.TempLines;
}

void AddCount(Scan& scan, std::string_view name, std::optional<std::int32_t> count) {
  // A full table or an overflow stops the run here: what was kept before
  // goes to the temporary file first.
  WritePending(scan);
  AddToSummary(scan.ctx, name, count);
}

// The first pass's handling of a line that is no mailer line.
void SieveOldLine(Scan& scan, std::string_view line, std::string_view copy, bool keep,
                  unsigned marks) {
  CleanupContext& ctx = scan.ctx;
  if (IsCleanupLine(line)) keep = false;
  if (keep && (marks & kMayHoldMarker) != 0) {
    ShortText<24> name = ReadCountName(line, kImportCountMarker);
    if (!name.empty()) {
      AddCount(scan, name, std::nullopt);
      keep = false;
    }
  }
  const bool separator = IsSeparatorLine(line);
  if (scan.prev.separator && separator) keep = false;
  if (keep && !scan.dated_today) WriteKeptLine(scan, line, copy, separator);
  if (scan.dated_today && !scan.prev.separator) {
    // Today's first line inside an entry goes with the entry, dated before today.
    WritePending(scan);
    WriteNewLogLine(ctx, ctx.PrevDate + Columns(line, 9, 200));
    ctx.WorkLine.Clear();
    scan.prev = {};
    return;
  }
  scan.prev = {separator, separator && line == kSeparatorLine};
}

// One line of the scan; `marks` tells what the line may hold. (Inlined
// into the loop over the lines: it runs for every line.)
inline __attribute__((always_inline)) LineOutcome ScanLine(Scan& scan, std::string_view line,
                                                           std::string_view copy, unsigned marks) {
  CleanupContext& ctx = scan.ctx;
  if (ctx.ExportPass) {
    if ((marks & kMayHoldMarker) != 0) ForecastImportLine(ctx.Forecast, line, true);
  }
  if (IsDatedLine(line)) {
    scan.saw_dated = true;
    const std::string_view date = DateOf(line);
    if (!SameShortText(date, ctx.TodayDate)) {
      ctx.PrevDate = date;
      ctx.PrevTime = TimeFieldOf(line);
    } else {
      ctx.PrevDate = ctx.LineDate;
      scan.dated_today = true;
      ctx.WorkLine = line;
    }
    ctx.LineDate = date;
    if (!SameShortText(MonthOf(date), scan.first_month)) return LineOutcome::kMonthChanged;
  }
  const LineOutcome next = scan.dated_today ? LineOutcome::kToday : LineOutcome::kGoOn;
  if (ctx.ExportPass && (IsMailerLineByColumns(line) || ((marks & kMayHoldMailerPattern) != 0 &&
                                                         HoldsMailerPatternAnywhere(line)))) {
    return next;
  }

  bool keep = true;
  if ((marks & kMayHoldMarker) != 0) {
    CountLine count = ReadCountLine(line, ctx.CountMarker);
    if (!count.Name.empty()) {
      AddCount(scan, count.Name, count.Count);
      keep = false;
    }
  }
  if (ctx.ExportPass) SieveOldLine(scan, line, copy, keep, marks);
  return next;
}

// Counts the line and shows the counter as reading a line does.
void CountScannedLine(CleanupContext& ctx) {
  ++ctx.LineCounter;
  if ((ctx.LineCounter & 1023) == 0) ShowLineCounter(ctx);
}

// The complete lines in the read buffer, each handed to `handle` as it
// would have been read (line end taken off, cut to 200) with its copy and
// mark, until `handle` says stop; then the lines handled are consumed.
template <class Handle>
LineOutcome ScanBufferedLines(Scan& scan, std::string_view block, Handle handle) {
  CleanupContext& ctx = scan.ctx;
  MarkLines(scan.pairs, block, scan.marks);
  MarkedLines lines(scan.marks, block);
  std::string_view raw;
  std::string_view line;
  unsigned marks = 0;
  LineOutcome outcome = LineOutcome::kGoOn;
  while (outcome == LineOutcome::kGoOn && lines.Next(raw, marks)) {
    CountScannedLine(ctx);
    line = raw.substr(0, raw.size() - 1);
    std::string_view copy = raw;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    } else {
      copy = {};
    }
    if (line.size() > ctx.WorkLine.capacity()) {
      line = line.substr(0, ctx.WorkLine.capacity());
      copy = {};
    }
    outcome = handle(line, copy, marks);
  }
  WritePending(scan);
  if (outcome == LineOutcome::kGoOn && !line.empty()) ctx.WorkLine = line;
  if (ctx.ExportPass) ctx.Forecast.WorkLine = line;
  ctx.CallerLogFile->Consume(lines.Walked());
  return outcome;
}

// Lines are handled until `handle` stops or the log ends; a line that the
// buffer cannot show whole is read as usual and handled closely.
template <class Handle>
LineOutcome ScanLines(Scan& scan, Handle handle) {
  CleanupContext& ctx = scan.ctx;
  LineOutcome outcome = LineOutcome::kGoOn;
  while (outcome == LineOutcome::kGoOn && !ctx.CallerLogFile->AtEnd()) {
    std::string_view block = ctx.CallerLogFile->BufferedLines();
    if (!block.empty()) {
      outcome = ScanBufferedLines(scan, block, handle);
    } else {
      CountAndReadLine(ctx);
      const ShortText<200> line = ctx.WorkLine;
      outcome = handle(line.view(), std::string_view(), kMayHoldAnything);
      WritePending(scan);
      if (ctx.ExportPass) ctx.Forecast.WorkLine = line;
    }
  }
  return outcome;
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

void FinishAtToday(Scan& scan) {
  CleanupContext& ctx = scan.ctx;
  ctx.HeldLine = ctx.WorkLine;
  ShowFinalLineCounter(ctx);
  SetColour(ctx.Out, 12);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("       Found Date: " + ctx.LineDate);
  SortSummary(ctx.Summary);
  if (ctx.ExportPass) {
    Con(ctx).Pause(500);
    if (!scan.prev.written_separator) WriteNewLogLine(ctx, kSeparatorLine);
  }
  SetColour(ctx.Out, 13);
  WriteSummary(ctx);
  WriteNewLogLine(ctx, kSeparatorLine);
  if (ctx.ExportPass) return;
  if (!ctx.HeldLine.empty()) WriteNewLogLine(ctx, ctx.HeldLine);
  SetColour(ctx.Out, 11);
  scan.pairs.pair_count = 0;
  ScanLines(scan, [&scan](std::string_view line, std::string_view copy, unsigned) {
    ++scan.ctx.StartLines;
    WriteKeptLine(scan, line, copy, IsSeparatorLine(line));
    return LineOutcome::kGoOn;
  });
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
  const std::int32_t head_lines = ctx.LineCounter;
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

  Scan scan(ctx);
  scan.first_month = first_month;
  if (ctx.ExportPass) {
    AddMailerPairs(scan.pairs);
    scan.pairs.Add(PairOf(kExportCountMarker, 6, 7), 1);  // ")f"
  }
  scan.pairs.Add(PairOf(kImportCountMarker, 10, 12), 1);  // "i" and "p" of "imported"
  LineOutcome outcome =
      ScanLines(scan, [&scan](std::string_view line, std::string_view copy, unsigned marks) {
        return ScanLine(scan, line, copy, marks);
      });

  if (outcome == LineOutcome::kMonthChanged) {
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
  if (ctx.ExportPass) {
    ctx.Forecast.StoppedAtToday = outcome == LineOutcome::kToday;
    FinishImportForecast(ctx.Forecast, ctx.LineDate, ctx.PrevDate, ctx.PrevTime, ctx.LineCounter,
                         scan.saw_dated, head_lines, ctx.FirstDate);
  }
  if (outcome == LineOutcome::kToday) {
    FinishAtToday(scan);
  } else {
    FinishAtEndOfLog(ctx);
  }
  if (!ctx.ExportPass) RewriteLog(ctx);
}

bool ImportPassReplays(const CleanupContext& ctx) {
  if (ctx.ReadImportPass) return false;
  const SummaryTable& summary = ctx.Summary;
  return ForecastReplays(
      ctx.Forecast, summary.Used, kSummarySlots, [&summary](std::string_view name) {
        return summary.Index.Find(name,
                                  [&summary](int slot) { return summary.Names[slot].view(); }) != 0;
      });
}

void ReplayImportPass(CleanupContext& ctx) {
  const ImportForecast& forecast = ctx.Forecast;
  ctx.MonthChanged = false;
  SetColour(ctx.Out, 14);
  // The head's counter, then the scan's every 1024 lines, as reading draws them.
  ctx.LineCounter = 1;
  ShowLineCounter(ctx);
  for (std::int32_t counter = 1024; counter <= forecast.Lines; counter += 1024) {
    ctx.LineCounter = counter;
    ShowLineCounter(ctx);
  }
  ctx.LineCounter = forecast.Lines;
  ctx.LineDate = forecast.LineDate;
  ctx.PrevDate = forecast.PrevDate;
  ctx.PrevTime = forecast.PrevTime;
  ctx.WorkLine = forecast.WorkLine;
  for (int t = 1; t <= forecast.Used; ++t) {
    const ImportForecast::Tally& tally = forecast.Tallies[t];
    AddToSummary(ctx, tally.Name, static_cast<std::int32_t>(tally.Count));
  }
  // The export pass left the log open just after the line it stopped at.
  Scan scan(ctx);
  if (forecast.StoppedAtToday) {
    FinishAtToday(scan);
  } else {
    FinishAtEndOfLog(ctx);
  }
  RewriteLog(ctx);
}
