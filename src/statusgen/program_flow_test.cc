#include "statusgen/program_flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "os/diagnostics.h"
#include "support/test_support.h"
#include "support/watched_file_system.h"

namespace statusgen {

namespace {

// A screen that keeps a copy of its rows at every pause, when a person
// watching would see them.
class WatchedScreen : public os::Screen {
 public:
  using os::Screen::Screen;
  void Pause(int milliseconds) override {
    os::Screen::Pause(milliseconds);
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
  void Run(os::Screen& screen) {
    fake.fs.AddFile(
        "/board/VESKORAN.CFG",
        "Board\r\n\r\nOrbnet\r\nCALLER.LOG\r\nBLT1\r\nBLT2\r\nBLT3\r\nASCII\r\n\r\nNET.LUP\r\n");
    fake.fs.AddFile("/board/CALLER.LOG", kLog);
    fake.fs.AddFile("/board/NET.LUP", "");
    ctx = support::MakeRunContext(fake);
    ctx->sys.console = &screen;
    ctx->ProgramInvocation = "/board/veskoran";
    ctx->Arguments = {"VESKORAN.CFG"};
    status = RunStatusGeneratorToEnd(*ctx);
  }
  support::FakeSystem fake;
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

// veskoran has no exit status of its own for memory that cannot be had:
// it is a stop like any other, with its message, its record and status 1.
TEST(ProgramFlowEndTest, OutOfMemoryIsAFatalStop) {
  support::FakeSystem fake;
  support::WatchedFileSystem fs;
  fs.current_directory = "/board";
  fs.AddDirectory("/board");
  fs.AddFile("/board/VESKORAN.CFG",
             "Board\r\n\r\nOrbnet\r\nCALLER.LOG\r\nBLT1\r\nBLT2\r\nBLT3\r\nASCII\r\n\r\n");
  fs.AddFile("/board/CALLER.LOG", kLog);
  fs.starve_reading = "/board/CALLER.LOG";
  os::ProgramMessages messages{"veskoran", {}, {}};
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
  ctx->sys.fs = &fs;
  ctx->sys.messages = &messages;
  ctx->ProgramInvocation = "/board/veskoran";
  ctx->Arguments = {"VESKORAN.CFG"};
  EXPECT_EQ(RunStatusGeneratorToEnd(*ctx), 1);
  const std::string screen = fake.screen.FinalText();
  EXPECT_NE(screen.find("   Out of memory\n   Program Terminated!"), std::string::npos) << screen;
  const std::string* record = fs.Content("/board/VESKORAN.ERR");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->find("\r\nOut of memory\r\n"), std::string::npos) << *record;
  ASSERT_FALSE(messages.errors.empty());
  EXPECT_EQ(messages.errors.back(),
            "out of memory; the run stopped, the files written so far stay as they are");
  EXPECT_FALSE(fs.Exists("/board/BLT1"));
}

TEST_F(ProgramFlowTest, MonochromeChangesNoColour) {
  os::Screen screen(25, false);
  Run(screen);
  ASSERT_EQ(status, 0);
  for (int row = 1; row <= screen.UsedRows(); ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(screen.At(column, row).attribute, 7) << column << "," << row;
}

TEST_F(ProgramFlowTest, StartedOnTheLastRowTheScreenScrolls) {
  os::Screen screen(25, true);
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
  os::Screen screen(25, true);
  Run(screen);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(screen.RowText(2), "   All finished with BLT1, BLT2 and no BLT3 this run!");
  EXPECT_EQ(fake.fs.Content("/board/BLT3"), nullptr);
}

// -C DIR: the run is moved to DIR before anything else and takes it as the
// program directory, though the program was started by a bare name that
// PATH does not find. A directory that is not there ends the run at once,
// with one line and nothing written.
TEST(ProgramFlowDirectoryTest, DirectoryOptionMovesTheRunAndNamesTheProgramDirectory) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string current;  // the working directory afterwards
    std::string error;    // the one line on standard error, or none
  } cases[] = {
      {{"-C", "/srv/board", "VESKORAN.CFG"}, 0, "/srv/board", ""},
      {{"--directory=/srv/board", "VESKORAN.CFG"}, 0, "/srv/board", ""},
      {{"-C", "/srv", "-C", "board", "VESKORAN.CFG"}, 0, "/srv/board", ""},
      {{"-C", "/srv/nope", "VESKORAN.CFG"},
       1,
       "/home",
       "cannot change to the directory \"/srv/nope\" named by -C: No such file or directory; "
       "nothing was done"},
      {{"-C", "/srv/board/VESKORAN.CFG", "VESKORAN.CFG"},
       1,
       "/home",
       "cannot change to the directory \"/srv/board/VESKORAN.CFG\" named by -C: Not a "
       "directory; nothing was done"},
      {{"VESKORAN.CFG", "-C"},
       1,
       "/home",
       "option \"-C\" needs a directory; usage: veskoran [--help] [--version] [--dry-run] "
       "[-C DIR] [--figures FILE] CONFIG"},
  };
  for (const auto& c : cases) {
    support::FakeSystem fake;
    fake.fs.AddDirectory("/home");
    fake.fs.current_directory = "/home";
    fake.fs.AddFile(
        "/srv/board/VESKORAN.CFG",
        "Board\r\n\r\nOrbnet\r\nCALLER.LOG\r\nBLT1\r\nBLT2\r\nBLT3\r\nASCII\r\n\r\nNET.LUP\r\n");
    fake.fs.AddFile("/srv/board/CALLER.LOG", kLog);
    fake.fs.AddFile("/srv/board/NET.LUP", "");
    os::ProgramMessages messages{"veskoran", {}, {}};
    std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
    ctx->sys.messages = &messages;
    ctx->ProgramInvocation = "veskoran";
    ctx->Arguments = c.arguments;
    const std::string first = c.arguments[0] + " " + c.arguments[1];
    EXPECT_EQ(RunStatusGeneratorToEnd(*ctx), c.status) << first;
    EXPECT_EQ(fake.fs.CurrentDirectory(), c.current) << first;
    const std::vector<std::string> errors =
        c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error};
    EXPECT_EQ(messages.errors, errors) << first;
    EXPECT_TRUE(fake.fs.ListDirectory("/home").empty()) << first;
    if (c.status == 0) {
      EXPECT_EQ(ctx->ProgramDir.view(), "/SRV/BOARD\\") << first;
      EXPECT_NE(fake.fs.Content("/srv/board/BLT1"), nullptr) << first;
      EXPECT_EQ(fake.fs.Content("/srv/board/VESKORAN.ERR"), nullptr) << first;
    } else {
      EXPECT_EQ(fake.fs.ListDirectory("/srv/board"),
                (std::vector<std::string>{"CALLER.LOG", "NET.LUP", "VESKORAN.CFG"}))
          << first;
      EXPECT_EQ(fake.screen.RowText(1), "") << first;
    }
  }
}

}  // namespace

}  // namespace statusgen
