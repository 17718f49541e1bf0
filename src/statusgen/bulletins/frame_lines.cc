/*
 * Builds the top and tag lines that frame a bulletin, and picks colours and centring for the table
 * bulletins. The line writers take their rule from RuleLine1 and their measures from Layout, so
 * the caller has to select the format, set the layout and open BulletinFile first. They write no
 * margin; the caller puts it in front.
 */
#include "statusgen/bulletins/frame_lines.h"

#include <string>

#include "platform/text_helpers.h"
#include "statusgen/run_context.h"

// The tag is 18 characters, 20 with its brackets. The layouts count on this: TagResume is TagStart
// + 20.
const char* const VersionTag = "Veskoran v2-A beta";

namespace {

// The first `count` characters of the heavy rule (none for count <= 0).
std::string_view RuleStart(const RunContext& ctx, int count) {
  // A negative count turned into size_t would be huge and give the whole rule.
  if (count <= 0) return {};
  return ctx.Colours.RuleLine1.view().substr(0, static_cast<std::size_t>(count));
}

}  // namespace

void WriteTopRule(RunContext& ctx) {
  const ColourSet& c = ctx.Colours;
  const int width = ctx.Layout.BulletinWidth;
  const int name_length = static_cast<int>(ctx.BoardName.size());
  // The odd character goes to the right.
  const int left = (width - name_length - 2) / 2;
  // For width 76 and a name of 17, 57 characters are left: 28 on the left and 29 on the right.
  const int right = width - name_length - 2 - left;
  std::string line = c.Green + RuleStart(ctx, left) + "(" + c.Red + ctx.BoardName + c.Green + ")";
  line += RuleStart(ctx, right);
  ctx.BulletinFile->WriteLine(line);
}

void WriteTagLine(RunContext& ctx) {
  const ColourSet& c = ctx.Colours;
  const BulletinLayout& layout = ctx.Layout;
  std::string line =
      c.Green + RuleStart(ctx, layout.TagStart) + "(" + c.Red + VersionTag + c.Green + ")";
  // With TagResume 21 and width 76 this is 55, and 1 + 20 + 55 fills the box.
  const int rest = layout.BulletinWidth - layout.TagResume;
  if (rest > 0 && layout.TagResume >= 1) {
    line += Columns(c.RuleLine1.view(), static_cast<std::size_t>(layout.TagResume),
                    static_cast<std::size_t>(rest));
  }
  // The ANSI bulletins leave the caller's terminal with its attributes reset.
  if (ctx.WorkingFormat == "ANSI") line += "\x1B[0;m";
  ctx.BulletinFile->WriteLine(line);
}

std::string_view CountColour(const RunContext& ctx, std::int32_t count) {
  if (count > 3999) return ctx.Colours.Red;
  if (count > 999) return ctx.Colours.Magenta;
  return ctx.Colours.Cyan;
}

void CentreTodayLine(RunContext& ctx) {
  const std::string today = "Total Messages " + ctx.CurrentPass + "ed " + ctx.TodayDate + " in " +
                            ctx.TodayConferenceCountText + " conferences: " + ctx.TotalText;
  // May be negative for a narrow box; then no indent is added.
  const int indent = (ctx.Layout.BulletinWidth - static_cast<int>(today.size())) / 2;
  ctx.Layout.TitleIndent = ctx.Layout.TitleIndent + Blanks(indent);
}
