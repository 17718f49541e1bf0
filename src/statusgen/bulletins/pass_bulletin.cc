/*
 * Writes the Export or Import bulletin as a framed table of conferences in two columns, and offers
 * the same table writer for rows that a caller supplies. WriteExportImportBulletin opens the file,
 * sorts the tally and copies it into rows; WriteTableBulletin then measures the counts, fixes the
 * width and indents in the context and writes the lines from top to bottom. The sums pass through
 * fields of the context that later steps overwrite, so the order of the steps matters. With no
 * conference counted, the empty bulletins are written instead.
 */
#include "statusgen/bulletins/pass_bulletin.h"

#include <algorithm>
#include <string>

#include "console/console_routines.h"
#include "os/diagnostics.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/empty_bulletins.h"
#include "statusgen/bulletins/frame_lines.h"
#include "statusgen/bulletins/period_totals_line.h"
#include "statusgen/bulletins/visible_name.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// Number texts are made through WorkLine, as every number text is.
std::string Grouped(RunContext& ctx, std::int64_t value) {
  ctx.WorkLine = text::Decimal(value);
  GroupThousands(ctx);
  // A copy is returned because the next call overwrites both WorkLine and GroupedText.
  return ctx.GroupedText.str();
}

// The sums of the tallies, over the rows of this bulletin.
void SumRowsPeriod(RunContext& ctx, const std::vector<TableRow>& rows) {
  std::int32_t total = 0;
  for (const TableRow& row : rows) total = CheckedAdd(total, row.Period);
  ctx.PeriodTotal = total;
  ctx.TotalText = Grouped(ctx, total);
  // The totals line prints LastDate, so an empty one has to be filled in here, before that line is
  // built.
  if (ctx.LastDate.empty()) ctx.LastDate = ctx.TodayDate;
}

void SumRowsToday(RunContext& ctx, const std::vector<TableRow>& rows) {
  std::int32_t total = 0;
  std::int32_t conferences = 0;
  for (const TableRow& row : rows) {
    // A conference without messages today adds nothing and is not counted either, so the today
    // line can name fewer conferences than the totals line.
    if (row.Today > 0) {
      total = CheckedAdd(total, row.Today);
      ++conferences;
    }
  }
  ctx.TodayTotal = total;
  ctx.TodayConferenceCount = conferences;
  ctx.TotalText = Grouped(ctx, total);
  ctx.TodayConferenceCountText = text::Decimal(conferences);
}

// Puts "Total" over both period-count columns of the header.
void EditColumnHeader(text::ShortText<79>& header, int total_width) {
  std::string text(header.view());
  // For a total width of 5 the first word goes in at offset 31, the text is cut at 70 and the
  // second word ends it at 75. The min keeps insert within a shorter header, where it would
  // otherwise throw.
  const std::size_t at = std::min(text.size(), static_cast<std::size_t>(total_width + 26));
  text.insert(at, "Total");
  if (text.size() > static_cast<std::size_t>(total_width + 65)) text.resize(total_width + 65);
  text += "Total";
  header = text;
}

}  // namespace

std::string FormatConferenceCell(const RunContext& ctx, const TableRow& row, bool left,
                                 const CellWidths& widths) {
  const ColourSet& c = ctx.Colours;
  // One text built in place: a bulletin may have 1,500 rows.
  auto append_padded = [](std::string& out, std::string_view text, int width, char pad) {
    if (static_cast<int>(text.size()) < width) out.append(width - text.size(), pad);
    out += text;
  };
  // Name, dots and today's count share 27 columns: a name of 10 with a today width of 4 gets 13
  // dots. A name of 24 gives -1, so it gets no dots and makes the cell one column longer.
  const int dots = 27 - (static_cast<int>(row.Name.size()) + widths.TodayWidth);
  std::string cell;
  cell.reserve(96);
  cell += c.White.view();
  AppendVisibleName(cell, row.Name.view());
  cell += c.Blue.view();
  if (dots > 0) cell.append(static_cast<std::size_t>(dots), '.');
  cell += ' ';
  if (widths.AnyToday) {
    cell += c.Green.view();
    append_padded(cell, GroupNumber(row.Today), widths.TodayWidth, ' ');
  } else {
    cell += c.Blue.view();
    append_padded(cell, ".", widths.TodayWidth, '.');
  }
  cell += "  ";
  cell += CountColour(ctx, row.Period);
  // Taken after the colour code, so that its bytes do not count towards the nine columns: 1,234 is
  // followed by four blanks.
  const std::size_t period_start = cell.size();
  append_padded(cell, GroupNumber(row.Period), widths.TotalWidth, ' ');
  if (left) {
    // At least one blank, so the right cell never touches the left one.
    do {
      cell += ' ';
    } while (cell.size() - period_start < 9);
  }
  return cell;
}

