/*
 * Checks which colour codes, rule characters and column header a format and tone select, and which
 * format names are accepted. The selection tests set ConfiguredFormat on a context built over a
 * fake system, call SelectDisplayFormat and read the results from Colours and WorkingFormat. One
 * of them spoils the results and selects again, as happens when several bulletins are written from
 * one context.
 */
#include "statusgen/bulletins/display_format.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

// White and blue are the first and the last code of a set, enough to tell which set was chosen;
// the five between them are checked in the next test. The working format differs from the
// configured one for ANSI2 alone.
struct CodeCase {
  const char* format;
  TextTone tone;
  const char* white;
  const char* blue;
  const char* working;
  char rule1;
  char rule2;
};

TEST(SelectDisplayFormatTest, SetsCodesRulesAndHeaderForEveryFormatAndTone) {
  const CodeCase cases[] = {
      {"PCB", TextTone::kBright, "@X0F", "@X09", "PCB", '\xCD', '\xC4'},
      {"PCB", TextTone::kNormal, "@X07", "@X01", "PCB", '\xCD', '\xC4'},
      {"PCB2", TextTone::kBright, "@X0F", "@X09", "PCB2", '=', '-'},
      {"ANSI", TextTone::kBright, "\x1B[0;1;1m", "\x1B[0;34;1m", "ANSI", '=', '-'},
      {"ANSI", TextTone::kNormal, "\x1B[0;37;2m", "\x1B[0;34;2m", "ANSI", '=', '-'},
      {"ANSI2", TextTone::kNormal, "\x1B[0;37;2m", "\x1B[0;34;2m", "ANSI", '\xCD', '\xC4'},
      {"ASCII", TextTone::kBright, "", "", "ASCII", '=', '-'},
      {"ASCII2", TextTone::kNormal, "", "", "ASCII2", '\xCD', '\xC4'},
      // Never let through by the configuration, but it behaves like ASCII.
      {"OTHER", TextTone::kBright, "", "", "OTHER", '=', '-'},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.format);
    FakeSystem fake;
    auto ctx = MakeRunContext(fake);
    ctx->ConfiguredFormat = c.format;
    ctx->Tone = c.tone;
    SelectDisplayFormat(*ctx);
    EXPECT_EQ(ctx->Colours.White, c.white);
    EXPECT_EQ(ctx->Colours.Blue, c.blue);
    EXPECT_EQ(ctx->WorkingFormat, c.working);
    // The selection may rewrite WorkingFormat but has to leave this one as it was, because the
    // next bulletin is selected from it.
    EXPECT_EQ(ctx->ConfiguredFormat, c.format);
    EXPECT_EQ(ctx->Colours.RuleLine1, std::string(79, c.rule1));
    EXPECT_EQ(ctx->Colours.RuleLine2, std::string(79, c.rule2));
    EXPECT_EQ(ctx->Colours.ColumnHeader,
              " Conference             Today      Conference             Today      ");
    EXPECT_EQ(ctx->Colours.ColumnHeader.size(), 69u);
  }
}

TEST(SelectDisplayFormatTest, GivesTheSevenCodesOfEachFamily) {
  FakeSystem fake;
  auto ctx = MakeRunContext(fake);
  // A reference, so the sums below show the codes of the latest selection. They join the fields in
  // a fixed order, and two swapped colours would change the text.
  const ColourSet& c = ctx->Colours;
  ctx->ConfiguredFormat = "PCB2";
  ctx->Tone = TextTone::kBright;
  SelectDisplayFormat(*ctx);
  EXPECT_EQ(c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue,
            "@X0F@X0E@X0D@X0C@X0B@X0A@X09");
  ctx->Tone = TextTone::kNormal;
  SelectDisplayFormat(*ctx);
  EXPECT_EQ(c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue,
            "@X07@X06@X05@X04@X03@X02@X01");
  ctx->ConfiguredFormat = "ANSI2";
  ctx->Tone = TextTone::kBright;
  SelectDisplayFormat(*ctx);
  EXPECT_EQ(c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue,
            "\x1B[0;1;1m\x1B[0;33;1m\x1B[0;35;1m\x1B[0;31;1m\x1B[0;36;1m\x1B[0;32;1m\x1B[0;34;1m");
  ctx->Tone = TextTone::kNormal;
  SelectDisplayFormat(*ctx);
  EXPECT_EQ(c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue,
            "\x1B[0;37;2m\x1B[0;33;2m\x1B[0;35;2m\x1B[0;31;2m\x1B[0;36;2m\x1B[0;32;2m\x1B[0;34;2m");
}

TEST(SelectDisplayFormatTest, StartsEachBulletinFromFullRulesAndAnUneditedHeader) {
  FakeSystem fake;
  auto ctx = MakeRunContext(fake);
  ctx->ConfiguredFormat = "ANSI2";
  SelectDisplayFormat(*ctx);
  // Stands for what laying out a bulletin does: LayOutEmptyBulletin, for one, cuts the rule to the
  // width of its box. A rule left at 2 characters would spoil a wider bulletin after it.
  ctx->Colours.RuleLine1 = "\xCD\xCD";
  ctx->Colours.ColumnHeader = "edited";
  // The next pass again gets graphic rules, since ConfiguredFormat kept ANSI2.
  SelectDisplayFormat(*ctx);
  EXPECT_EQ(ctx->Colours.RuleLine1, std::string(79, '\xCD'));
  EXPECT_EQ(ctx->Colours.ColumnHeader.size(), 69u);
  EXPECT_EQ(ctx->WorkingFormat, "ANSI");
}

TEST(IsDisplayFormatNameTest, AcceptsExactlyTheSixNames) {
  for (const char* name : {"PCB", "PCB2", "ANSI", "ANSI2", "ASCII", "ASCII2"})
    EXPECT_TRUE(IsDisplayFormatName(name)) << name;
  // The match is exact: lower case, another digit, a missing last letter and a trailing blank are
  // all refused, and so is an empty name.
  for (const char* name : {"", "pcb", "ANSI3", "ASCI", "PCB "})
    EXPECT_FALSE(IsDisplayFormatName(name)) << name;
}

}  // namespace
