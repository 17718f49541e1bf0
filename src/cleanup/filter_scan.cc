#include "cleanup/filter_scan.h"

#include <cstdint>
#include <optional>
#include <string>

#include "callerlog/vocabulary.h"
#include "cleanup/import_walk.h"
#include "cleanup/line_counter.h"
#include "cleanup/rewrite.h"
#include "cleanup/summary_table.h"

namespace cleanup {

void CountAndReadLine(CleanupContext& ctx) {
  ++ctx.LineCounter;
  if ((ctx.LineCounter & 1023) == 0) ShowLineCounter(ctx);
  ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
}

namespace {

// The keys of the texts a line may hold anywhere, in the groups of the
// kMayHold values: in the export pass the mailer's patterns, its marker
// (CountMarker is the export marker there) and the import marker; in the
// import pass its marker and, in a group of its own, the two "-" of a date
// line: there a line without either can do nothing but add to the line
// counter.
static_assert(kMayHoldMailerPattern == 1 << 0 && kMayHoldMarker == 1 << 1 &&
              kMayHoldImportMarker == 1 << 2 && kMayHoldAnything == 7);
constexpr void AddKey(callerlog::PairMarks& pairs, const callerlog::TextKey& key, int group) {
  pairs.Add(callerlog::PairOf(key.text, key.first, key.second), group);
}
constexpr callerlog::PairMarks kExportPassPairs = [] {
  callerlog::PairMarks pairs;
  for (const callerlog::AnywherePattern& pattern : callerlog::kMailerAnywhere)
    AddKey(pairs, pattern.key, 0);
  AddKey(pairs, callerlog::kExportMarkerKey, 1);
  AddKey(pairs, callerlog::kImportMarkerKey, 2);
  return pairs;
}();
constexpr callerlog::PairMarks kImportPassPairs = [] {
  callerlog::PairMarks pairs;
  AddKey(pairs, callerlog::kImportMarkerKey, 1);
  AddKey(pairs, callerlog::kDateKey, 3);
  return pairs;
}();
constexpr callerlog::PairMarks kNoPairs;

// The kept lines not yet written handed to the new log.
void WritePending(Scan& scan) {
  if (scan.pending.empty()) return;
  scan.ctx.TempLogFile->Write(scan.pending);
  scan.pending = {};
}

// Lines counted as reading them one by one does: the last multiple of 1024
// passed is drawn, so that a run that stops here shows what it would have
// shown.
void CountScannedLines(CleanupContext& ctx, std::size_t lines) {
  const std::int32_t after = ctx.LineCounter + static_cast<std::int32_t>(lines);
  if ((ctx.LineCounter >> 10) != (after >> 10)) {
    ctx.LineCounter = after & ~std::int32_t{1023};
    ShowLineCounter(ctx);
  }
  ctx.LineCounter = after;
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
  AddToSummary(scan.ctx, scan.ctx.Summary, name, count);
}

// Lines are handled until `handle` stops or the log ends: those the read
// buffer holds whole in blocks, each as it would have been read (with
// `only_marked`, only those that hold a key; the others are counted); a
// line that the buffer cannot show whole is read as usual and handled
// closely. A last piece without a line end is the board's line still being
// written, no line yet: it ends the scan unread, for the rewrite to carry
// over after today's part.
template <class Handle>
FilterOutcome ScanLines(Scan& scan, const callerlog::PairMarks& pairs, bool only_marked,
                        Handle handle) {
  CleanupContext& ctx = scan.ctx;
  FilterOutcome outcome = FilterOutcome::kGoOn;
  while (outcome == FilterOutcome::kGoOn && !ctx.CallerLogFile->AtEnd()) {
    std::string_view line;
    std::size_t passed_after = 0;
    const bool walked = callerlog::WalkBufferedLines(
        *ctx.CallerLogFile, pairs, scan.marks, only_marked, passed_after,
        [&](std::string_view raw, unsigned marks, std::size_t passed) {
          CountScannedLines(ctx, passed + 1);
          const callerlog::LineAsRead read = callerlog::AsRead(raw, ctx.WorkLine.capacity());
          line = read.line;
          outcome = handle(line, read.exact ? raw : std::string_view(), marks);
          return outcome == FilterOutcome::kGoOn;
        });
    if (walked) {
      CountScannedLines(ctx, passed_after);
      WritePending(scan);
      // WorkLine is the last line read: only known when every line was handed on.
      if (outcome == FilterOutcome::kGoOn && !only_marked) ctx.WorkLine = line;
    } else {
      if (ctx.CallerLogFile->AtUnendedPiece()) break;
      CountAndReadLine(ctx);
      const text::ShortText<200> read = ctx.WorkLine;
      outcome = handle(read.view(), std::string_view(), kMayHoldAnything);
      WritePending(scan);
    }
  }
  return outcome;
}

}  // namespace

FilterOutcome ScanLine(Scan& scan, std::string_view line, std::string_view copy, unsigned marks) {
  CleanupContext& ctx = scan.ctx;
  if (scan.facts.export_pass) StepImportWalk(ctx, ctx.OneWalk, line, marks);
  const LineStep step = FilterLine(ctx, scan.facts, line, marks);
  if (step.outcome == FilterOutcome::kToday) ctx.WorkLine = line;
  if (!step.name.empty()) AddCount(scan, step.name, step.count);
  if (step.write == LineWrite::kAsIs) {
    WriteKeptLine(scan, line, copy, step.separator);
  } else if (step.write == LineWrite::kRedated) {
    WritePending(scan);
    WriteNewLogLine(ctx, step.redated);
    ctx.WorkLine.Clear();
  }
  return step.outcome;
}

FilterOutcome ScanPassLines(Scan& scan) {
  const bool export_pass = scan.facts.export_pass;
  return ScanLines(scan, export_pass ? kExportPassPairs : kImportPassPairs, !export_pass,
                   [&scan](std::string_view line, std::string_view copy, unsigned marks) {
                     return ScanLine(scan, line, copy, marks);
                   });
}

void CopyRemainingLines(Scan& scan) {
  ScanLines(scan, kNoPairs, false, [&scan](std::string_view line, std::string_view copy, unsigned) {
    ++scan.ctx.StartLines;
    WriteKeptLine(scan, line, copy, callerlog::IsSeparatorLine(line));
    return FilterOutcome::kGoOn;
  });
}

}  // namespace cleanup
