#include "cleanup/import_walk.h"

#include "callerlog/vocabulary.h"
#include "cleanup/cleanup_context.h"
#include "cleanup/summary_table.h"

namespace cleanup {

void StartImportWalk(CleanupContext& ctx) {
  ImportWalk& walk = ctx.OneWalk;
  walk.live = walk.wanted;
  walk.facts.export_pass = false;
  walk.facts.marker = callerlog::kImportMarker;
  walk.facts.today = ctx.TodayDate;
  walk.facts.log_date = ctx.FirstDate;
  walk.state = {};
  walk.state.LineDate = callerlog::DateOf(ctx.WorkLine);
  walk.state.PrevTime = callerlog::TimeFieldOf(ctx.WorkLine);
  // The import pass's step never reads it: it is the export pass's last one
  // unless a dated line sets it, and then the export pass's did not change.
  walk.state.PrevDate = ctx.PrevDate;
  walk.outcome = FilterOutcome::kGoOn;
  walk.held.Clear();
  callerlog::ClearTally(ctx.ImportSummary);
}

void StepImportWalkLine(CleanupContext& ctx, std::string_view line, unsigned marks) {
  ImportWalk& walk = ctx.OneWalk;
  const LineStep step = FilterLine(walk.state, walk.facts, line,
                                   (marks & kMayHoldImportMarker) != 0 ? kMayHoldMarker : 0);
  if (step.outcome == FilterOutcome::kToday && walk.outcome == FilterOutcome::kGoOn) {
    walk.held = line;
  }
  walk.outcome = step.outcome;
  if (step.name.empty()) return;
  SummaryTally& tally = ctx.ImportSummary;
  const int slot = callerlog::FindOrAddToTally(tally, step.name);
  // Where the import pass would stop the run (a full table, a sum beyond 32
  // bits: the tally as it was), it must read the log itself.
  if (slot == 0 || (step.count && !callerlog::AddToTally(tally, slot, 0, *step.count))) {
    walk.live = false;
  }
}

void EndImportWalk(CleanupContext& ctx, FilterOutcome outcome) {
  ImportWalk& walk = ctx.OneWalk;
  if (walk.outcome != outcome) walk.live = false;
  walk.lines = ctx.LineCounter;
}

bool ImportWalkStands(CleanupContext& ctx) {
  ImportWalk& walk = ctx.OneWalk;
  if (!walk.live) return false;
  walk.live = callerlog::MergeWouldFit(ctx.Summary, ctx.ImportSummary, kSummarySlots);
  return walk.live;
}

FilterOutcome TakeImportWalk(CleanupContext& ctx) {
  const ImportWalk& walk = ctx.OneWalk;
  static_cast<FilterState&>(ctx) = walk.state;
  ctx.LineCounter = walk.lines;
  if (walk.outcome == FilterOutcome::kToday) ctx.WorkLine = walk.held;
  const SummaryTally& tally = ctx.ImportSummary;
  for (int slot = 1; slot <= tally.Used; ++slot) {
    AddToSummary(ctx, ctx.Summary, tally.Names[slot].view(), tally.Counts[slot][0]);
  }
  return walk.outcome;
}

}  // namespace cleanup
