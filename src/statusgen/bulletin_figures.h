// The figures of a run for the figures file (--figures): what each bulletin
// shows, as numbers. The passes note them as they write their bulletins
// (statusgen/figures/run_figures.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statusgen/table_row.h"
#include "text/short_text.h"

namespace statusgen {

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

}  // namespace statusgen
