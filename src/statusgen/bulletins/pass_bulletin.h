// The Export and Import bulletins: a framed two-column table of conferences
// with today's and the period's counts and the totals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "statusgen/table_row.h"

namespace statusgen {

struct RunContext;

enum class RuleLines {
  kCut,    // cut the rule lines and edit ColumnHeader (the pass bulletin)
  kFresh,  // rules made afresh at the width, header from the template (networks)
};

// The current pass's bulletin, or the empty bulletins when no conference
// was counted; false when those cannot be created (WriteEmptyBulletins),
// which the caller ends the run on.
[[nodiscard]] bool WriteExportImportBulletin(RunContext& ctx);
// Lays out and writes the table bulletin to the open BulletinFile over
// `rows`, already in their order: column widths from the largest counts, the
// heading, the table filled column by column, the totals and the tag line.
void WriteTableBulletin(RunContext& ctx, const std::vector<TableRow>& rows,
                        std::string_view title_name, int row_count, RuleLines rules);
// One cell with its colour codes; needs TotalWidth, TodayWidth and the
// today colour of the bulletin being written.
struct CellWidths {
  int TotalWidth = 5;
  int TodayWidth = 4;
  bool AnyToday = false;  // TodayTotal above 0
};
std::string FormatConferenceCell(const RunContext& ctx, const TableRow& row, bool left,
                                 const CellWidths& widths);
void ShowPassProgress(RunContext& ctx);

}  // namespace statusgen
