#include "console/console_routines.h"

#include <gtest/gtest.h>

#include "console/banner.h"
#include "os/screen.h"

namespace console {

namespace {

TEST(ConsoleRoutinesTest, WriteBracketedColoursTheParentheses) {
  os::Screen screen;
  os::Platform sys;
  sys.console = &screen;
  ConsoleState out{&sys, true, 7};
  WriteBracketed(out, "(10) VESKORAN.LUP");
  const int want[] = {14, 11, 11, 14, 15, 15};
  for (int column = 1; column <= 6; ++column)
    EXPECT_EQ(screen.At(column, 1).attribute, want[column - 1]) << column;
  EXPECT_EQ(screen.Attribute(), 15);
  // "(" without ")" leaves light cyan in force.
  WriteBracketed(out, "(open");
  EXPECT_EQ(screen.Attribute(), 11);
}

TEST(ConsoleRoutinesTest, MonochromeChangesNoAttribute) {
  os::Screen screen;
  screen.SetAttribute(0x17);
  os::Platform sys;
  sys.console = &screen;
  ConsoleState out{&sys, false, 0x17};
  WriteColoured(out, 140, "x");
  WriteBracketed(out, "(y)");
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(screen.At(column, 1).attribute, 0x17);
  // With colour the background stays.
  out.ColourEnabled = true;
  SetColour(out, 140);
  EXPECT_EQ(screen.Attribute(), (0x17 & 0x70) | 140);
}

TEST(ConsoleRoutinesTest, DateAndTimeTexts) {
  struct Case {
    os::DateTime when;
    const char* date;
    const char* name;
    const char* time;
  };
  const Case cases[] = {
      {{2000, 1, 1, 6, 0, 0}, "01-01-00", "Saturday", "00:00a"},
      {{1995, 8, 5, 6, 0, 5}, "08-05-95", "Saturday", "00:05a"},
      {{2003, 12, 31, 3, 9, 30}, "12-31-03", "Wednesday", "09:30a"},
      {{1996, 3, 12, 2, 12, 0}, "03-12-96", "Tuesday", "12:00p"},
      {{1996, 3, 12, 2, 13, 7}, "03-12-96", "Tuesday", "01:07p"},
      {{1996, 3, 12, 2, 23, 59}, "03-12-96", "Tuesday", "11:59p"},
  };
  for (const Case& c : cases) {
    DateTimeTexts texts = MakeDateTimeTexts(c.when);
    EXPECT_EQ(texts.TodayDate.view(), c.date);
    EXPECT_EQ(texts.TodayName.view(), c.name);
    EXPECT_EQ(texts.StartTime.view(), c.time);
  }
}

TEST(BannerTest, DrawsTheBoxCellByCell) {
  os::Screen screen;
  os::Platform sys;
  sys.console = &screen;
  ConsoleState out{&sys, true, 7};
  DrawBanner(out);
  EXPECT_EQ(screen.RowText(1),
            "\xDA" + std::string(23, '\xC4') + "\xC2" + std::string(33, '\xC4') + "\xBF");
  EXPECT_EQ(screen.RowText(2),
            "\xB3  Network Mail Status  \xB3  Marrowvennik Version 2-A beta  \xB3");
  EXPECT_EQ(screen.RowText(3),
            "\xC3" + std::string(23, '\xC4') + "\xC1" + std::string(33, '\xC4') + "\xB4");
  EXPECT_EQ(screen.RowText(5), "\xC0" + std::string(57, '\xC4') + "\xD9");
  std::string row4 = screen.RowText(4);
  ASSERT_EQ(row4.size(), 59u);
  EXPECT_EQ(row4.substr(0, 11), "\xB3          ");
  EXPECT_EQ(row4.substr(48), std::string(10, ' ') + "\xB3");
  // Colours: frame light green, title yellow, edition brown, notice pieces.
  EXPECT_EQ(screen.At(1, 1).attribute, 10);
  EXPECT_EQ(screen.At(4, 2).attribute, 14);
  EXPECT_EQ(screen.At(25, 2).attribute, 10);
  EXPECT_EQ(screen.At(28, 2).attribute, 6);
  EXPECT_EQ(screen.At(59, 2).attribute, 10);
  std::size_t heart1 = row4.find('\x03');
  std::size_t heart2 = row4.rfind('\x03');
  ASSERT_NE(heart1, heart2);
  EXPECT_EQ(heart2, 47u);  // the notice fills columns 12 to 48
  EXPECT_EQ(screen.At(12, 4).attribute, 9);
  EXPECT_EQ(screen.At(static_cast<int>(heart1) + 1, 4).attribute, 4);
  EXPECT_EQ(screen.At(static_cast<int>(heart1) + 2, 4).attribute, 15);
  EXPECT_EQ(screen.At(static_cast<int>(heart2) + 1, 4).attribute, 4);
  EXPECT_EQ(screen.At(59, 4).attribute, 10);
  // The cursor stays on the fifth row, white selected.
  EXPECT_EQ(screen.Row(), 5);
  EXPECT_EQ(screen.Column(), 60);
  EXPECT_EQ(screen.Attribute(), 15);
}

}  // namespace

}  // namespace console
