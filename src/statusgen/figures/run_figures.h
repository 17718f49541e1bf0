// The figures of a run, kept as the passes write their bulletins, for the
// figures file (--figures): what each bulletin shows, as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "statusgen/bulletins/pass_bulletin.h"
#include "text/short_text.h"

namespace statusgen {

struct RunContext;

// One Export or Import bulletin: its conferences in the bulletin's order
// and the figures of its totals lines.
struct BulletinFigures {
  bool Written = false;
  std::string Path;  // as configured (a DOS path)
  text::ShortText<8> FirstDate, LastDate;
  std::vector<TableRow> Rows;
  std::int32_t RowCount = 0;  // "in N conferences"
  std::int64_t PeriodTotal = 0, TodayTotal = 0, TodayConferences = 0;
};

// A networks list bulletin of one pass.
struct NetworkBulletinFigures {
  bool Import = false;
  text::ShortText<18> Network;
  BulletinFigures Bulletin;
};

struct RunFigures {
  BulletinFigures Export, Import;
  std::vector<NetworkBulletinFigures> Networks;
};

// After the pass's bulletin: its rows (the sorted conference table), dates
// and sums, into the Export or Import figures.
void NotePassFigures(RunContext& ctx);
// A networks list bulletin about to be written over `rows` (the block's
// selection, in any order). Its figures are those the bulletin shows: an
// empty selection is one row, "No Conference Data", with no messages.
void NoteNetworkBulletin(RunContext& ctx, std::string_view path,
                         const text::ShortText<18>& network_name,
                         const std::vector<TableRow>& rows);

}  // namespace statusgen
