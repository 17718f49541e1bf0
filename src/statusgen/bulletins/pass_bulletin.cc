// Placeholder until the module is written.
#include "statusgen/bulletins/pass_bulletin.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void WriteExportImportBulletin(RunContext&) { throw std::logic_error("WriteExportImportBulletin"); }
void WriteTableBulletin(RunContext&, const std::vector<TableRow>&, std::string_view, int, RuleLines) { throw std::logic_error("WriteTableBulletin"); }
std::string FormatConferenceCell(const RunContext&, const TableRow&, bool, const CellWidths&) { throw std::logic_error("FormatConferenceCell"); }
void ShowPassProgress(RunContext&) { throw std::logic_error("ShowPassProgress"); }
