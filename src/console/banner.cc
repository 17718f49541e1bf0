#include "console/banner.h"

#include <string>

#include "text/text_helpers.h"

namespace console {

const BannerNotice kBannerNotice = {"Freeware for sysops with love ", "Enjoy"};
const BannerNotice kHelpNotice = {"Freeware for sysops ", "Enjoy"};

std::string BoxRule(char left, int first, char middle, int second, char right) {
  std::string line(1, left);
  line += std::string(first, '\xC4');
  if (middle != 0) line += middle;
  line += std::string(second, '\xC4');
  line += right;
  return line;
}

void WriteNotice(ConsoleState& out, const BannerNotice& notice) {
  WriteColoured(out, 9, notice.text1);
  WriteColoured(out, 4, "\x03");
  WriteColoured(out, 15, notice.text2);
  WriteColoured(out, 4, "\x03");
}

void DrawBanner(ConsoleState& out) {
  os::Console& con = ConsoleOf(out);
  WriteLineColoured(out, 10, BoxRule('\xDA', 23, '\xC2', 33, '\xBF'));
  con.Write("\xB3 ");
  WriteColoured(out, 14, " Network Mail Status");
  WriteColoured(out, 10, "  \xB3  ");
  WriteColoured(out, 6, "Marrowvennik Version 2-A beta");
  WriteLineColoured(out, 10, "  \xB3");
  con.Write(BoxRule('\xC3', 23, '\xC1', 33, '\xB4'));
  con.EndLine();
  con.Write("\xB3 ");
  WriteColoured(out, 9, text::Blanks(9));
  WriteNotice(out, kBannerNotice);
  WriteLineColoured(out, 10, text::Blanks(9) + " \xB3");
  con.Write(BoxRule('\xC0', 57, 0, 0, '\xD9'));
  SetColour(out, 15);
}

}  // namespace console
