/*
 * Writes the first and last framed line of a bulletin, picks the colour of a count and finds the
 * indent that centres a line. The two writers use what the context holds, so BulletinFile must be
 * open and BulletinWidth, RuleLine1 and, for the tag line, TagStart and TagResume must be set
 * before the call.
 */
#include "statusgen/bulletins/frame_lines.h"

#include <string>

#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

const char* const VersionTag = "Veskoran v2-A beta";

namespace {

// The first `count` characters of the heavy rule (none for count <= 0).
std::string_view RuleStart(const RunContext& ctx, int count) {
  // Without this test a negative count would turn into a huge unsigned length and give the whole
  // rule.
  if (count <= 0) return {};
  return ctx.Colours.RuleLine1.view().substr(0, static_cast<std::size_t>(count));
}

}  // namespace

void WriteTopRule(RunContext& ctx) {
  const int width = ctx.Layout.BulletinWidth;
  const int name_length = static_cast<int>(ctx.BoardName.size());
  // The odd character goes to the right.
  const int left = (width - name_length - 2) / 2;
  const int right = width - name_length - 2 - left;
  BulletinLine line;
  line.Add(Colour::kGreen, std::string(RuleStart(ctx, left)) + "(")
      .Add(Colour::kRed, ctx.BoardName);
  line.Add(Colour::kGreen, ")" + std::string(RuleStart(ctx, right)));
  ctx.BulletinFile->WriteLine(Render(line, ctx.Colours));
}

void WriteTagLine(RunContext& ctx) {
  const ColourSet& c = ctx.Colours;
  const BulletinLayout& layout = ctx.Layout;
  BulletinLine line;
  line.Add(Colour::kGreen, std::string(RuleStart(ctx, layout.TagStart)) + "(");
  line.Add(Colour::kRed, VersionTag).Add(Colour::kGreen, ")");
  const int rest = layout.BulletinWidth - layout.TagResume;
  // Width 76 with TagStart 5 and TagResume 25 leaves 51 rule characters: 5 + 20 for the bracketed
  // tag + 51 = 76.
  if (rest > 0 && layout.TagResume >= 1) {
    line.Plain(text::Columns(c.RuleLine1.view(), static_cast<std::size_t>(layout.TagResume),
                             static_cast<std::size_t>(rest)));
  }
  line.Plain(c.ClosingReset);
  ctx.BulletinFile->WriteLine(Render(line, c));
}

std::string_view CountColour(const RunContext& ctx, std::int32_t count) {
  if (count > 3999) return ctx.Colours.Red;
  if (count > 999) return ctx.Colours.Magenta;
  return ctx.Colours.Cyan;
}

std::string CentringIndent(int width, const BulletinLine& line) {
  return text::Blanks((width - Width(line)) / 2);
}

}  // namespace statusgen
