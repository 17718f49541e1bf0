/*
 * Checks the Export bulletin and its table writer: exact bytes, the layout for different shapes of
 * input, the width rules, the markup of the formats and the ways a run can stop. The fixture sets
 * up the Export pass over a fake system; a test adds conferences to the tally or builds rows of
 * its own, writes, and reads the file back as lines. Tests with their own rows open and close the
 * file themselves, because WriteTableBulletin expects an open one. A stop is caught as an
 * exception.
 */
#include "statusgen/bulletins/pass_bulletin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/failures.h"
#include "statusgen/bulletins/bulletin_line.h"
#include "statusgen/bulletins/display_format.h"
#include "support/conference_counts.h"
#include "support/test_support.h"

namespace statusgen {

namespace {

class PassBulletinTest : public ::testing::Test {
 protected:
  PassBulletinTest() {
    ctx->BoardName = "The Example Board";
    ctx->NetworkName = "Orbnet";
    ctx->FirstDate = "03-01-96";
    ctx->LastDate = "03-12-96";
    ctx->CurrentPass = "Export";
    ctx->ExportBulletinPath = "EXPORT.BLT";
    ctx->ImportBulletinPath = "IMPORT.BLT";
    ctx->CurrentBulletinPath = "EXPORT.BLT";
    ctx->StatusRow = 2;
    UseFormat("ASCII");
  }

  // Needed again before each further table written with kCut, since that cuts the rules and edits
  // the column header in place.
  void UseFormat(const std::string& format, TextTone tone = TextTone::kBright) {
    ctx->ConfiguredFormat = format;
    ctx->Tone = tone;
    SelectDisplayFormat(*ctx);
  }

  void AddConferences(const std::vector<support::Conference>& conferences) {
    support::AddConferences(ctx->Conferences, conferences);
  }

  void AddExampleConferences() {
    // Deliberately not in alphabetical order, so that a missing sort would show in the expected
    // lines.
    AddConferences({{"GAMMA.NEWS", 7, 3}, {"ALPHA.CHAT", 1234, 12}, {"BETA.TECH", 56, 0}});
  }

  std::string Written(const std::string& path = "/board/EXPORT.BLT") const {
    const std::string* content = fake.fs.Content(path);
    return content ? *content : std::string("<missing>");
  }

  std::vector<std::string> WrittenLines() const { return support::SplitLines(Written()); }

