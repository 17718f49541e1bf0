/*
 * Checks that a line's measured width and visible text agree with the bytes Render writes. Fixed
 * expected strings pin the PCB codes and both ways of indenting; a sweep over the format table
 * then compares VisibleText of the written line with the pieces it came from. The last test feeds
 * VisibleText near-codes by hand.
 */
#include "statusgen/bulletins/bulletin_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace statusgen {

namespace {

// Two coloured pieces and one without a code, so that Render's optional code is exercised both
// ways.
BulletinLine Sample() {
  BulletinLine line;
  line.Add(Colour::kWhite, "Total ").Add(Colour::kYellow, "03-12-96").Plain(" plain");
  return line;
}

TEST(BulletinLineTest, RendersEachCodeBeforeItsTextAndMeasuresTheTexts) {
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  ctx->ConfiguredFormat = "PCB";
  SelectDisplayFormat(*ctx);
  const BulletinLine line = Sample();
  EXPECT_EQ(Render(line, ctx->Colours), "@X0FTotal @X0E03-12-96 plain");
  // 6 + 8 + 6 bytes of text; the two four-byte codes do not count.
  EXPECT_EQ(Width(line), 20);
  EXPECT_EQ(Render(IndentedBefore("  ", line), ctx->Colours), "  @X0FTotal @X0E03-12-96 plain");
  EXPECT_EQ(Render(IndentedAfterCode("  ", line), ctx->Colours), "@X0F  Total @X0E03-12-96 plain");
  EXPECT_EQ(Width(IndentedAfterCode("  ", line)), 22);
}

// In every display format and tone, what a reader sees of a written line is
// its pieces' text, and its width is that text's length: a new format's codes
// must be ones VisibleText knows.
TEST(BulletinLineTest, EveryFormatShowsThePiecesTextAndNothingElse) {
  BulletinLine line = Sample();
  for (Colour colour :
       {Colour::kMagenta, Colour::kRed, Colour::kCyan, Colour::kGreen, Colour::kBlue}) {
    // Looks like codes but is not: a lower-case "@x", an "X@" and a "[1m" without its ESC must all
    // survive.
    line.Add(colour, " @x X@ [1m");
  }
  for (const DisplayFormatRow& row : DisplayFormats()) {
    for (TextTone tone : {TextTone::kBright, TextTone::kNormal}) {
      SCOPED_TRACE(std::string(row.Name));
      support::FakeSystem fake;
      auto ctx = support::MakeRunContext(fake);
      ctx->ConfiguredFormat = row.Name;
      ctx->Tone = tone;
      SelectDisplayFormat(*ctx);
      // The reset that ends a bulletin is appended too, since it must be as invisible as the
      // colour codes.
      const std::string written = Render(line, ctx->Colours) + std::string(row.ClosingReset);
      EXPECT_EQ(VisibleText(written), VisibleTextOf(line));
      EXPECT_EQ(static_cast<int>(VisibleText(written).size()), Width(line));
    }
  }
}

// "@XZZ" lacks hex digits, "@X0" ends one digit short and the last ESC has no "[" after it, so all
// three stay as text.
TEST(VisibleTextTest, LeavesOutCodesOnly) {
  const struct {
    const char* written;
    const char* visible;
  } cases[] = {
      {"@X0Fab@X1fc", "abc"},
      {"@XZZ@X0", "@XZZ@X0"},
      {"\x1B[0;33;1mab\x1B[0;m", "ab"},
      {"a\x1B", "a\x1B"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.written), c.visible) << c.written;
}

}  // namespace

}  // namespace statusgen
