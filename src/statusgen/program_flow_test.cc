#include "statusgen/program_flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_support.h"

namespace {

// A screen that keeps a copy of its rows at every pause, when a person
// watching would see them.
class WatchedScreen : public Screen {
 public:
  using Screen::Screen;
  void Pause(int milliseconds) override {
    Screen::Pause(milliseconds);
    std::vector<std::string> rows;
    for (int row = 1; row <= UsedRows(); ++row) rows.push_back(RowText(row));
    seen.push_back(rows);
  }
  std::vector<std::vector<std::string>> seen;
};

const char* kLog =
    "03-01-96 (03:10) Beginning FIDO Message Export\r\n"
    "      20 Msg(s)from area: ALPHA.\r\n"
    "03-12-96 (19:40) Beginning FIDO mail import\r\n"
    "      5 messages imported to area ALPHA.\r\n";

struct ProgramFlowTest : ::testing::Test {
  void Run(Screen& screen) {
    fake.fs.AddFile(
        "/board/VESKORAN.CFG",
        "Board\r\n\r\nOrbnet\r\nCALLER.LOG\r\nBLT1\r\nBLT2\r\nBLT3\r\nASCII\r\n\r\nNET.LUP\r\n");
    fake.fs.AddFile("/board/CALLER.LOG", kLog);
    fake.fs.AddFile("/board/NET.LUP", "");
    ctx = MakeRunContext(fake);
    ctx->sys.console = &screen;
    ctx->Out.console = &screen;
    ctx->ProgramInvocation = "/board/veskoran";
    ctx->Arguments = {"VESKORAN.CFG"};
    status = RunStatusGeneratorToEnd(*ctx);
  }
  FakeSystem fake;
  std::unique_ptr<RunContext> ctx;
  int status = -1;
};

TEST_F(ProgramFlowTest, StatusRowFromStartUpToTheClosingSummary) {
  WatchedScreen screen(25, true);
  Run(screen);
  ASSERT_EQ(status, 0);
  // At the pause after each scan: the start-up words, the bar, "Whew! " over
  // the line counter and the pass with its bulletin.
  ASSERT_GE(screen.seen.size(), 3u);
  EXPECT_EQ(screen.seen[0][1], "  Working! Please Wait! \xB3  Whew!  Export: BLT1");
  EXPECT_EQ(screen.seen[1][1], "  Working! Please Wait! \xB3  Whew!  Import: BLT2");
  EXPECT_EQ(screen.seen[2][1], "  Working! Please Wait! \xB3  Last Import: BLT3");
  EXPECT_EQ(screen.RowText(1), "");
  EXPECT_EQ(screen.RowText(2), "   All finished with BLT1, BLT2 and BLT3");
  EXPECT_EQ(screen.At(4, 2).attribute, 15);
  EXPECT_EQ(screen.At(22, 2).attribute, 12);
  EXPECT_EQ(screen.At(26, 2).attribute, 15);
  EXPECT_EQ(screen.At(38, 2).attribute, 12);
  EXPECT_EQ(screen.RowText(3).substr(0, 2), "\xDA\xC4");
  EXPECT_EQ(screen.RowText(7).substr(0, 2), "\xC0\xC4");
  // The cursor ends on the banner's last row, in the start-up colours.
  EXPECT_EQ(screen.Row(), 7);
  EXPECT_EQ(screen.Column(), 1);
  EXPECT_EQ(screen.Attribute(), 7);
  EXPECT_FALSE(screen.cursor_visible());
}

TEST_F(ProgramFlowTest, MonochromeChangesNoColour) {
  Screen screen(25, false);
  Run(screen);
  ASSERT_EQ(status, 0);
  for (int row = 1; row <= screen.UsedRows(); ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(screen.At(column, row).attribute, 7) << column << "," << row;
}

TEST_F(ProgramFlowTest, StartedOnTheLastRowTheScreenScrolls) {
  Screen screen(25, true);
  screen.GoTo(1, 25);
  Run(screen);
  ASSERT_EQ(status, 0);
  // The banner ends on the last row; the summary stands right above it.
  EXPECT_EQ(screen.RowText(20), "   All finished with BLT1, BLT2 and BLT3");
  EXPECT_EQ(screen.RowText(21).substr(0, 2), "\xDA\xC4");
  EXPECT_EQ(screen.RowText(25).substr(0, 2), "\xC0\xC4");
}

TEST_F(ProgramFlowTest, NoImportTodayLeavesTheTransferBulletinAlone) {
  kLog = "03-01-96 (03:10) Beginning FIDO Message Export\r\n      20 Msg(s)from area: ALPHA.\r\n";
  Screen screen(25, true);
  Run(screen);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(screen.RowText(2), "   All finished with BLT1, BLT2 and no BLT3 this run!");
  EXPECT_EQ(fake.fs.Content("/board/BLT3"), nullptr);
}

}  // namespace
