/*
 * Writes a five-line box with the time of the last transfer, today's total and the total of the
 * whole period. The period line sets the width of the box, so the sums are made first and the
 * rule, margin and indents follow from them. The caller has to select the display format and set
 * the pass and dates beforehand; the colours, the layout and the open file stay changed in the
 * context afterwards.
 */
#include "statusgen/bulletins/last_mail_bulletin.h"

#include <string>

#include "platform/diagnostics.h"
#include "platform/text_helpers.h"
#include "statusgen/bulletins/frame_lines.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/tallies.h"

namespace {

// Cuts or lengthens the heavy rule to `width`, keeping its own character.
void FitRuleLine(ColourSet& c, int width) {
  std::string rule(c.RuleLine1.view().substr(0, static_cast<std::size_t>(width)));
  // A rule that still has text is continued in its own character; an empty one takes RuleChar1,
  // and "=" only when that is empty too.
  const char fill = !rule.empty() ? rule[0] : (!c.RuleChar1.empty() ? c.RuleChar1[0] : '=');
  while (static_cast<int>(rule.size()) < width) rule += fill;
  c.RuleLine1 = rule;
}

}  // namespace

void WriteLastMailBulletin(RunContext& ctx) {
  // Stored in the context, not just shown: code that runs later sees the start time as well.
  if (ctx.LastRunTime.empty()) ctx.LastRunTime = ctx.StartTime;

  int dos_error = 0;
  ctx.BulletinFile =
      OpenTextForWriting(ctx.sys, ctx.TransferBulletinPath, WriteMode::kReplace, dos_error);
  // Both texts are set before the stop. FatalStop must not return, since the code below uses the
  // file unchecked.
  if (!ctx.BulletinFile) {
    ctx.ErrorMessage = "Error opening " + ctx.TransferBulletinPath;
    ctx.Problem = "cannot create the last mail transfer bulletin (configuration line 7) " +
                  FileAndReason(ctx.sys, ctx.TransferBulletinPath);
    FatalStop(ctx);
  }

  ColourSet& c = ctx.Colours;
  BulletinLayout& layout = ctx.Layout;
  const std::string used = Decimal(ctx.Conferences.Used);

  // Has to run before the width is measured, which needs the digits of PeriodTotal.
  SumPeriod(ctx);
  // The width counts the plain digits of the total, not the grouped text.
  const std::string width_text = "Total Messages " + ctx.FirstDate + " through " + ctx.LastDate +
                                 " in " + used + " conferences: " + Decimal(ctx.PeriodTotal);
  // For "Total Messages 03-01-96 through 03-12-96 in 3 conferences: 1297" this is 63 + 5 = 68. The
  // extra columns hold the indent of 2 and the commas of the grouped total.
  const int width = static_cast<int>(width_text.size()) + 5;
  // Must come before WriteTopRule and WriteTagLine, which only cut pieces from the rule and cannot
  // lengthen it.
  FitRuleLine(c, width);
  layout.BulletinWidth = width;
  layout.Margin = Blanks((79 - width) / 2);
  layout.TotalsIndent = "  ";

  const std::string title_text =
      "The Last " + ctx.NetworkName + " Import Mail was " + ctx.LastDate + " at " + ctx.LastRunTime;
  layout.TitleIndent = Blanks((width - static_cast<int>(title_text.size())) / 2);

  SumToday(ctx);
  const std::string today_total = GroupNumber(ctx.TodayTotal);
  // Measured with the table's conference count, although the line shows
  // the count of today's conferences.
  const std::string today_text =
      "Total Messages Imported in " + used + " conferences: " + today_total;
  const ShortText<24> today_indent = Blanks((width - static_cast<int>(today_text.size())) / 2);

  // With an indent of 2 this is 1: one rule character and the bracket, so that the tag's text
  // starts in the same column as the period line.
  layout.TagStart = static_cast<int>(layout.TotalsIndent.size()) - 1;
  layout.TagResume = layout.TagStart + 20;

  TextWriter& file = *ctx.BulletinFile;
  file.Write(layout.Margin);
  WriteTopRule(ctx);
  file.WriteLine(layout.Margin + c.White + layout.TitleIndent + "The Last " + ctx.NetworkName +
                 " " + ctx.CurrentPass + " Mail was " + c.Yellow + ctx.LastImportDate + c.White +
                 " at " + c.Cyan + ctx.LastRunTime);
  file.WriteLine(layout.Margin + c.Magenta + today_indent + "Total Messages " + ctx.CurrentPass +
                 "ed in " + c.Red + Decimal(ctx.TodayConferenceCount) + c.Magenta +
                 " conferences: " + c.Green + today_total);
  file.WriteLine(layout.Margin + c.White + layout.TotalsIndent + "Total Messages " + c.Yellow +
                 ctx.FirstDate + c.White + " through " + c.Yellow + ctx.LastDate + c.White +
                 " in " + c.Cyan + used + c.White + " conferences: " + c.Red +
                 GroupNumber(ctx.PeriodTotal));
  file.Write(layout.Margin);
  WriteTagLine(ctx);
}
