/*
 * Draws the banner and a centred line on a fake screen, then checks the text, the colours and
 * where the cursor is left. Rows and columns count from 1, and the box characters are single CP437
 * bytes, so a string's size is its width in columns.
 */
#include "cleanup/cleanup_banner.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

std::string Dashes(int count) { return std::string(count, '\xC4'); }

TEST(DrawCleanupBannerTest, TheBoxAndItsColours) {
  support::CleanupFakes fakes;
  auto ctx = fakes.Context({});
  ctx->Out.ColourEnabled = true;
  DrawCleanupBanner(*ctx, false);
  const os::Screen& screen = fakes.screen();
  // Corner, 29 dashes, tee, 26 dashes and corner make 58 columns, with the tee at 1 + 29 + 1 = 31.
  EXPECT_EQ(screen.RowText(1), "\xDA" + Dashes(29) + "\xC2" + Dashes(26) + "\xBF");
  EXPECT_EQ(screen.RowText(2),
            "\xB3 Network Mail Status CleanUp \xB3 Marrowvennik Version 2-A \xB3");
  EXPECT_EQ(screen.RowText(3), "\xC3" + Dashes(29) + "\xC1" + Dashes(26) + "\xB4");
  EXPECT_EQ(screen.RowText(4),
            "\xB3          Freeware for sysops with love \x03Tidy\x03          \xB3");
  EXPECT_EQ(screen.RowText(5), "\xC0" + Dashes(56) + "\xD9");
  EXPECT_EQ(screen.RowText(1).size(), 58u);
  EXPECT_EQ(screen.RowText(4).size(), 58u);
  // The inner divider stands in column 31, under the tee.
  EXPECT_EQ(screen.At(31, 2).character, 0xB3);
  EXPECT_EQ(screen.At(31, 1).character, 0xC2);

  EXPECT_EQ(screen.At(1, 1).attribute, 10);
  EXPECT_EQ(screen.At(3, 2).attribute, 14);
  EXPECT_EQ(screen.At(31, 2).attribute, 10);
  EXPECT_EQ(screen.At(33, 2).attribute, 6);
  EXPECT_EQ(screen.At(58, 2).attribute, 10);
  // Border and ten blanks put the notice at column 12; its first piece takes 30 columns, so the
  // next ones start at 42, 43 and 47.
  EXPECT_EQ(screen.At(12, 4).attribute, 9);
  EXPECT_EQ(screen.At(42, 4).attribute, 4);
  EXPECT_EQ(screen.At(43, 4).attribute, 15);
  EXPECT_EQ(screen.At(47, 4).attribute, 4);
  EXPECT_EQ(screen.At(48, 4).attribute, 10);
  EXPECT_EQ(screen.At(1, 5).attribute, 10);
  // The cursor stays on the last row, light green still in force.
  EXPECT_EQ(screen.Row(), 5);
  EXPECT_EQ(screen.Column(), 59);
  // The mask leaves the background bits out of the comparison.
  EXPECT_EQ(screen.Attribute() & 0x8F, 10);
}

TEST(DrawCleanupBannerTest, CentredOnTheScreen) {
  support::CleanupFakes fakes;
  auto ctx = fakes.Context({});
  DrawCleanupBanner(*ctx, true);
  for (int row = 1; row <= 5; ++row) {
    // Index 11 is the left border, the first character that is no blank; 11 + 58 gives the 69
    // below.
    EXPECT_EQ(fakes.screen().RowText(row).substr(0, 12).find_first_not_of(' '), 11u);
    EXPECT_EQ(fakes.screen().RowText(row).size(), 69u);
  }
}

TEST(WriteCentredLineTest, ClearsTheRowAndCentres) {
  support::CleanupFakes fakes;
  auto ctx = fakes.Context({});
  fakes.screen().GoTo(1, 3);
  fakes.screen().Write(std::string(80, 'x'));
  WriteCentredLine(*ctx, 3, "abcd");
  // The text starts in column 40 - 4 / 2 = 38; an x left on either side would fail this too.
  EXPECT_EQ(fakes.screen().RowText(3), std::string(37, ' ') + "abcd");
  EXPECT_EQ(fakes.screen().Row(), 4);
  EXPECT_EQ(fakes.screen().Column(), 1);
}

}  // namespace

}  // namespace cleanup