  // Must stand before ctx, whose initialiser takes it.
  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
};

TEST_F(PassBulletinTest, WritesTheExportExampleByteForByte) {
  // The header of 75 gives a box of 76. The title of 60 characters is indented by 8, the today
  // line of 53 by 11 and the totals line of 64 by 6, which puts the tag at 5.
  AddExampleConferences();
  EXPECT_TRUE(WriteExportImportBulletin(*ctx));
  EXPECT_EQ(Written(),
            "============================(The Example Board)=============================\r\n"
            "        Orbnet Network Mail Export Status: Tuesday, 03-12-96, 07:45p\r\n"
            "============================================================================\r\n"
            " Conference             Today  Total    Conference             Today  Total\r\n"
            "----------------------------------------------------------------------------\r\n"
            " ALPHA.CHAT.............   12  1,234    GAMMA.NEWS.............    3      7\r\n"
            " BETA.TECH..............    0     56    \r\n"
            "============================================================================\r\n"
            "           Total Messages Exported 03-12-96 in 2 conferences: 15\r\n"
            "      Total Messages 03-01-96 through 03-12-96 in 3 conferences: 1,297\r\n"
            "=====(Veskoran v2-A beta)===================================================\r\n");
  EXPECT_EQ(ctx->Layout.BulletinWidth, 76);
  EXPECT_EQ(ctx->Layout.TitleIndent.size(), 11u);  // set again for the today line
  EXPECT_EQ(ctx->Layout.TotalsIndent.size(), 6u);
  EXPECT_EQ(ctx->Layout.TagStart, 5);
  EXPECT_EQ(ctx->Layout.TagResume, 25);
  EXPECT_EQ(ctx->Colours.RuleLine1.size(), 76u);
  EXPECT_EQ(ctx->Colours.ColumnHeader.size(), 75u);
  EXPECT_EQ(ctx->BulletinFile, nullptr);
  // The table stays sorted for the bulletins that follow.
  EXPECT_EQ(ctx->Conferences.Names[1], "ALPHA.CHAT");
  // Looking a name up must still work on the sorted table, and gives its new slot.
  EXPECT_EQ(callerlog::FindInTally(ctx->Conferences, "GAMMA.NEWS"), 3);
}

TEST_F(PassBulletinTest, WritesThePcbTableLineWithItsCodes) {
  UseFormat("PCB");
  AddExampleConferences();
  EXPECT_TRUE(WriteExportImportBulletin(*ctx));
  std::vector<std::string> lines = WrittenLines();
  // Five heading lines, two table lines, the closing rule, the today line, the totals line and the
  // tag line.
  ASSERT_EQ(lines.size(), 11u);
  // Each count has the colour of its own size, so 1,234 and 7 carry different codes on the same
  // line. The blanks that pad a count stand after its code.
  EXPECT_EQ(lines[5],
            " @X0FALPHA.CHAT@X09............. @X0A  12  @X0D1,234    "
            "@X0FGAMMA.NEWS@X09............. @X0A   3  @X0B    7");
  EXPECT_EQ(lines[0], "@X0A" + std::string(28, '\xCD') + "(@X0CThe Example Board@X0A)" +
                          std::string(29, '\xCD'));
  EXPECT_EQ(lines[1],
            "        @X0FOrbnet Network Mail Export Status: @X0BTuesday, @X0E03-12-96@X0F, "
            "@X0B07:45p");
  EXPECT_EQ(lines[4], "@X0A" + std::string(76, '\xC4'));
  EXPECT_EQ(lines[8],
            "           @X0DTotal Messages Exported @X0F03-12-96@X0D in @X0C2@X0D conferences: "
            "@X0E15");
  EXPECT_EQ(lines[9],
            "      @X0FTotal Messages @X0E03-01-96@X0F through @X0E03-12-96@X0F in @X0B3@X0F "
            "conferences: @X0C1,297");
  // 5 rule characters, the tag of 20 with its brackets and 51 more fill the box of 76.
  EXPECT_EQ(lines[10], "@X0A" + std::string(5, '\xCD') + "(@X0CVeskoran v2-A beta@X0A)" +
                           std::string(51, '\xCD'));
}

struct TableCase {
  const char* what;
  std::vector<support::Conference> conferences;
  std::vector<std::string> table_lines;  // lines 6 onwards up to the rule below the table
  bool today_line;
};

TEST_F(PassBulletinTest, LaysOutTheTableForEachShapeOfInput) {
  const std::string name24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
  // A cell gives name, dots and today's count 27 columns: ALPHA has 18 dots at the least today
  // width of 4 and 16 when 12,345 widens it to 6. The last line of an odd count keeps the blanks
  // that end a left cell.
  const std::vector<TableCase> cases = {
      {"one conference", {{"ALPHA", 5, 1}}, {" ALPHA..................    1      5    "}, true},
      {"two conferences",
       {{"BETA", 5, 0}, {"ALPHA", 6, 2}},
       {" ALPHA..................    2      6    BETA...................    0      5"},
       true},
      {"odd count fills the left column first",
       {{"E", 5, 1}, {"D", 4, 1}, {"C", 3, 1}, {"B", 2, 1}, {"A", 1, 1}},
       {" A......................    1      1    D......................    1      4",
        " B......................    1      2    E......................    1      5",
        " C......................    1      3    "},
       true},
      {"nothing today: dots and no today line",
       {{"ALPHA", 1234, 0}, {"BETA", 5, 0}},
       {" ALPHA.................. ....  1,234    BETA................... ....      5"},
       false},
      {"a today count of 12,345 widens the today column",
       {{"ALPHA", 1, 12345}, {"BETA", 2, 0}},
       {" ALPHA................ 12,345      1    BETA.................      0      2"},
       true},
      {"a 24-character name gets no dots",
       {{name24, 1, 1}, {"ZED", 2, 0}},
       {" " + name24 + "    1      1    ZED....................    0      2"},
       true},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The context is shared by all cases, so the tally is emptied and the format chosen again;
    // otherwise old conferences and an edited header would carry over.
    callerlog::ClearTally(ctx->Conferences);
    UseFormat("ASCII");
    AddConferences(c.conferences);
    EXPECT_TRUE(WriteExportImportBulletin(*ctx));
    std::vector<std::string> lines = WrittenLines();
    const std::size_t rows = c.table_lines.size();
    // Five heading lines, the table, the rule below it, the today line if there is one, then
    // totals and tag.
    ASSERT_EQ(lines.size(), 5 + rows + 1 + (c.today_line ? 1 : 0) + 2);
    for (std::size_t i = 0; i < rows; ++i) EXPECT_EQ(lines[5 + i], c.table_lines[i]);
    EXPECT_EQ(lines[5 + rows], std::string(ctx->Layout.BulletinWidth, '='));
    // The line after the rule is the today line or, when nothing came today, the totals line,
    // which lacks the word Exported.
    EXPECT_EQ(lines[5 + rows + 1].find("Total Messages Exported") != std::string::npos,
              c.today_line);
  }
}

TEST_F(PassBulletinTest, ColoursPeriodCountsByTheirSize) {
  UseFormat("PCB");
  // The values stand on both sides of the two limits. As the table fills by column, A and C share
  // the first line and B and D the second.
  AddConferences({{"A", 999, 0}, {"B", 1000, 0}, {"C", 3999, 0}, {"D", 4000, 0}});
  EXPECT_TRUE(WriteExportImportBulletin(*ctx));
  std::vector<std::string> lines = WrittenLines();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[5],
            " @X0FA@X09...................... @X09....  @X0B  999    "
            "@X0FC@X09...................... @X09....  @X0D3,999");
  EXPECT_EQ(lines[6],
            " @X0FB@X09...................... @X09....  @X0D1,000    "
            "@X0FD@X09...................... @X09....  @X0C4,000");
}

TEST_F(PassBulletinTest, WidthFollowsALongTotalsTextUpTo79) {
  // 101 rows of 9,999 keep the period column 5 wide (header 75) while the
  // sum has seven digits; the row count lengthens the totals text.
  std::vector<TableRow> rows(101);
  // The rows are made directly and the row count is passed apart from them, so the length of the
  // totals text can be set at will.
  for (TableRow& row : rows) {
    row.Name = "X";
    row.Period = 9999;
  }
  // The sum 1,009,899 takes 9 characters and the fixed words and dates 58, and the row count adds
  // its own digits: 9 digits make 76 in all, 10 make 77, and the minus sign in front of 10 makes
  // 78.
  struct WidthCase {
    int row_count;
    int width;
    std::size_t tag_line;  // one wider when the totals line has no indent
  };
  // Totals text 76 (= header + 1) keeps 76; 77 gives 79; 78 would give 80.
  for (const WidthCase& c : {WidthCase{100000000, 76, 77}, WidthCase{1000000000, 79, 79},
                             WidthCase{-1000000000, 79, 80}}) {
    SCOPED_TRACE(c.row_count);
    UseFormat("ASCII");
    int error = 0;
    ctx->BulletinFile =
        os::OpenTextForWriting(ctx->sys, "NET.BLT", os::WriteMode::kTruncate, error);
    WriteTableBulletin(*ctx, rows, "Orbnet", c.row_count, RuleLines::kCut);
    ctx->BulletinFile->Close();
    EXPECT_EQ(ctx->Layout.BulletinWidth, c.width);
    std::vector<std::string> lines = support::SplitLines(Written("/board/NET.BLT"));
    EXPECT_EQ(lines[0].size(), static_cast<std::size_t>(c.width));
    EXPECT_EQ(lines[2], std::string(c.width, '='));
    // An indent of (76 - 76) / 2 = 0 puts the tag start at -1, so 20 characters of tag and 57 of
    // rule make 77. Text 77 in a box of 79 has an indent of 1, and the line fits exactly.
    EXPECT_EQ(lines.back().size(), c.tag_line);
  }
}

TEST_F(PassBulletinTest, FreshRulesAndHeaderForTheNetworkBulletins) {
  AddExampleConferences();
  EXPECT_TRUE(WriteExportImportBulletin(*ctx));
  // A second table over wider counts starts from the template, not from the
  // header the pass bulletin edited, and makes its rules at its own width.
  std::vector<TableRow> rows(1);
  rows[0].Name = "WIDE";
  // 999,999 makes the period column 7 wide, so the edited header is 77 long and the box 78.
  rows[0].Period = 999999;
  int error = 0;
  ctx->BulletinFile = os::OpenTextForWriting(ctx->sys, "NET.BLT", os::WriteMode::kTruncate, error);
  WriteTableBulletin(*ctx, rows, "Trekker Net", 1, RuleLines::kFresh);
  ctx->BulletinFile->Close();
  std::vector<std::string> lines = support::SplitLines(Written("/board/NET.BLT"));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[3],
            " Conference             Today    Total  Conference             Today    Total");
  EXPECT_EQ(ctx->Layout.BulletinWidth, 78);
  // The earlier bulletin cut the rules to 76, so 78 characters can come only from rules made anew.
  EXPECT_EQ(lines[2], std::string(78, '='));
  EXPECT_EQ(lines[4], std::string(78, '-'));
  // Nothing came today, so dots fill that column; the count of 7 characters is followed by two
  // blanks to make nine.
  EXPECT_EQ(lines[5], " WIDE" + std::string(19, '.') + " ....  999,999  ");
}

