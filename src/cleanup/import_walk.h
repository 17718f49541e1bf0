// One reading of the log for both passes: each line the export pass reads
// is stepped by the import pass's step too (cleanup/filter_step.h, with
// the import pass's facts, on a state of its own), its counts going to a
// tally of their own (ImportSummary in the record). Once the export pass
// has ended at today's first line or the end of the log, that result
// stands for the import pass, which then goes on from there in the same
// reading: its block, the held line and today's part copied once.
//
// Where the step cannot give the import pass's result, the import pass
// reads the log again as on its own: a tally that would fill its table or
// leave the 32-bit range (the import pass stops the run there, after the
// export pass's work), import names that would not fit beside the export
// pass's, a step that ends elsewhere than the export pass. A change of
// month, a stop or a failed read in the export pass ends the run before
// any import pass. Lines the board appends meanwhile go with today's part
// as read (an unended last piece is carried as today's by the rewrite).
#pragma once

#include <string_view>

#include "callerlog/vocabulary.h"
#include "cleanup/filter_facts.h"
#include "cleanup/filter_step.h"
#include "cleanup/import_walk_state.h"

namespace cleanup {

struct CleanupContext;

// At the log's first line (WorkLine), where the import pass begins: its
// dates from that line, its tally empty. The log's first date is not known
// yet; the lines before it are undated, and the step needs it only from
// the first dated line on (set into facts.log_date when it is found).
void StartImportWalk(CleanupContext& ctx);

// The import pass's step on one more line; `marks` as the export pass's
// step takes them (the import marker's group tells the import step's).
void StepImportWalkLine(CleanupContext& ctx, std::string_view line, unsigned marks);
// The same, passing over a line that holds neither the import marker nor
// a date, as the import pass does: its step does nothing with it.
inline void StepImportWalk(CleanupContext& ctx, ImportWalk& walk, std::string_view line,
                           unsigned marks) {
  if (walk.live && ((marks & kMayHoldImportMarker) != 0 || callerlog::IsDateLine(line))) {
    StepImportWalkLine(ctx, line, marks);
  }
}

// Where the export pass's line loop ended, with `outcome`.
void EndImportWalk(CleanupContext& ctx, FilterOutcome outcome);

// After the export pass (its table sorted, the counts zeroed): whether the
// one reading stands for the import pass; when not, `live` goes false and
// the import pass must read the log itself.
bool ImportWalkStands(CleanupContext& ctx);

// The import pass's line loop as the one reading gave it: the record's
// dates and line counter, today's first line in WorkLine, the tally added
// to the export pass's table as the import pass adds its counts (names met
// first go after the others, in the order met).
FilterOutcome TakeImportWalk(CleanupContext& ctx);

}  // namespace cleanup
