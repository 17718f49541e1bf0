/*
 * Checks the two frame lines byte for byte, the steps of the count colours and the rounding of the
 * centring indent. The fixture's helpers build on each other: Use picks the format and its rule,
 * Width then cuts that rule and sets the box, and Written runs a writer into a fake file and hands
 * back the bytes. Use has to come before Width, or the rule would not be cut to the box.
 */
#include "statusgen/bulletins/frame_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "statusgen/bulletins/display_format.h"
#include "support/test_support.h"

namespace statusgen {

namespace {

class FrameLinesTest : public ::testing::Test {
 protected:
  FrameLinesTest() {
    ctx->BoardName = "The Example Board";
    Use("ASCII");
  }

  void Use(const char* format) {
    ctx->ConfiguredFormat = format;
    SelectDisplayFormat(*ctx);
  }

  // Can shorten the rule but not lengthen it: Width(76) after Width(47) still leaves 47
  // characters, which is enough for the top rule's longest side here, 29.
  void Width(int width) {
    ctx->Layout.BulletinWidth = width;
    ctx->Colours.RuleLine1 = ctx->Colours.RuleLine1.view().substr(0, width);
  }

  // Runs `write` into a fresh file and returns what it wrote.
  template <typename F>
  std::string Written(F write) {
    int error = 0;
    ctx->BulletinFile =
        os::OpenTextForWriting(ctx->sys, "FRAME.TXT", os::WriteMode::kTruncate, error);
    write(*ctx);
    ctx->BulletinFile->Close();
    return *fake.fs.Content("/board/FRAME.TXT");
  }

  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
};

struct TopRuleCase {
  int width;
  const char* board;
  int left;
  int right;
};

TEST_F(FrameLinesTest, TopRuleSplitsTheRuleAroundTheName) {
  // Width 76 less 17 for the name and 2 for the brackets leaves 57, split 28 and 29. Width 18
  // leaves -1, which halves to 0 on the left and -1 on the right, so neither side gets a rule.
  const TopRuleCase cases[] = {
      {47, "The Example Board", 14, 14},
      {76, "The Example Board", 28, 29},
      {10, "", 4, 4},
      {11, "", 4, 5},
      {19, "The Example Board", 0, 0},
      {18, "The Example Board", 0, 0},  // too narrow: wider than the box
  };
  for (const TopRuleCase& c : cases) {
    SCOPED_TRACE(c.width);
    ctx->BoardName = c.board;
    Width(c.width);
    EXPECT_EQ(Written(WriteTopRule),
              std::string(c.left, '=') + "(" + c.board + ")" + std::string(c.right, '=') + "\r\n");
  }
}

TEST_F(FrameLinesTest, TopRuleOfALongNameIsTheNameAlone) {
  // 47 - 60 - 2 is -15, so both sides are negative and the line is the 62 characters of the
  // bracketed name.
  ctx->BoardName = std::string(60, 'N');
  Width(47);
  EXPECT_EQ(Written(WriteTopRule), "(" + std::string(60, 'N') + ")\r\n");
}

TEST_F(FrameLinesTest, TopRuleCarriesItsCodes) {
  Use("PCB");
  Width(47);
  EXPECT_EQ(Written(WriteTopRule), "@X0A" + std::string(14, '\xCD') +
                                       "(@X0CThe Example Board@X0A)" + std::string(14, '\xCD') +
                                       "\r\n");
}

struct TagCase {
  const char* format;
  int tag_start;
  std::string expected;
};

TEST_F(FrameLinesTest, TagLinePlacesTheTagAndResetsOnlyAnsi) {
  const std::string tag = "(Veskoran v2-A beta)";
  const TagCase cases[] = {
      {"ASCII", 5, std::string(5, '=') + tag + std::string(51, '=')},
      {"ASCII", 1, "=" + tag + std::string(55, '=')},
      {"ASCII", 0, tag + std::string(56, '=')},
      // No indent above: no rule in front and one character more.
      {"ASCII", -1, tag + std::string(57, '=')},
      {"ASCII2", 1, "\xCD" + tag + std::string(55, '\xCD')},
      {"PCB2", 1, "@X0A=(@X0CVeskoran v2-A beta@X0A)" + std::string(55, '=')},
      {"ANSI", 1,
       "\x1B[0;32;1m=(\x1B[0;31;1mVeskoran v2-A beta\x1B[0;32;1m)" + std::string(55, '=') +
           "\x1B[0;m"},
      {"ANSI2", 1,
       "\x1B[0;32;1m\xCD(\x1B[0;31;1mVeskoran v2-A beta\x1B[0;32;1m)" + std::string(55, '\xCD') +
           "\x1B[0;m"},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.tag_start));
    Use(c.format);
    Width(76);
    ctx->Layout.TagStart = c.tag_start;
    ctx->Layout.TagResume = c.tag_start + 20;
    EXPECT_EQ(Written(WriteTagLine), c.expected + "\r\n");
  }
}

TEST_F(FrameLinesTest, CountColourSteps) {
  // A format with codes is needed here, as the colours are told apart by their codes; the values
  // stand on both sides of 1000 and 4000.
  Use("PCB");
  EXPECT_EQ(CountColour(*ctx, -5), "@X0B");
  EXPECT_EQ(CountColour(*ctx, 999), "@X0B");
  EXPECT_EQ(CountColour(*ctx, 1000), "@X0D");
  EXPECT_EQ(CountColour(*ctx, 3999), "@X0D");
  EXPECT_EQ(CountColour(*ctx, 4000), "@X0C");
}

TEST(CentringIndentTest, HalfTheSpareRoundedDown) {
  BulletinLine line;
  line.Add(Colour::kMagenta, "Total Messages Exported 03-12-96 in ").Add(Colour::kRed, "2");
  line.Add(Colour::kMagenta, " conferences: ").Add(Colour::kYellow, "15");  // 53 characters
  struct Case {
    int width;
    std::size_t indent;
  };
  // Width 76 spares 23, half of which is 11; width 54 spares 1 and gives none; width 20 gives a
  // negative half and no blanks.
  for (const Case& c :
       {Case{76, 11}, Case{56, 1}, Case{55, 1}, Case{54, 0}, Case{53, 0}, Case{20, 0}}) {
    EXPECT_EQ(CentringIndent(c.width, line), std::string(c.indent, ' ')) << c.width;
  }
}

}  // namespace

}  // namespace statusgen