TEST_F(PassBulletinTest, TableOverOwnRowsGivesTheNetworkBulletin) {
  AddExampleConferences();
  EXPECT_TRUE(WriteExportImportBulletin(*ctx));
  // Two of the three conferences in the tally: the sums 1,241 and 15 must come from these rows and
  // not from the tally.
  std::vector<TableRow> rows(2);
  rows[0].Name = "ALPHA.CHAT";
  rows[0].Period = 1234;
  rows[0].Today = 12;
  rows[1].Name = "GAMMA.NEWS";
  rows[1].Period = 7;
  rows[1].Today = 3;
  int error = 0;
  ctx->BulletinFile = os::OpenTextForWriting(ctx->sys, "ORBEXP", os::WriteMode::kTruncate, error);
  WriteTableBulletin(*ctx, rows, "OrbNet Science", 2, RuleLines::kFresh);
  ctx->BulletinFile->Close();
  EXPECT_EQ(Written("/board/ORBEXP"),
            "============================(The Example Board)=============================\r\n"
            "    OrbNet Science Network Mail Export Status: Tuesday, 03-12-96, 07:45p\r\n"
            "============================================================================\r\n"
            " Conference             Today  Total    Conference             Today  Total\r\n"
            "----------------------------------------------------------------------------\r\n"
            " ALPHA.CHAT.............   12  1,234    GAMMA.NEWS.............    3      7\r\n"
            "============================================================================\r\n"
            "           Total Messages Exported 03-12-96 in 2 conferences: 15\r\n"
            "      Total Messages 03-01-96 through 03-12-96 in 2 conferences: 1,241\r\n"
            "=====(Veskoran v2-A beta)===================================================\r\n");

  // A block without conferences gets one row of no data and no today line.
  std::vector<TableRow> none(1);
  // The name has 18 characters, so 27 - (18 + 4) leaves 5 dots. The row still counts as one
  // conference in the totals line.
  none[0].Name = "No Conference Data";
  ctx->BulletinFile = os::OpenTextForWriting(ctx->sys, "TRKEXP", os::WriteMode::kTruncate, error);
  WriteTableBulletin(*ctx, none, "Trekker Net", 1, RuleLines::kFresh);
  ctx->BulletinFile->Close();
  std::vector<std::string> lines = support::SplitLines(Written("/board/TRKEXP"));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], " No Conference Data..... ....      0    ");
  EXPECT_EQ(lines[7], "        Total Messages 03-01-96 through 03-12-96 in 1 conferences: 0");
}

