#include "cleanup/cleanup_banner.h"

#include <string>

#include "console/banner.h"
#include "text/text_helpers.h"

const BannerNotice kCleanupNotice = {"Freeware for sysops with love ", "Tidy"};

void DrawCleanupBanner(CleanupContext& ctx, bool centred) {
  Console& con = Con(ctx);
  const std::string margin = Blanks(centred ? (80 - 58) / 2 : 0);
  WriteLineColoured(ctx.Out, 10, margin + BoxRule('\xDA', 29, '\xC2', 26, '\xBF'));
  con.Write(margin + "\xB3 ");
  WriteColoured(ctx.Out, 14, "Network Mail Status CleanUp");
  WriteColoured(ctx.Out, 10, " \xB3 ");
  WriteColoured(ctx.Out, 6, "Marrowvennik Version 2-A");
  WriteLineColoured(ctx.Out, 10, " \xB3");
  con.Write(margin + BoxRule('\xC3', 29, '\xC1', 26, '\xB4'));
  con.EndLine();
  con.Write(margin + "\xB3 ");
  WriteColoured(ctx.Out, 9, Blanks(9));
  WriteNotice(ctx.Out, kCleanupNotice);
  WriteLineColoured(ctx.Out, 10, Blanks(9) + " \xB3");
  con.Write(margin + BoxRule('\xC0', 56, 0, 0, '\xD9'));
}

void WriteCentredLine(CleanupContext& ctx, int row, std::string_view text) {
  Console& con = Con(ctx);
  con.GoTo(1, row);
  con.ClearToEndOfLine();
  // A text wider than the screen starts at its first column.
  int column = 40 - static_cast<int>(text.size()) / 2;
  con.GoTo(column < 1 ? 1 : column, row);
  con.Write(text);
  con.EndLine();
}
