/*
 * Writes a five-line centred bulletin: top rule, title, today's total, the period's total and tag
 * line. The period totals line sets the box width, and the rule, margin and indents are fitted to
 * that width before anything is written. The sums must be made before the lines that show them,
 * and the layout before WriteTopRule and WriteTagLine, which read it from the context.
 */
#include "statusgen/bulletins/last_mail_bulletin.h"

#include <string>

#include "os/diagnostics.h"
#include "statusgen/bulletins/frame_lines.h"
#include "statusgen/bulletins/period_totals_line.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// Cuts or lengthens the heavy rule to `width`, keeping its own character.
void FitRuleLine(ColourSet& c, int width) {
  std::string rule(c.RuleLine1.view().substr(0, static_cast<std::size_t>(width)));
  // A rule with no characters left takes RuleChar1, and '=' when that is empty too.
  const char fill = !rule.empty() ? rule[0] : (!c.RuleChar1.empty() ? c.RuleChar1[0] : '=');
  while (static_cast<int>(rule.size()) < width) rule += fill;
  c.RuleLine1 = rule;
}

BulletinLine TitleLine(std::string_view network, std::string_view pass, std::string_view date,
                       std::string_view time) {
  BulletinLine line;
  line.Add(Colour::kWhite,
           "The Last " + std::string(network) + " " + std::string(pass) + " Mail was ");
  line.Add(Colour::kYellow, date).Add(Colour::kWhite, " at ").Add(Colour::kCyan, time);
  return line;
}

BulletinLine TodayLine(std::string_view pass, std::string_view conferences,
                       std::string_view total) {
  BulletinLine line;
  line.Add(Colour::kMagenta, "Total Messages " + std::string(pass) + "ed in ");
  line.Add(Colour::kRed, conferences).Add(Colour::kMagenta, " conferences: ");
  line.Add(Colour::kGreen, total);
  return line;
}

}  // namespace

void WriteLastMailBulletin(RunContext& ctx) {
  if (ctx.LastRunTime.empty()) ctx.LastRunTime = ctx.StartTime;

  os::FileFailure failure;
  ctx.BulletinFile =
      os::OpenTextForWriting(ctx.sys, ctx.TransferBulletinPath, os::WriteMode::kReplace, failure);
  if (!ctx.BulletinFile) {
    ctx.ErrorMessage = "Error opening " + ctx.TransferBulletinPath;
    ctx.Problem = "cannot create the last mail transfer bulletin (configuration line 7) " +
                  os::FileAndReason(ctx.sys, ctx.TransferBulletinPath, failure);
    // FatalStop has to end the run here: the writer is null and is used below without another
    // check.
    FatalStop(ctx);
  }

  ColourSet& c = ctx.Colours;
  BulletinLayout& layout = ctx.Layout;
  const std::string used = text::Decimal(ctx.Conferences.Used);

  SumPeriod(ctx);
  const PeriodTotals period = {ctx.FirstDate.str(), ctx.LastDate.str(), used,
                               GroupNumber(ctx.PeriodTotal)};
  // The width counts the plain digits of the total, not the grouped text.
  PeriodTotals measured_period = period;
  measured_period.Total = text::Decimal(ctx.PeriodTotal);
  // With 1,297 messages in 3 conferences the line measures 63 characters with the plain 1297, so
  // the box is 68 and the margin (79 - 68) / 2 = 5.
  const int width = Width(PeriodTotalsLine(measured_period)) + 5;
  FitRuleLine(c, width);
  layout.BulletinWidth = width;
  layout.Margin = text::Blanks((79 - width) / 2);
  layout.TotalsIndent = "  ";

  // Centred as an Import of LastDate, whatever the pass and the date shown.
  const BulletinLine title =
      TitleLine(ctx.NetworkName, ctx.CurrentPass, ctx.LastImportDate, ctx.LastRunTime);
  // For the network Orbnet the measured title has 50 characters: (68 - 50) / 2 gives 9 blanks.
  layout.TitleIndent =
      CentringIndent(width, TitleLine(ctx.NetworkName, "Import", ctx.LastDate, ctx.LastRunTime));

  SumToday(ctx);
  const std::string today_total = GroupNumber(ctx.TodayTotal);
  const BulletinLine today =
      TodayLine(ctx.CurrentPass, text::Decimal(ctx.TodayConferenceCount), today_total);
  // Centred as an Import, with the table's conference count, although the
  // line shows the count of today's conferences.
  const text::ShortText<24> today_indent =
      CentringIndent(width, TodayLine("Import", used, today_total));

  // The two blanks of TotalsIndent give TagStart 1: one rule character, then the bracketed tag of
  // 20, then the rule again from 21.
  layout.TagStart = static_cast<int>(layout.TotalsIndent.size()) - 1;
  layout.TagResume = layout.TagStart + 20;

  os::TextWriter& file = *ctx.BulletinFile;
  // WriteTopRule and WriteTagLine add no margin of their own, so it is written raw in front of
  // each.
  file.Write(layout.Margin);
  WriteTopRule(ctx);
  auto write = [&](std::string_view indent, const BulletinLine& line) {
    file.WriteLine(Render(IndentedBefore(layout.Margin, IndentedAfterCode(indent, line)), c));
  };
  write(layout.TitleIndent, title);
  write(today_indent, today);
  write(layout.TotalsIndent, PeriodTotalsLine(period));
  file.Write(layout.Margin);
  WriteTagLine(ctx);
}

}  // namespace statusgen
