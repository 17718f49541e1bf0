#include "statusgen/scan/import_beside.h"

#include "os/failures.h"
#include "statusgen/scan/long_names.h"
#include "statusgen/scan/scan_step.h"

namespace statusgen {

namespace {

bool Usable(const ImportBeside& beside) {
  return beside.live && beside.table.Used < kMaxConferences;
}

}  // namespace

void StartImportBeside(ImportBeside& beside, const ScanState& record,
                       const std::vector<std::string>& head, const ScanPass& export_pass) {
  beside.state = record;
  // Empty until the rule sets them, the record's staying where it does not:
  // a run time comes from a run line, long enough always to hold one.
  beside.state.LastRunTime.Clear();
  beside.state.LastImportDate.Clear();
  beside.state.LongCountNames = LongNames();
  beside.state.LineCounter = 1;
  callerlog::ClearTally(beside.table);
  beside.live = !head.empty();
  if (!beside.live) return;
  BeginLineLoop(beside.state, head.front(), export_pass.today);
  const ScanPass pass = AsPass(export_pass, true, callerlog::kImportMarker);
  for (std::size_t i = 1; i < head.size() && beside.live; ++i) {
    LineFacts facts = FactsOf(beside.state, pass, head[i]);
    StepImportBeside(beside, pass, head[i], kMayHoldAnything, static_cast<std::int32_t>(i + 1),
                     facts);
  }
}

void StepImportBeside(ImportBeside& beside, const ScanPass& import_pass, std::string_view line,
                      unsigned may_hold, std::int32_t line_number, LineFacts& facts) {
  if (!Usable(beside)) {
    beside.live = false;
    return;
  }
  beside.state.LineCounter = line_number;
  try {
    const LineOutcome outcome =
        ScanLine(beside.state, beside.table, import_pass, line, may_hold, facts);
    if (outcome != LineOutcome::kNextLine || !Usable(beside)) beside.live = false;
  } catch (const os::ArithmeticOverflow&) {
    // The Import pass stops the run there, after the Export pass's files.
    beside.live = false;
  }
}

bool ImportBesideFits(const ImportBeside& beside, const PassTally& table) {
  // The Import pass stops taking lines once kMaxConferences slots are in
  // use: a result that fills them is not the one it would give.
  return Usable(beside) && callerlog::MergeWouldFit(table, beside.table, kMaxConferences - 1);
}

void TakeImportBeside(const ImportBeside& beside, ScanState& record, PassTally& table) {
  callerlog::MergeTally(table, beside.table);
  const ScanState& state = beside.state;
  record.LastDate = state.LastDate;
  record.FirstMonth = state.FirstMonth;
  record.LineCounter = state.LineCounter;
  if (!state.LastRunTime.empty()) record.LastRunTime = state.LastRunTime;
  if (!state.LastImportDate.empty()) record.LastImportDate = state.LastImportDate;
  AddLongNames(record.LongCountNames, state.LongCountNames);
}

}  // namespace statusgen
