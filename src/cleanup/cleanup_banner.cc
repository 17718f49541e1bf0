/*
 * Draws the clean-up's two-row box at the cursor, switching colours between frame and text, and
 * writes single centred lines on an 80-column screen.
 */
#include "cleanup/cleanup_banner.h"

#include <string>

#include "console/banner.h"
#include "text/text_helpers.h"

namespace cleanup {

const console::BannerNotice kCleanupNotice = {"Freeware for sysops with love ", "Tidy"};

void DrawCleanupBanner(CleanupContext& ctx, bool centred) {
  os::Console& con = Con(ctx);
  // The box is 58 columns wide: cells of 29 and 26 plus three frame characters, or 56 plus two on
  // the bottom rule. Centred, that leaves a margin of 11. A longer title needs its cell widened in
  // every rule.
  const std::string margin = text::Blanks(centred ? (80 - 58) / 2 : 0);
  console::WriteLineColoured(ctx.Out, 10,
                             margin + console::BoxRule('\xDA', 29, '\xC2', 26, '\xBF'));
  con.Write(margin + "\xB3 ");
  console::WriteColoured(ctx.Out, 14, "Network Mail Status CleanUp");
  console::WriteColoured(ctx.Out, 10, " \xB3 ");
  console::WriteColoured(ctx.Out, 6, "Marrowvennik Version 2-A");
  console::WriteLineColoured(ctx.Out, 10, " \xB3");
  con.Write(margin + console::BoxRule('\xC3', 29, '\xC1', 26, '\xB4'));
  con.EndLine();
  con.Write(margin + "\xB3 ");
  console::WriteColoured(ctx.Out, 9, text::Blanks(9));
  console::WriteNotice(ctx.Out, kCleanupNotice);
  console::WriteLineColoured(ctx.Out, 10, text::Blanks(9) + " \xB3");
  con.Write(margin + console::BoxRule('\xC0', 56, 0, 0, '\xD9'));
}

void WriteCentredLine(CleanupContext& ctx, int row, std::string_view text) {
  os::Console& con = Con(ctx);
  con.GoTo(1, row);
  // Clear the row first, or a shorter text would leave the ends of a longer one standing.
  con.ClearToEndOfLine();
  // A text wider than the screen starts at its first column.
  int column = 40 - static_cast<int>(text.size()) / 2;
  // 20 characters start at column 30; 80 would give column 0, which is raised to 1.
  con.GoTo(column < 1 ? 1 : column, row);
  con.Write(text);
  con.EndLine();
}

}  // namespace cleanup
