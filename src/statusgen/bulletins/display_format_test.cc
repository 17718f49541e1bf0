/*
 * Checks the format table and the ColourSet that SelectDisplayFormat makes from it. The first
 * tests compare with codes written out by hand, so a changed table entry shows up. The table tests
 * take their expectations from the rows themselves, so a new row is covered without editing them.
 * Each selection works on a run context from the test support, with ConfiguredFormat and Tone set
 * beforehand.
 */
#include "statusgen/bulletins/display_format.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "support/test_support.h"

namespace statusgen {

namespace {

// One selection and what it must give. White and blue are the first and last colours, so a shifted
// order would show at one end.
struct CodeCase {
  const char* format;
  TextTone tone;
  const char* white;
  const char* blue;
  const char* reset;
  char rule1;
  char rule2;
};

// The cases include both members of each pair, since PCB has the graphic rules while in the other
// two pairs the name ending in 2 has them.
TEST(SelectDisplayFormatTest, SetsCodesRulesAndHeaderForEveryFormatAndTone) {
  const CodeCase cases[] = {
      {"PCB", TextTone::kBright, "@X0F", "@X09", "", '\xCD', '\xC4'},
      {"PCB", TextTone::kNormal, "@X07", "@X01", "", '\xCD', '\xC4'},
      {"PCB2", TextTone::kBright, "@X0F", "@X09", "", '=', '-'},
      {"ANSI", TextTone::kBright, "\x1B[0;1;1m", "\x1B[0;34;1m", "\x1B[0;m", '=', '-'},
      {"ANSI", TextTone::kNormal, "\x1B[0;37;2m", "\x1B[0;34;2m", "\x1B[0;m", '=', '-'},
      {"ANSI2", TextTone::kNormal, "\x1B[0;37;2m", "\x1B[0;34;2m", "\x1B[0;m", '\xCD', '\xC4'},
      {"ASCII", TextTone::kBright, "", "", "", '=', '-'},
      {"ASCII2", TextTone::kNormal, "", "", "", '\xCD', '\xC4'},
      // Never let through by the configuration, but it behaves like ASCII.
      {"OTHER", TextTone::kBright, "", "", "", '=', '-'},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.format);
    support::FakeSystem fake;
    auto ctx = support::MakeRunContext(fake);
    ctx->ConfiguredFormat = c.format;
    ctx->Tone = c.tone;
    SelectDisplayFormat(*ctx);
    EXPECT_EQ(ctx->Colours.White, c.white);
    EXPECT_EQ(ctx->Colours.Blue, c.blue);
    EXPECT_EQ(ctx->Colours.ClosingReset, c.reset);
    // The configured name is only read, even when it is unknown; later selections depend on it.
    EXPECT_EQ(ctx->ConfiguredFormat, c.format);
    EXPECT_EQ(ctx->Colours.RuleLine1, std::string(79, c.rule1));
    EXPECT_EQ(ctx->Colours.RuleLine2, std::string(79, c.rule2));
    EXPECT_EQ(ctx->Colours.ColumnHeader,
              " Conference             Today      Conference             Today      ");
    // The size is checked apart from the text, as the header has to stay 69 characters wide.
    EXPECT_EQ(ctx->Colours.ColumnHeader.size(), 69u);
  }
}

TEST(SelectDisplayFormatTest, GivesTheSevenCodesOfEachFamily) {
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  // A reference, so it shows the result of each selection below without being fetched again.
  const ColourSet& c = ctx->Colours;
  ctx->ConfiguredFormat = "PCB2";
  ctx->Tone = TextTone::kBright;
  SelectDisplayFormat(*ctx);
  // Joining all seven in enum order checks every code and its slot in one comparison: two swapped
  // colours would change the string.
  EXPECT_EQ(c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue,
            "@X0F@X0E@X0D@X0C@X0B@X0A@X09");
  ctx->Tone = TextTone::kNormal;
  SelectDisplayFormat(*ctx);
  EXPECT_EQ(c.White + c.Yellow + c.Magenta + c.Red + c.Cyan + c.Green + c.Blue,
            "@X07@X06@X05@X04@X03@X02@X01");
  // The same context moves from one family to another, so codes left over from PCB2 would show
  // here.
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

// Selecting again must undo whatever the writing of a bulletin did to the set.
TEST(SelectDisplayFormatTest, StartsEachBulletinFromFullRulesAndAnUneditedHeader) {
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  ctx->ConfiguredFormat = "ANSI2";
  SelectDisplayFormat(*ctx);
  // Stands in for a writer that shortens the rule to its width and changes the header.
  ctx->Colours.RuleLine1 = "\xCD\xCD";
  ctx->Colours.ColumnHeader = "edited";
  // The next pass again gets graphic rules, since ConfiguredFormat kept ANSI2.
  SelectDisplayFormat(*ctx);
  EXPECT_EQ(ctx->Colours.RuleLine1, std::string(79, '\xCD'));
  EXPECT_EQ(ctx->Colours.ColumnHeader.size(), 69u);
  EXPECT_EQ(ctx->Colours.ClosingReset, "\x1B[0;m");
}

TEST(IsDisplayFormatNameTest, AcceptsExactlyTheSixNames) {
  for (const char* name : {"PCB", "PCB2", "ANSI", "ANSI2", "ASCII", "ASCII2"})
    EXPECT_TRUE(IsDisplayFormatName(name)) << name;
  // Near misses: the empty name, lower case, an unknown number, a name cut short and one with a
  // trailing blank. Nothing is trimmed or folded.
  for (const char* name : {"", "pcb", "ANSI3", "ASCI", "PCB "})
    EXPECT_FALSE(IsDisplayFormatName(name)) << name;
}

// Every row of the table, whichever it is: a name the configuration takes,
// seven codes per tone that differ from each other (or none at all), the
// frame characters that follow from its graphics, and a help description.
TEST(DisplayFormatTableTest, EveryRowIsWholeAndFoundByItsName) {
  // With an empty table the loops below would pass without checking anything.
  ASSERT_FALSE(DisplayFormats().empty());
  for (const DisplayFormatRow& row : DisplayFormats()) {
    SCOPED_TRACE(std::string(row.Name));
    // Compares addresses, not contents: if an earlier row had the same name, the lookup would
    // return that one and fail here.
    EXPECT_EQ(FindDisplayFormat(row.Name), &row);
    EXPECT_TRUE(IsDisplayFormatName(row.Name));
    // The configuration keeps six upper-case characters of the line.
    EXPECT_EQ(DisplayFormat(row.Name).view(), row.Name);
    EXPECT_NE(DisplayFormatNames().find(row.Name), std::string::npos);
    for (const auto* codes : {&row.Codes->Bright, &row.Codes->Normal}) {
      // A set drops duplicates, so seven different codes leave 7 entries, while seven empty ones
      // leave a single empty entry. Two colours sharing a code would leave 6 and fail.
      const std::set<std::string_view> distinct(std::begin(*codes), std::end(*codes));
      EXPECT_TRUE(distinct.size() == kColourCount || (distinct.size() == 1 && (*codes)[0].empty()));
    }
    const FrameCharacters frame = FrameCharactersOf(row);
    // Together with the next check this allows just the two whole pairs; a mix such as a graphic
    // heavy rule with a plain light one fails for either value.
    EXPECT_EQ(frame.Heavy == '\xCD' && frame.Light == '\xC4', row.ExtendedGraphics);
    EXPECT_EQ(frame.Heavy == '=' && frame.Light == '-', !row.ExtendedGraphics);
    const std::string description = DisplayFormatDescription(row);
    // "no IBM" occurs only in the wording for plain rules, so its presence must be the opposite of
    // the row's flag.
    EXPECT_EQ(description.find("no IBM") != std::string::npos, !row.ExtendedGraphics);
    EXPECT_TRUE(description.ends_with("IBM extended graphic characters.")) << description;
  }
  // No two rows share a name.
  std::set<std::string_view> names;
  // A repeated name would make the set smaller than the table.
  for (const DisplayFormatRow& row : DisplayFormats()) names.insert(row.Name);
  EXPECT_EQ(names.size(), DisplayFormats().size());
}

// SelectDisplayFormat gives each row's codes, rules and reset, in both tones.
TEST(DisplayFormatTableTest, SelectingARowGivesItsColourSet) {
  for (const DisplayFormatRow& row : DisplayFormats()) {
    for (TextTone tone : {TextTone::kBright, TextTone::kNormal}) {
      SCOPED_TRACE(std::string(row.Name) + (tone == TextTone::kBright ? " bright" : " normal"));
      support::FakeSystem fake;
      auto ctx = support::MakeRunContext(fake);
      ctx->ConfiguredFormat = row.Name;
      ctx->Tone = tone;
      SelectDisplayFormat(*ctx);
      const auto& codes = tone == TextTone::kBright ? row.Codes->Bright : row.Codes->Normal;
      // Written out here in enum order, so that CodeOf is checked against the table's index for
      // each colour by name.
      const Colour colours[] = {Colour::kWhite, Colour::kYellow, Colour::kMagenta, Colour::kRed,
                                Colour::kCyan,  Colour::kGreen,  Colour::kBlue};
      for (int i = 0; i < kColourCount; ++i) {
        // Goes through the slots and CodeOf together: an error in either one's order shows as a
        // wrong code.
        EXPECT_EQ(CodeOf(ctx->Colours, colours[i]), codes[i]);
      }
      const FrameCharacters frame = FrameCharactersOf(row);
      // The full 79 characters are expected because no layout has cut the rules yet.
      EXPECT_EQ(ctx->Colours.RuleLine1, std::string(79, frame.Heavy));
      EXPECT_EQ(ctx->Colours.RuleLine2, std::string(79, frame.Light));
      EXPECT_EQ(ctx->Colours.ClosingReset, row.ClosingReset);
    }
  }
}

}  // namespace

}  // namespace statusgen
