/*
 * Draws the before-and-after comparison of the log, first in bytes, then in lines, from figures
 * already in the context. SizeReport takes one report width from the longer size text for both
 * blocks, so their rules and differences line up. The helpers write at the cursor, so the order of
 * calls is the layout.
 */
#include "cleanup/size_report.h"

#include <algorithm>
#include <string>

#include "text/text_helpers.h"

namespace cleanup {

namespace {

// Reads the leading digits and stops at the first other character; a text with none gives 0.
std::uint64_t SizeValue(const text::ShortText<20>& text) {
  std::uint64_t value = 0;
  for (char c : text.view()) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A text already wider comes back whole; the test also keeps the unsigned subtraction from
// wrapping.
std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() < width ? text::Blanks(static_cast<int>(width - text.size())) + text : text;
}

}  // namespace

void WriteReportRule(CleanupContext& ctx, int report_width) {
  console::SetColour(ctx.Out, 15);
  Con(ctx).Write(text::Blanks(14) + std::string(report_width > 0 ? report_width : 0, '\xCD'));
  Con(ctx).EndLine();
}

// The 14 extra columns match the labels' length, so the number ends under the sizes. Colour 10
// stays set for the caller's next words.
void WriteDifference(CleanupContext& ctx, int report_width, std::int64_t difference) {
  std::string text = " " + text::Decimal(difference);
  console::WriteColoured(ctx.Out, 11, PadLeft(text, static_cast<std::size_t>(report_width) + 14));
  console::SetColour(ctx.Out, 10);
}

void SizeReport(CleanupContext& ctx) {
  os::Console& con = Con(ctx);
  ctx.StatusRow += 5;
  con.GoTo(1, ctx.StatusRow);
  con.EndLine();

  std::string start_lines = text::Decimal(ctx.StartLines);
  std::string end_lines = text::Decimal(ctx.EndLines);
  std::size_t lines_width = std::max(start_lines.size(), end_lines.size());
  // Every digit of a 32-bit count.
  text::ShortText<11> start_lines_text = PadLeft(start_lines, lines_width);
  text::ShortText<11> end_lines_text = PadLeft(end_lines, lines_width);

  // Equal sizes end the report here, before the line counts.
  if (ctx.StartSizeText == ctx.EndSizeText) {
    console::WriteColoured(ctx.Out, 13, "  No change in LOG file");
    con.ClearToEndOfLine();
    return;
  }

  const std::size_t start_width = ctx.StartSizeText.size();
  const std::size_t end_width = ctx.EndSizeText.size();
  console::WriteColoured(ctx.Out, 15, "  Start Size: ");
  console::WriteLineColoured(ctx.Out, 14, ctx.StartSizeText);
  console::WriteColoured(ctx.Out, 15, "    End Size: ");
  // A shorter end size stands right-aligned under the start size; a longer one sticks out.
  con.Write(text::Blanks(static_cast<int>(start_width) - static_cast<int>(end_width)));
  console::WriteLineColoured(ctx.Out, 14, ctx.EndSizeText);
  const int report_width = static_cast<int>(std::max(start_width, end_width));
  WriteReportRule(ctx, report_width);
  const std::uint64_t start_size = SizeValue(ctx.StartSizeText);
  const std::uint64_t end_size = SizeValue(ctx.EndSizeText);
  // Larger minus smaller, as unsigned subtraction would wrap: 120000 and 95000 give 25000, padded
  // to 20 columns.
  WriteDifference(ctx, report_width,
                  static_cast<std::int64_t>(start_size > end_size ? start_size - end_size
                                                                  : end_size - start_size));
  con.Write(start_size > end_size ? " bytes smaller" : " bytes larger");
  con.EndLine();
  con.EndLine();

  // Both counts were padded to one width, so one pad serves both: 950 and 1020 take 4 columns,
  // leaving 2 of 6.
  std::string pad = text::Blanks(report_width - static_cast<int>(start_lines_text.size()));
  console::WriteColoured(ctx.Out, 15, "  Start Size: ");
  console::WriteLineColoured(ctx.Out, 14, pad + start_lines_text);
  console::WriteColoured(ctx.Out, 15, "    End Size: ");
  console::WriteLineColoured(ctx.Out, 14, pad + end_lines_text);
  WriteReportRule(ctx, report_width);
  std::int64_t start = ctx.StartLines;
  std::int64_t end = ctx.EndLines;
  WriteDifference(ctx, report_width, start > end ? start - end : end - start);
  // Sizes can differ while counts match, which shows 0 and the third wording.
  if (start > end) {
    con.Write(" lines shorter");
  } else if (end > start) {
    con.Write(" lines longer");
  } else {
    con.Write(" line change");
  }
}

}  // namespace cleanup