// Every row of the display format table: codes or none, its rules, and its
// closing reset as the very end of the file.
TEST_F(PassBulletinTest, EveryFormatAndToneKeepsItsMarkup) {
  for (const DisplayFormatRow& row : DisplayFormats()) {
    for (TextTone tone : {TextTone::kBright, TextTone::kNormal}) {
      SCOPED_TRACE(std::string(row.Name) + (tone == TextTone::kBright ? " bright" : " normal"));
      // Leaves just the three example conferences in each round, so the expected eleven lines hold
      // for every format and tone.
      callerlog::ClearTally(ctx->Conferences);
      AddExampleConferences();
      UseFormat(std::string(row.Name), tone);
      EXPECT_TRUE(WriteExportImportBulletin(*ctx));
      const std::string text = Written();
      std::vector<std::string> lines = support::SplitLines(text);
      ASSERT_EQ(lines.size(), 11u);
      // Taking the codes out must change the text exactly when the format has codes.
      EXPECT_EQ(VisibleText(text) != text, !row.Codes->Bright[0].empty());
      const char heavy = row.ExtendedGraphics ? '\xCD' : '=';
      const char light = row.ExtendedGraphics ? '\xC4' : '-';
      // The tag line ends in its rule, then the reset, and the file with it.
      EXPECT_TRUE(lines[10].ends_with(heavy + std::string(row.ClosingReset))) << lines[10];
      EXPECT_TRUE(text.ends_with(lines[10] + "\r\n"));
      // Searched for and not compared whole, because a colour code may stand in front of the rule.
      EXPECT_NE(lines[2].find(std::string(76, heavy)), std::string::npos);
      EXPECT_NE(lines[4].find(std::string(76, light)), std::string::npos);
      // Two rule characters of the other set side by side would mean that a rule was drawn with
      // the wrong one.
      EXPECT_EQ(text.find(row.ExtendedGraphics ? "==" : "\xCD\xCD"), std::string::npos);
    }
  }
}

