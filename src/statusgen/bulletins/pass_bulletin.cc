#include "statusgen/bulletins/pass_bulletin.h"

#include <stdexcept>

#include "console/console_routines.h"
#include "statusgen/run_context.h"

void WriteExportImportBulletin(RunContext&) { throw std::logic_error("WriteExportImportBulletin"); }
void WriteTableBulletin(RunContext&, const std::vector<TableRow>&, std::string_view, int,
                        RuleLines) {
  throw std::logic_error("WriteTableBulletin");
}
std::string FormatConferenceCell(const RunContext&, const TableRow&, bool, const CellWidths&) {
  throw std::logic_error("FormatConferenceCell");
}

void ShowPassProgress(RunContext& ctx) {
  Con(ctx).GoTo(28, ctx.StatusRow);
  Con(ctx).ClearToEndOfLine();
  Con(ctx).GoTo(35, ctx.StatusRow);
  WriteColoured(ctx.Out, 15, ctx.CurrentPass + ": ");
  WriteColoured(ctx.Out, 12,
                ctx.CurrentPass == "Export" ? ctx.ExportBulletinName : ctx.ImportBulletinName);
  // The scan's line counter at column 28 is written in yellow.
  SetColour(ctx.Out, 14);
}
