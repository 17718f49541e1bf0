#include "cleanup/filter_scan.h"

#include <cstdint>
#include <optional>
#include <string>

#include "callerlog/vocabulary.h"
#include "cleanup/count_lines.h"
#include "cleanup/filter_pass.h"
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

// The keys of the texts a line may hold anywhere: in the export pass the
// mailer's patterns (group 0) and both markers (group 1), in the import
// pass its marker.
constexpr PairMarks ExportPassPairs() {
  PairMarks pairs;
  for (const AnywherePattern& pattern : kMailerAnywhere) {
    pairs.Add(PairOf(pattern.key.text, pattern.key.first, pattern.key.second), 0);
  }
  for (const TextKey& key : {kExportMarkerKey, kImportMarkerKey}) {
    pairs.Add(PairOf(key.text, key.first, key.second), 1);
  }
  return pairs;
}
constexpr PairMarks kExportPassPairs = ExportPassPairs();
constexpr PairMarks kImportPassPairs = [] {
  PairMarks pairs;
  pairs.Add(PairOf(kImportMarkerKey.text, kImportMarkerKey.first, kImportMarkerKey.second), 1);
  return pairs;
}();
constexpr PairMarks kNoPairs;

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
    ShortText<24> name = ReadCountName(line, kImportMarker);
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

// Counts the line and shows the counter as reading a line does.
void CountScannedLine(CleanupContext& ctx) {
  ++ctx.LineCounter;
  if ((ctx.LineCounter & 1023) == 0) ShowLineCounter(ctx);
}

// Lines are handled until `handle` stops or the log ends: those the read
// buffer holds whole in blocks, each as it would have been read; a line
// that the buffer cannot show whole is read as usual and handled closely.
template <class Handle>
LineOutcome ScanLines(Scan& scan, const PairMarks& pairs, Handle handle) {
  CleanupContext& ctx = scan.ctx;
  LineOutcome outcome = LineOutcome::kGoOn;
  while (outcome == LineOutcome::kGoOn && !ctx.CallerLogFile->AtEnd()) {
    std::string_view line;
    std::size_t none_passed = 0;
    const bool walked =
        WalkBufferedLines(*ctx.CallerLogFile, pairs, scan.marks, false, none_passed,
                          [&](std::string_view raw, unsigned marks, std::size_t) {
                            CountScannedLine(ctx);
                            const LineAsRead read = AsRead(raw, ctx.WorkLine.capacity());
                            line = read.line;
                            outcome = handle(line, read.exact ? raw : std::string_view(), marks);
                            return outcome == LineOutcome::kGoOn;
                          });
    if (walked) {
      WritePending(scan);
      if (outcome == LineOutcome::kGoOn) ctx.WorkLine = line;
    } else {
      CountAndReadLine(ctx);
      const ShortText<200> read = ctx.WorkLine;
      outcome = handle(read.view(), std::string_view(), kMayHoldAnything);
      WritePending(scan);
    }
  }
  return outcome;
}

}  // namespace

LineOutcome ScanLine(Scan& scan, std::string_view line, std::string_view copy, unsigned marks) {
  CleanupContext& ctx = scan.ctx;
  if (IsDateLine(line)) {
    const std::string_view date = DateOf(line);
    if (date != ctx.TodayDate.view()) {
      ctx.PrevDate = date;
      ctx.PrevTime = TimeFieldOf(line);
    } else {
      ctx.PrevDate = ctx.LineDate;
      scan.dated_today = true;
      ctx.WorkLine = line;
    }
    ctx.LineDate = date;
    if (MonthOf(date) != scan.first_month.view()) return LineOutcome::kMonthChanged;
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

LineOutcome ScanPassLines(Scan& scan) {
  const PairMarks& pairs = scan.ctx.ExportPass ? kExportPassPairs : kImportPassPairs;
  return ScanLines(scan, pairs,
                   [&scan](std::string_view line, std::string_view copy, unsigned marks) {
                     return ScanLine(scan, line, copy, marks);
                   });
}

void CopyRemainingLines(Scan& scan) {
  ScanLines(scan, kNoPairs, [&scan](std::string_view line, std::string_view copy, unsigned) {
    ++scan.ctx.StartLines;
    WriteKeptLine(scan, line, copy, IsSeparatorLine(line));
    return LineOutcome::kGoOn;
  });
}