TEST_F(PassBulletinTest, UnwritableBulletinStopsWithARecord) {
  ctx->CurrentBulletinPath = "\\NODIR\\EXPORT.BLT";
  // With conferences in the tally the stop can come from the failed opening and not from a count
  // of zero.
  AddExampleConferences();
  try {
    EXPECT_TRUE(WriteExportImportBulletin(*ctx));
    FAIL() << "no stop";
  } catch (const os::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  // The message stands on StatusRow and names the path as configured, not the host path.
  EXPECT_EQ(fake.screen.RowText(2), "   Unable to open \\NODIR\\EXPORT.BLT");
  const std::string* record = fake.fs.Content("/board/VESKORAN.ERR");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->find("\r\nUnable to open \\NODIR\\EXPORT.BLT\r\n"), std::string::npos);
}

TEST_F(PassBulletinTest, NoConferenceWritesTheEmptyBulletinsAndStops) {
  try {
    // The bulletin file is opened first and given up again; the empty bulletins then write both
    // files, and the stop comes after that, so both can be read below.
    EXPECT_TRUE(WriteExportImportBulletin(*ctx));
    FAIL() << "no stop";
  } catch (const os::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(fake.screen.RowText(2), "   Conference count was zero");
  EXPECT_NE(Written().find("No Entries Found!"), std::string::npos);
  EXPECT_EQ(Written(), Written("/board/IMPORT.BLT"));
  const std::string* record = fake.fs.Content("/board/VESKORAN.ERR");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->find("\r\nConference count was zero\r\n"), std::string::npos);
}

TEST_F(PassBulletinTest, NoConferenceAndAnUncreatableImportFileIsLeftToTheCaller) {
  // Export can still be created, so the run gets as far as the second of the two empty bulletins
  // before it fails.
  fake.fs.denied.insert("/board/IMPORT.BLT");
  // No stop and no record here: the program flow ends the run.
  EXPECT_FALSE(WriteExportImportBulletin(*ctx));
  EXPECT_NE(Written().find("No Entries Found!"), std::string::npos);
  // Problem held no words before, so the reason stands alone, without the joining "and".
  EXPECT_EQ(ctx->Problem, "cannot create the bulletin \"/board/IMPORT.BLT\": Permission denied");
  EXPECT_FALSE(fake.fs.Exists("/board/VESKORAN.ERR"));
}

TEST(ShowPassProgressTest, NamesThePassAndItsBulletinAndLeavesYellow) {
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  ctx->StatusRow = 3;
  ctx->ExportBulletinName = "MAILEXP";
  ctx->ImportBulletinName = "MAILIMP";
  fake.screen.GoTo(1, 3);
  // Puts an old counter at column 28 with text behind it, so that anything left uncleared would
  // show in the row.
  fake.screen.Write("  Working! Please Wait! \xB3  1234567 old progress text");

  ctx->CurrentPass = "Import";
  ShowPassProgress(*ctx);
  EXPECT_EQ(fake.screen.RowText(3), "  Working! Please Wait! \xB3         Import: MAILIMP");
  EXPECT_EQ(fake.screen.At(35, 3).attribute & 0x0F, 15);
  // The pass and its colon take 8 columns from 35, which puts the bulletin name at 43.
  EXPECT_EQ(fake.screen.At(43, 3).attribute & 0x0F, 12);
  // The colour set last is the one that the line counter will be written in.
  EXPECT_EQ(fake.screen.Attribute() & 0x0F, 14);

  ctx->CurrentPass = "Export";
  ShowPassProgress(*ctx);
  EXPECT_EQ(fake.screen.RowText(3), "  Working! Please Wait! \xB3         Export: MAILEXP");
}

}  // namespace

}  // namespace statusgen