void WriteTableBulletin(RunContext& ctx, const std::vector<TableRow>& rows,
                        std::string_view title_name, int row_count, RuleLines rules) {
  ColourSet& c = ctx.Colours;
  BulletinLayout& layout = ctx.Layout;
  os::TextWriter& file = *ctx.BulletinFile;

  // Column widths from the largest counts (never below zero).
  std::int32_t largest_today = 0;
  std::int32_t largest_period = 0;
  for (const TableRow& row : rows) {
    largest_today = std::max(largest_today, row.Today);
    largest_period = std::max(largest_period, row.Period);
  }
  CellWidths widths;
  // The least widths hold the usual columns in place; a count of 12,345 today widens its column to
  // 6, and the cell then has fewer dots.
  widths.TodayWidth = std::max(4, static_cast<int>(Grouped(ctx, largest_today).size()));
  widths.TotalWidth = std::max(5, static_cast<int>(Grouped(ctx, largest_period).size()));

  // EditColumnHeader inserts into whatever text it is given, so a header that was edited before
  // must go back to the template first.
  if (rules == RuleLines::kFresh) c.ColumnHeader = kColumnHeaderTemplate;
  EditColumnHeader(c.ColumnHeader, widths.TotalWidth);

  SumRowsPeriod(ctx, rows);
  const BulletinLine totals =
      PeriodTotalsLine({ctx.FirstDate.str(), ctx.LastDate.str(), text::Decimal(row_count),
                        Grouped(ctx, ctx.PeriodTotal)});

  // The usual header of 75 gives 76. A longer totals text decides instead: 77 characters give 79,
  // and 78 would give 80 but are held to 79.
  int width = static_cast<int>(c.ColumnHeader.size()) + 1;
  if (width < Width(totals)) width = Width(totals) + 2;
  width = std::min(width, 79);
  layout.BulletinWidth = width;
  if (rules == RuleLines::kFresh) {
    c.RuleLine1 = text::Repeat(c.RuleChar1, width);
    c.RuleLine2 = text::Repeat(c.RuleChar2, width);
  } else {
    // Cutting cannot lengthen a rule, so with kCut the rules must come in at least as long as the
    // width.
    c.RuleLine1 = c.RuleLine1.view().substr(0, width);
    c.RuleLine2 = c.RuleLine2.view().substr(0, width);
  }

  BulletinLine title;
  title.Add(Colour::kWhite,
            std::string(title_name) + " Network Mail " + ctx.CurrentPass + " Status: ");
  title.Add(Colour::kCyan, ctx.TodayName + ", ").Add(Colour::kYellow, ctx.TodayDate);
  title.Add(Colour::kWhite, ", ").Add(Colour::kCyan, ctx.StartTime);
  layout.TitleIndent = CentringIndent(width, title);
  layout.TotalsIndent = CentringIndent(width, totals);
  // A totals indent of 6 gives 5 rule characters before the tag and the rule again from 25. An
  // indent of 0 gives -1, and the tag then starts the line.
  layout.TagStart = static_cast<int>(layout.TotalsIndent.size()) - 1;
  layout.TagResume = layout.TagStart + 20;

  // Has to follow the period sum and the totals line: it puts today's total into TotalText, which
  // the today line prints further down.
  SumRowsToday(ctx, rows);
  widths.AnyToday = ctx.TodayTotal > 0;

  WriteTopRule(ctx);
  file.WriteLine(Render(IndentedBefore(layout.TitleIndent, title), c));
  file.WriteLine(c.Green + c.RuleLine1);
  file.WriteLine(c.Magenta + c.ColumnHeader);
  file.WriteLine(c.Green + c.RuleLine2);

  // Filled column by column; an odd row count leaves the last line a left cell.
  const std::size_t n = rows.size();
  const std::size_t half = n / 2;
  const std::size_t lines = n - half;
  for (std::size_t i = 0; i < lines; ++i) {
    std::string line = " " + FormatConferenceCell(ctx, rows[i], true, widths);
    if (i < half) line += FormatConferenceCell(ctx, rows[lines + i], false, widths);
    file.WriteLine(line);
  }

  file.WriteLine(c.Green + c.RuleLine1);
  if (ctx.TodayTotal > 0) {
    BulletinLine today;
    today.Add(Colour::kMagenta, "Total Messages " + ctx.CurrentPass + "ed ");
    today.Add(Colour::kWhite, ctx.TodayDate).Add(Colour::kMagenta, " in ");
    today.Add(Colour::kRed, ctx.TodayConferenceCountText).Add(Colour::kMagenta, " conferences: ");
    today.Add(Colour::kYellow, ctx.TotalText);
    // The title is already written, so its indent field is free to be used again for this line.
    layout.TitleIndent = CentringIndent(width, today);
    file.WriteLine(Render(IndentedBefore(layout.TitleIndent, today), c));
  }
  file.WriteLine(Render(IndentedBefore(layout.TotalsIndent, totals), c));
  WriteTagLine(ctx);
}

