// The figures of a run (statusgen/bulletin_figures.h), noted as the passes
// write their bulletins, for the figures file (--figures).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "statusgen/bulletin_figures.h"
#include "statusgen/table_row.h"
#include "text/short_text.h"

namespace statusgen {

struct RunContext;

// After the pass's bulletin: its rows (the sorted conference table), dates
// and sums, into the Export or Import figures.
void NotePassFigures(RunContext& ctx);
// A networks list bulletin about to be written over `rows` (the block's
// selection, in the bulletin's order). Its figures are those the bulletin shows: an
// empty selection is one row, "No Conference Data", with no messages.
void NoteNetworkBulletin(RunContext& ctx, std::string_view path,
                         const text::ShortText<18>& network_name,
                         const std::vector<TableRow>& rows);

}  // namespace statusgen
