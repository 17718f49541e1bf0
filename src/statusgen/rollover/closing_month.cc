#include "statusgen/rollover/closing_month.h"

#include <memory>
#include <string>

#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// One pass over the first `lines` lines on a record of its own, stepped as
// the pass over the whole log steps them; `record` holds the pass and, for
// the Import pass, the Export pass's dates and conference names.
void StepPassOver(RunContext& ctx, RunContext& record, std::int32_t lines) {
  std::unique_ptr<os::TextReader> log = os::OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  const ScanPass pass = PassOf(record);
  text::ShortText<200> line;
  std::int32_t read = 0;
  while (read < lines && !log->AtEnd()) {
    log->ReadLineOrFail(line);
    ++read;
    if (record.FirstDate.empty() && callerlog::IsDateLine(line))
      record.FirstDate = callerlog::DateOf(line);
    if (!record.FirstDate.empty()) break;
  }
  if (record.FirstDate.empty()) return;
  BeginLineLoop(record, line, record.TodayDate);
  while (read < lines && !log->AtEnd() && record.Conferences.Used < kMaxConferences) {
    log->ReadLineOrFail(line);
    ++read;
    if (ScanLine(record, record.Conferences, pass, line) != LineOutcome::kNextLine) return;
  }
}

PassFigures FiguresOf(const RunContext& record) {
  PassFigures figures;
  figures.LastDate = record.LastDate;
  const PassTally& table = record.Conferences;
  for (int slot = 1; slot <= table.Used; ++slot) {
    figures.Total = CheckedAdd(figures.Total, table.Counts[slot][kPeriodCount]);
  }
  figures.Conferences = table.Used;
  return figures;
}

}  // namespace

text::ShortText<8> FirstDateOfLog(RunContext& ctx) {
  int error = 0;
  std::unique_ptr<os::TextReader> log = os::OpenTextForReading(ctx.sys, ctx.CallerLogPath, error);
  text::ShortText<200> line;
  while (log && !log->AtEnd()) {
    log->ReadLineOrFail(line);
    if (callerlog::IsDateLine(line)) return line.view().substr(0, 8);
  }
  return {};
}

MonthFigures TallyLogStart(RunContext& ctx, std::int32_t lines) {
  auto record = std::make_unique<RunContext>();
  record->TodayDate = ctx.TodayDate;
  callerlog::ClearTally(record->Conferences);
  record->CurrentPass = "Export";
  record->CountMarker = callerlog::kExportMarker;
  StepPassOver(ctx, *record, lines);
  MonthFigures figures;
  figures.FirstDate = record->FirstDate;
  figures.Export = FiguresOf(*record);
  // The Import pass keeps the dates and the names, as between the passes.
  callerlog::ZeroTallyCounts(record->Conferences);
  record->CurrentPass = "Import";
  record->CountMarker = callerlog::kImportMarker;
  StepPassOver(ctx, *record, lines);
  figures.Import = FiguresOf(*record);
  return figures;
}

}  // namespace statusgen