bool WriteExportImportBulletin(RunContext& ctx) {
  os::FileFailure failure;
  ctx.BulletinFile =
      os::OpenTextForWriting(ctx.sys, ctx.CurrentBulletinPath, os::WriteMode::kReplace, failure);
  if (!ctx.BulletinFile) {
    ctx.ErrorMessage = "Unable to open " + ctx.CurrentBulletinPath;
    ctx.Problem = "cannot create the " + ctx.CurrentPass + " bulletin (configuration line " +
                  (ctx.CurrentPass == "Export" ? "5" : "6") + ") " +
                  os::FileAndReason(ctx.sys, ctx.CurrentBulletinPath, failure);
    FatalStop(ctx);
  }
  PassTally& table = ctx.Conferences;
  if (table.Used < 1) {
    // The empty bulletins create this file again themselves.
    ctx.BulletinFile.reset();
    if (!WriteEmptyBulletins(ctx)) return false;
    // A log just begun anew at the change of month has nothing to count
    // yet, which is no fault: the run goes on (the networks bulletins say
    // "No Conference Data") and ends as usual.
    if (ctx.RolledOver) return true;
    ctx.ErrorMessage = "Conference count was zero";
    ctx.Problem = "no conference count in the caller log " +
                  os::QuotedHostPath(ctx.sys, ctx.CallerLogPath) +
                  ": both bulletins say \"No Entries Found!\"";
    FatalStop(ctx);
  }
  // The table writer keeps the order it is given, so the sorting is done first; it also leaves the
  // tally itself sorted for later users.
  callerlog::SortTally(table);
  std::vector<TableRow> rows(static_cast<std::size_t>(table.Used));
  // Tally slots count from 1 up to and including Used, the rows from 0.
  for (int slot = 1; slot <= table.Used; ++slot) {
    TableRow& row = rows[slot - 1];
    row.Name = table.Names[slot];
    row.Period = table.Counts[slot][kPeriodCount];
    row.Today = table.Counts[slot][kTodayCount];
  }
  WriteTableBulletin(ctx, rows, ctx.NetworkName, table.Used, RuleLines::kCut);
  ctx.BulletinFile->Close();
  ctx.BulletinFile.reset();
  return true;
}

void ShowPassProgress(RunContext& ctx) {
  Con(ctx).GoTo(28, ctx.StatusRow);
  // Clears the old line counter at column 28 and what follows it, and keeps the words to the left.
  Con(ctx).ClearToEndOfLine();
  Con(ctx).GoTo(35, ctx.StatusRow);
  console::WriteColoured(ctx.Out, 15, ctx.CurrentPass + ": ");
  console::WriteColoured(
      ctx.Out, 12, ctx.CurrentPass == "Export" ? ctx.ExportBulletinName : ctx.ImportBulletinName);
  // The scan's line counter at column 28 is written in yellow.
  console::SetColour(ctx.Out, 14);
}

}  // namespace statusgen
