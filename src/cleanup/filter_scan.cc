#include "cleanup/filter_scan.h"

#include <cstdint>
#include <optional>
#include <string>

#include "cleanup/count_lines.h"
#include "cleanup/filter_pass.h"
#include "cleanup/import_forecast.h"
#include "cleanup/line_shapes.h"
#include "cleanup/mailer_lines.h"
#include "cleanup/rewrite.h"
#include "cleanup/summary_table.h"
#include "platform/text_helpers.h"

void CountAndReadLine(CleanupContext& ctx) {
  ++ctx.LineCounter;
  if ((ctx.LineCounter & 1023) == 0) ShowLineCounter(ctx);
  ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
}

namespace {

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
  if (count) scan.count_sizes += *count < 0 ? -std::int64_t{*count} : *count;
  if (scan.speculative && scan.ctx.Summary.Used == kSummarySlots &&
      FindSummarySlot(scan.ctx.Summary, name) == 0) {
    throw SpeculationFailed{};
  }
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
  if (lines.Walked() > 0) {
    if (outcome == LineOutcome::kGoOn) ctx.WorkLine = line;
    if (ctx.ExportPass) ctx.Forecast.WorkLine = line;
  }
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

}  // namespace

void SetPassPairs(Scan& scan) {
  if (scan.ctx.ExportPass) {
    AddMailerPairs(scan.pairs);
    scan.pairs.Add(PairOf(kExportCountMarker, 6, 7), 1);  // ")f"
  }
  scan.pairs.Add(PairOf(kImportCountMarker, 10, 12), 1);  // "i" and "p" of "imported"
}

LineOutcome ScanPassLines(Scan& scan) {
  return ScanLines(scan, [&scan](std::string_view line, std::string_view copy, unsigned marks) {
    return ScanLine(scan, line, copy, marks);
  });
}

bool IsPlainlyKept(std::string_view line, std::string_view today, std::string_view first_month) {
  if (IsDatedLine(line) &&
      (SameShortText(DateOf(line), today) || !SameShortText(MonthOf(DateOf(line)), first_month))) {
    return false;
  }
  return !IsSeparatorLine(line) && !IsCleanupLine(line) && !IsMailerLine(line) &&
         line.find(kExportCountMarker) == std::string_view::npos &&
         line.find(kImportCountMarker) == std::string_view::npos;
}

void CopyRemainingLines(Scan& scan) {
  scan.pairs.pair_count = 0;
  ScanLines(scan, [&scan](std::string_view line, std::string_view copy, unsigned) {
    ++scan.ctx.StartLines;
    WriteKeptLine(scan, line, copy, IsSeparatorLine(line));
    return LineOutcome::kGoOn;
  });
}
