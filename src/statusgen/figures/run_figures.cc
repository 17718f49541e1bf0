/*
 * Fills ctx.Figures with what each bulletin shows, ready to be put in the figures file. A pass has
 * one fixed place there, taken by name and overwritten on each call, while network bulletins are
 * added to a growing list in the order they are noted. Both ways end in Sum, which needs the rows
 * to be in place first.
 */
#include "statusgen/figures/run_figures.h"

#include "statusgen/run_context.h"

namespace statusgen {

namespace {

// The sums a table bulletin shows: the period's messages, and today's over
// the rows with messages today.
void Sum(BulletinFigures& figures) {
  figures.PeriodTotal = figures.TodayTotal = figures.TodayConferences = 0;
  for (const TableRow& row : figures.Rows) {
    figures.PeriodTotal += row.Period;
    if (row.Today > 0) {
      figures.TodayTotal += row.Today;
      ++figures.TodayConferences;
    }
  }
}

}  // namespace

void NotePassFigures(RunContext& ctx) {
  const bool import = ctx.CurrentPass == "Import";
  BulletinFigures& figures = import ? ctx.Figures.Import : ctx.Figures.Export;
  // Starting from an empty value drops the rows of an earlier call, which push_back below would
  // otherwise add to.
  figures = BulletinFigures{};
  figures.Written = true;
  figures.Path = ctx.CurrentBulletinPath.str();
  figures.FirstDate = ctx.FirstDate;
  figures.LastDate = ctx.LastDate;
  const PassTally& table = ctx.Conferences;
  for (int slot = 1; slot <= table.Used; ++slot) {
    figures.Rows.push_back(
        {table.Names[slot], table.Counts[slot][kPeriodCount], table.Counts[slot][kTodayCount]});
  }
  figures.RowCount = table.Used;
  Sum(figures);
}

void NoteNetworkBulletin(RunContext& ctx, std::string_view path,
                         const text::ShortText<18>& network_name,
                         const std::vector<TableRow>& rows) {
  NetworkBulletinFigures network;
  network.Import = ctx.CurrentPass == "Import";
  network.Network = network_name;
  BulletinFigures& figures = network.Bulletin;
  figures.Written = true;
  figures.Path = std::string(path);
  figures.FirstDate = ctx.FirstDate;
  figures.LastDate = ctx.LastDate;
  figures.Rows = rows;
  // Rows stays empty for an empty selection, but the count is 1 for the row the bulletin shows
  // instead.
  figures.RowCount = rows.empty() ? 1 : static_cast<std::int32_t>(rows.size());
  Sum(figures);
  ctx.Figures.Networks.push_back(std::move(network));
}

}  // namespace statusgen
