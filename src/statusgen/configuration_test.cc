/*
 * Runs ReadConfiguration and ShowSyntaxHelp against a fake system of files, environment and
 * screen, and checks the places a result shows: the fields of the run context, the text of
 * VESKORAN.ERR and the rows and colours of the screen. The fixture lays out the caller log, its
 * directory and the program directory. Tests that need one add a configuration file and set
 * Arguments, then call Read, which turns a stop into a plain status to compare.
 */
#include "statusgen/configuration.h"

#include <gtest/gtest.h>

#include "os/failures.h"
#include "statusgen/bulletins/display_format.h"
#include "support/test_support.h"

namespace statusgen {

namespace {

// Nine lines, with no tenth for the networks list. The trailing blanks in "Rime " and "normal "
// and the lower-case log path matter to the test that reads the fields: the network keeps its
// blank, and the path comes out in upper case.
const char* kNineLines =
    "The Example Board\r\nfree text\r\nRime \r\nc:\\pcb\\caller.log\r\nC:\\PCB\\GEN\\BLT4.ANS\r\n"
    "C:\\PCB\\GEN\\BLT5\r\nC:\\PCB\\GEN\\BLT6\r\nansi2\r\nnormal \r\n";

struct ConfigurationTest : ::testing::Test {
  ConfigurationTest() {
    // With this mapping C:\PCB\CALLER.LOG in a configuration resolves to /c/pcb/caller.log, the
    // file added next.
    fake.env.values["DOS_DRIVE_C"] = "/c";
    fake.fs.AddFile("/c/pcb/caller.log", "03-12-96 (19:00) x\r\n");
    fake.fs.AddDirectory("/c/pcb/gen");
    fake.fs.AddDirectory("/bbs");
    ctx = support::MakeRunContext(fake);
    // Upper case with a DOS separator, while the fake disk has /bbs: the files are found only if
    // names are resolved without regard to case.
    ctx->ProgramDir = "/BBS\\";
  }
  // Runs ReadConfiguration; the exit status of a stop, or -1.
  int Read() {
    try {
      ReadConfiguration(*ctx);
    } catch (const os::ProgramExit& stop) {
      return stop.status;
    }
    return -1;
  }
  std::string ErrorFile() {
    const std::string* content = fake.fs.Content("/bbs/VESKORAN.ERR");
    return content ? support::Lines(*content) : "";
  }
  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx;
};

TEST_F(ConfigurationTest, ANineLineFileRunsWithoutTheNetworksList) {
  fake.fs.AddFile("/bbs/status.cfg", kNineLines);
  ctx->Arguments = {"status.cfg"};
  EXPECT_EQ(Read(), -1);
  EXPECT_EQ(ctx->BoardName.view(), "The Example Board");
  EXPECT_EQ(ctx->NetworkName.view(), "Rime ");
  EXPECT_EQ(ctx->CallerLogPath.view(), "C:\\PCB\\CALLER.LOG");
  // C is the third drive letter, and WorkDir below is the log's path up to and including its last
  // backslash.
  EXPECT_EQ(ctx->CallerLogDrive, 3);
  EXPECT_EQ(ctx->WorkDir.view(), "C:\\PCB\\");
  // BLT4.ANS loses both its directory and its extension here.
  EXPECT_EQ(ctx->ExportBulletinName.view(), "BLT4");
  EXPECT_EQ(ctx->ConfiguredFormat.view(), "ANSI2");
  EXPECT_EQ(ctx->Tone, TextTone::kBright);  // "normal " is not "NORMAL"
  EXPECT_FALSE(ctx->NetworksListEnabled);
  // The bare name was found in the program directory; messages keep it as typed.
  EXPECT_EQ(ErrorFile(),
            std::string(62, '*') +
                "\nError on: 03-12-96 - 07:45p\nRime \nNetIndex not found in status.cfg\n"
                "Command Line: VESKORAN STATUS.CFG\n"
                "Vital! Check contents of STATUS.CFG for valid entries!\n" +
                std::string(62, '*') + "\n");
}

TEST_F(ConfigurationTest, FormatsAndTones) {
  struct Case {
    const char* format;
    const char* tone;
    bool accepted;
    TextTone want_tone;
  };
  // "ascii2x" is accepted in spite of its last character, while "ANSI 2" with its blank is not.
  // For the rejected rows want_tone is not compared.
  const Case cases[] = {
      {"ascii2x", "NORMAL", true, TextTone::kNormal},
      {"ANSI 2", "Normal", false, TextTone::kBright},
      {"PCBOARD", "", false, TextTone::kBright},
      {"pcb2", "bright", true, TextTone::kBright},
      {"ASCII", "normal", true, TextTone::kNormal},
  };
  for (const Case& c : cases) {
    std::string text = std::string("B\r\n\r\nN\r\nC:\\PCB\\CALLER.LOG\r\nE\r\nI\r\nT\r\n") +
                       c.format + "\r\n" + c.tone + "\r\nLIST.LUP\r\n";
    fake.fs.AddFile("/board/x.cfg", text);
    // A fresh context for each row, so the tone and the list flag of one row cannot satisfy the
    // next.
    ctx = support::MakeRunContext(fake);
    ctx->ProgramDir = "/BBS\\";
    ctx->Arguments = {"/board/x.cfg"};
    int status = Read();
    EXPECT_EQ(status, c.accepted ? -1 : 1) << c.format;
    if (c.accepted) {
      EXPECT_EQ(ctx->Tone, c.want_tone) << c.format;
      EXPECT_TRUE(ctx->NetworksListEnabled);
      EXPECT_EQ(ctx->NetworksListFile.view(), "LIST.LUP");
    }
  }
}

TEST_F(ConfigurationTest, NoArgumentShowsTheHelpAndRecordsIt) {
  EXPECT_EQ(Read(), 1);
  EXPECT_EQ(fake.screen.RowText(2).substr(0, 29), "Syntax: veskoran VESKORAN.CFG");
  EXPECT_EQ(fake.screen.At(1, 2).attribute, 142);
  // "( 3)": the parentheses yellow, the number light cyan, the rest white.
  EXPECT_EQ(fake.screen.RowText(5).substr(0, 14), "( 3) Network: ");
  EXPECT_EQ(fake.screen.At(1, 5).attribute, 14);
  EXPECT_EQ(fake.screen.At(2, 5).attribute, 11);
  EXPECT_EQ(fake.screen.At(4, 5).attribute, 14);
  EXPECT_EQ(fake.screen.At(6, 5).attribute, 15);
  EXPECT_EQ(ErrorFile(), std::string(62, '*') +
                             "\nError on: 03-12-96 - 07:45p\nNetwork Name Unknown!\n"
                             "Command line/configuration option error\n"
                             "No configuration file used, example: VESKORAN VESKORAN.CFG\n" +
                             std::string(62, '*') + "\n");
  // A second record adds itself and one separator, never two in a row.
  std::string first = ErrorFile();
  EXPECT_EQ(Read(), 1);
  // 63 is the 62 asterisks of the first separator plus its line end; the second record is the
  // first without them.
  EXPECT_EQ(ErrorFile(), first + first.substr(63));
}

// Below the help on the configuration, two lines name every command-line
// option; no line of the screen is wider than 80 columns.
TEST_F(ConfigurationTest, TheHelpNamesEveryOptionWithinEightyColumns) {
  ctx->Out.SavedTextAttribute = 7;
  ShowSyntaxHelp(*ctx);
  // One line per display format under line 8's, the rest below them.
  int format_row = 1;
  // The row bound ends the search when the heading is missing; the expectations below then fail
  // instead of the loop running on.
  while (format_row < fake.screen.UsedRows() &&
         !fake.screen.RowText(format_row).starts_with("( 8) Format: "))
    ++format_row;
  const int formats = static_cast<int>(DisplayFormats().size());
  for (int i = 0; i < formats; ++i) {
    const std::string name(DisplayFormats()[i].Name);
    EXPECT_TRUE(fake.screen.RowText(format_row + 1 + i).starts_with("     " + name + " ")) << name;
  }
  const int below = format_row + formats;
  EXPECT_EQ(fake.screen.RowText(below + 2), "(10) VESKORAN.LUP Networks bulletin file (optional).");
  EXPECT_EQ(fake.screen.RowText(below + 4),
            "Options: -C DIR (run in the board's directory DIR), --dry-run (write nothing),");
  EXPECT_EQ(fake.screen.RowText(below + 5), "         --figures FILE, --help, --version");
  EXPECT_EQ(fake.screen.At(1, below + 4).attribute, 10);
  EXPECT_EQ(fake.screen.At(10, below + 4).attribute, 15);
  // Column 16 is the blank after "-C DIR", which fills columns 10 to 15, so the explanation's
  // colour starts at that blank.
  EXPECT_EQ(fake.screen.At(16, below + 4).attribute, 14);
  EXPECT_EQ(fake.screen.RowText(below + 6).substr(0, 12), "MVmmddyy.ZIP");
  std::string all;
  for (int row = 1; row <= fake.screen.UsedRows(); ++row) {
    EXPECT_LE(fake.screen.RowText(row).size(), 80u) << row;
    all += fake.screen.RowText(row) + "\n";
  }
  EXPECT_LE(fake.screen.UsedRows(), 25);
  for (const char* option : {"-C DIR", "--dry-run", "--figures FILE", "--help", "--version"}) {
    EXPECT_NE(all.find(option), std::string::npos) << option;
  }
}

TEST_F(ConfigurationTest, AFileThatDoesNotExistIsNamedInTheRecord) {
  ctx->Arguments = {"nothere.cfg"};
  EXPECT_EQ(Read(), 1);
  EXPECT_NE(ErrorFile().find("Command Line: VESKORAN NOTHERE.CFG\n"
                             "File not found: NOTHERE.CFG! Is this a valid configuration file?\n"),
            std::string::npos);
}

// Another run holds the caller log's directory: this one stops before it
// writes anything, the NetIndex record of a nine-line file included.
TEST_F(ConfigurationTest, AnotherRunOnTheLogStopsTheRunBeforeAnythingIsWritten) {
  fake.fs.AddFile("/bbs/status.cfg", kNineLines);
  fake.fs.locked.insert("/c/pcb");
  ctx->Arguments = {"status.cfg"};
  // No waiting: the lock stays held for the whole first Read, so a wait could only delay the stop.
  ctx->RunLockWait = std::chrono::milliseconds(0);
  EXPECT_EQ(Read(), os::kRunLockStatus);
  EXPECT_EQ(ErrorFile(), "");
  EXPECT_EQ(fake.screen.RowText(ctx->StatusRow),
            "   Another run is working on C:\\PCB\\CALLER.LOG");
  EXPECT_EQ(fake.screen.RowText(ctx->StatusRow + 1), "   Nothing done, try again later!");
  // Once it has ended, the lock is this run's until its end.
  fake.fs.locked.clear();
  // The same context is used again, so the refused first attempt must leave it fit for a second
  // one.
  EXPECT_EQ(Read(), -1);
  EXPECT_NE(ctx->Lock.held, nullptr);
  EXPECT_EQ(fake.fs.locked.count("/c/pcb"), 1u);
}

}  // namespace

}  // namespace statusgen
