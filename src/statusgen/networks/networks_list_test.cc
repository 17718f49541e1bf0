/*
 * Drives WriteNetworksLists over networks lists kept in an in-memory file system and checks the
 * bulletins, error records and screen row it leaves. A test fills the conference table, stores a
 * list, chooses the pass and then reads the files back by their host paths. The table and the
 * current pass live in the shared context, so a test can run both passes over one list. Later
 * tests cover the failures: a missing list, paths that cannot be created, too many conferences and
 * a full disk.
 */
#include "statusgen/networks/networks_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/diagnostics.h"
#include "os/failures.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/pass_bulletin.h"
#include "statusgen/scan/tallies.h"
#include "support/conference_counts.h"
#include "support/test_support.h"

namespace statusgen {

namespace {

// Against the example conferences, the first block selects GAMMA.NEWS and ALPHA.CHAT, while DELTA
// matches nothing. TREK matches nothing either, so the second block shows how a bulletin without
// conferences looks.
const std::vector<std::string> kExampleList = {
    "IMPORT:C:\\PCB\\GEN\\ORBIMP",
    "EXPORT:C:\\PCB\\GEN\\ORBEXP",
    "OrbNet Science",
    "GAMMA",
    "ALPHA",
    "DELTA",
    "IMPORT:C:\\PCB\\GEN\\TRKIMP",
    "EXPORT:C:\\PCB\\GEN\\TRKEXP",
    "Trekker Net",
    "TREK",
};

// The rows are sorted, although the list names GAMMA first. The sums cover the selected rows only:
// 12 + 3 = 15 today and 1,234 + 7 = 1,241 in the period, without the 56 of BETA.TECH.
const char* const kOrbExp =
    "============================(The Example Board)=============================\n"
    "    OrbNet Science Network Mail Export Status: Tuesday, 03-12-96, 07:45p\n"
    "============================================================================\n"
    " Conference             Today  Total    Conference             Today  Total\n"
    "----------------------------------------------------------------------------\n"
    " ALPHA.CHAT.............   12  1,234    GAMMA.NEWS.............    3      7\n"
    "============================================================================\n"
    "           Total Messages Exported 03-12-96 in 2 conferences: 15\n"
    "      Total Messages 03-01-96 through 03-12-96 in 2 conferences: 1,241\n"
    "=====(Veskoran v2-A beta)===================================================\n";

const char* const kTrkExp =
    "============================(The Example Board)=============================\n"
    "     Trekker Net Network Mail Export Status: Tuesday, 03-12-96, 07:45p\n"
    "============================================================================\n"
    " Conference             Today  Total    Conference             Today  Total\n"
    "----------------------------------------------------------------------------\n"
    " No Conference Data..... ....      0    \n"
    "============================================================================\n"
    "        Total Messages 03-01-96 through 03-12-96 in 1 conferences: 0\n"
    "=======(Veskoran v2-A beta)=================================================\n";

// The same bulletin as the Import pass writes it.
std::string ForImport(std::string text) {
  // Turns "Exported" into "Imported" as well. Both words have six letters, so the centred lines
  // and columns stay where they are.
  std::size_t at = 0;
  while ((at = text.find("Export", at)) != std::string::npos) text.replace(at, 6, "Import");
  return text;
}

class NetworksListTest : public ::testing::Test {
 protected:
  NetworksListTest() {
    support::UseDriveCBoard(fake, fake.fs, *ctx);
    ctx->BoardName = "The Example Board";
    // Differs from the network names in the lists on purpose of telling them apart: bulletin
    // titles take the name from the block, error records take this one.
    ctx->NetworkName = "Orbnet";
    ctx->FirstDate = "03-01-96";
    ctx->LastDate = "03-12-96";
    ctx->NetworksListFile = "NETWORKS.LUP";
    ctx->NetworksListEnabled = true;
    ctx->ConfiguredFormat = "ASCII";
    StartPass("Export");
  }

  // The pass name decides whether WriteNetworksLists looks for IMPORT: or EXPORT: lines. A test
  // that goes on to the other pass calls this again, so that the path and display format change
  // along with the name.
  void StartPass(const std::string& pass) {
    ctx->CurrentPass = pass;
    ctx->CurrentBulletinPath = pass == "Export" ? ctx->ExportBulletinPath : ctx->ImportBulletinPath;
    SelectDisplayFormat(*ctx);
  }

  void AddConferences(const std::vector<support::Conference>& conferences) {
    support::AddConferences(ctx->Conferences, conferences);
  }

  void AddExampleConferences() {
    AddConferences({{"ALPHA.CHAT", 1234, 12}, {"BETA.TECH", 56, 0}, {"GAMMA.NEWS", 7, 3}});
  }

  // Each line, the last one too, ends in CR LF. The reader is at the end of the file as soon as
  // the last line has been read, which the tests with short lists depend on.
  void UseList(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    fake.fs.AddFile("/board/NETWORKS.LUP", text);
  }

  // A one-block list with these conference lines, in the Export pass.
  std::vector<std::string> SelectWith(const std::vector<std::string>& conference_lines) {
    std::vector<std::string> list = {"IMPORT:C:\\PCB\\GEN\\NETIMP", "EXPORT:C:\\PCB\\GEN\\NETEXP",
                                     "Net"};
    list.insert(list.end(), conference_lines.begin(), conference_lines.end());
    UseList(list);
    // The bulletin is opened for replacing, so repeated calls within one test do not see the rows
    // of the call before.
    WriteNetworksLists(*ctx);
    return ListedNames(File("/c/PCB/GEN/NETEXP"));
  }

  // The rows of a bulletin in their order (the table is filled column by
  // column; names short enough to be followed by their dot leader).
  static std::vector<std::string> ListedNames(const std::string& bulletin) {
    std::vector<std::string> lines = support::SplitLines(bulletin);
    std::vector<std::string> left, right;
    // Five lines come before the rows: rule, title, rule, column heads and rule. Rows begin with a
    // space, and the rule of equals signs after them ends the loop.
    for (std::size_t i = 5; i < lines.size() && lines[i][0] == ' '; ++i) {
      auto name = [](std::string cell) {
        cell = cell.substr(0, 23);
        while (!cell.empty() && cell.back() == '.') cell.pop_back();
        return cell;
      };
      left.push_back(name(lines[i].substr(1, 39)));
      // The left cell and its gap fill columns 0 to 39. A last row with nothing on the right is
      // exactly 40 characters long and adds no name.
      if (lines[i].size() > 40) right.push_back(name(lines[i].substr(40)));
    }
    // Reading down the left column and then the right gives back the sorted order: nine names
    // stand as five on the left and four on the right.
    left.insert(left.end(), right.begin(), right.end());
    return left;
  }

  std::string File(const std::string& host_path) const {
    const std::string* content = fake.fs.Content(host_path);
    return content ? *content : std::string("<missing>");
  }
  bool Exists(const std::string& host_path) const { return fake.fs.Exists(host_path); }

  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
};

TEST_F(NetworksListTest, ExportPassWritesTheExampleBulletins) {
  AddExampleConferences();
  UseList(kExampleList);
  // As in a run: the pass bulletin first, which edits the header and cuts the rules.
  EXPECT_TRUE(WriteExportImportBulletin(*ctx));
  WriteNetworksLists(*ctx);
  EXPECT_EQ(support::Lines(File("/c/PCB/GEN/ORBEXP")), kOrbExp);
  EXPECT_EQ(support::Lines(File("/c/PCB/GEN/TRKEXP")), kTrkExp);
  // The first line feed must directly follow a carriage return; support::Lines would not show the
  // difference.
  EXPECT_EQ(File("/c/PCB/GEN/ORBEXP").find('\n'), File("/c/PCB/GEN/ORBEXP").find("\r\n") + 1);
  EXPECT_FALSE(Exists("/c/PCB/GEN/ORBIMP"));
  EXPECT_FALSE(Exists("/c/PCB/GEN/TRKIMP"));
  EXPECT_FALSE(Exists("/c/VES/GORVENT.ERR"));
  EXPECT_FALSE(Exists("/c/VES/VESKORAN.ERR"));
  EXPECT_EQ(ctx->BulletinFile, nullptr);
}

TEST_F(NetworksListTest, ImportPassWritesOnlyTheImportBulletins) {
  AddExampleConferences();
  UseList(kExampleList);
  StartPass("Import");
  WriteNetworksLists(*ctx);
  EXPECT_EQ(support::Lines(File("/c/PCB/GEN/ORBIMP")), ForImport(kOrbExp));
  EXPECT_EQ(support::Lines(File("/c/PCB/GEN/TRKIMP")), ForImport(kTrkExp));
  EXPECT_FALSE(Exists("/c/PCB/GEN/ORBEXP"));
  EXPECT_FALSE(Exists("/c/PCB/GEN/TRKEXP"));
}

TEST_F(NetworksListTest, ShowsTheListOnTheStatusRowWithTheLastCounters) {
  AddExampleConferences();
  UseList(kExampleList);
  // The "10" expected below is two counters side by side, 1 line and 0 conferences. The first
  // block left "42" there (four lines, counting the IMPORT: line that ended it, and two
  // conferences), which is blanked before the second block starts.
  WriteNetworksLists(*ctx);
  // The TREK block: one conference line read, no conference selected.
  EXPECT_EQ(fake.screen.RowText(2),
            std::string(27, ' ') + "10" + std::string(5, ' ') + "Networks List: NETWORKS.LUP");
  // The title starts in column 35 and is 15 characters long with its last space, so the file name
  // starts in column 50. The mask keeps the foreground colour only.
  EXPECT_EQ(fake.screen.At(35, 2).attribute & 0x0F, 15);
  EXPECT_EQ(fake.screen.At(50, 2).attribute & 0x0F, 12);
  EXPECT_EQ(fake.screen.Attribute() & 0x0F, 14);
}

TEST_F(NetworksListTest, ConferenceLinesSelectByUpperCasedBeginnings) {
  struct Case {
    const char* what;
    std::vector<support::Conference> table;  // in table order
    std::vector<std::string> lines;
    std::vector<std::string> listed;
  };
  const std::vector<std::string> kNone = {"No Conference Data"};
  // Each line selects at most one conference, and nothing removes repeats: "ALPHA" and "alpha.ch"
  // both find slot 1, which is then listed twice. In the last case the table does hold a name
  // equal to the line, but a line that begins with a tag is not looked up at all.
  const Case cases[] = {
      {"upper-case line", {{"ALPHA.CHAT", 1, 0}, {"BETA", 1, 0}}, {"ALPHA"}, {"ALPHA.CHAT"}},
      {"lower-case line", {{"ALPHA.CHAT", 1, 0}, {"BETA", 1, 0}}, {"alpha"}, {"ALPHA.CHAT"}},
      {"lower-case name", {{"alpha.chat", 1, 0}}, {"Alpha.C"}, {"alpha.chat"}},
      {"first in table order",
       {{"Alpha Games", 1, 0}, {"ALPHA.CHAT", 1, 0}},
       {"ALPHA"},
       {"Alpha Games"}},
      {"first in table order, other way",
       {{"ALPHA.CHAT", 1, 0}, {"Alpha Games", 1, 0}},
       {"ALPHA"},
       {"ALPHA.CHAT"}},
      {"longer than every name", {{"ALPHA.CHAT", 1, 0}}, {"ALPHA.CHAT.X"}, kNone},
      {"listed twice", {{"ALPHA.CHAT", 1, 0}}, {"ALPHA", "alpha.ch"}, {"ALPHA.CHAT", "ALPHA.CHAT"}},
      {"code order",
       {{"alpha.chat", 1, 0}, {"ZED.CHAT", 1, 0}},
       {"A", "Z"},
       {"ZED.CHAT", "alpha.chat"}},
      {"prefix first",
       {{"SYSOP", 1, 0}, {"SYSOP.CHAT", 1, 0}},
       {"SYSOP.", "SYSOP"},
       {"SYSOP", "SYSOP.CHAT"}},
      {"empty line", {{"ALPHA.CHAT", 1, 0}}, {"", "GAMMA"}, kNone},
      {"EXPORT: line", {{"EXPORT:NEWS", 1, 0}}, {"EXPORT:NEWS"}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the conferences of earlier cases would stay in the table and, standing in lower
    // slots, be found first.
    callerlog::ClearTally(ctx->Conferences);
    AddConferences(c.table);
    EXPECT_EQ(SelectWith(c.lines), c.listed);
  }
}

TEST_F(NetworksListTest, NetworkNameLineEndingTheFileSelectsNothing) {
  // The conference loop reads once more after the name: an empty line.
  AddExampleConferences();
  UseList({"IMPORT:C:\\PCB\\GEN\\NETIMP", "EXPORT:C:\\PCB\\GEN\\NETEXP", "Net"});
  WriteNetworksLists(*ctx);
  // An empty line selects nothing; if it counted as the beginning of every name, ALPHA.CHAT would
  // be listed here.
  EXPECT_EQ(ListedNames(File("/c/PCB/GEN/NETEXP")), std::vector<std::string>{"No Conference Data"});
}

TEST_F(NetworksListTest, HeaderAsTheLastLineGetsNoBulletin) {
  AddExampleConferences();
  // The Export pass finds its header on the last line. The Import pass finds its own one line
  // earlier, but reads the EXPORT: line along with it and so reaches the end too. Both stop before
  // a bulletin is opened.
  UseList({"IMPORT:C:\\PCB\\GEN\\NETIMP", "EXPORT:C:\\PCB\\GEN\\NETEXP"});
  WriteNetworksLists(*ctx);
  StartPass("Import");
  WriteNetworksLists(*ctx);
  EXPECT_FALSE(Exists("/c/PCB/GEN/NETEXP"));
  EXPECT_FALSE(Exists("/c/PCB/GEN/NETIMP"));
}

TEST_F(NetworksListTest, TitleShowsEighteenCharactersOfTheNetworkName) {
  AddExampleConferences();
  UseList({"IMPORT:C:\\PCB\\GEN\\NETIMP", "EXPORT:C:\\PCB\\GEN\\NETEXP",
           "ABCDEFGHIJKLMNOPQRSTUVWXY", "ALPHA"});
  WriteNetworksLists(*ctx);
  std::vector<std::string> lines = support::SplitLines(File("/c/PCB/GEN/NETEXP"));
  ASSERT_GE(lines.size(), 2u);
  // The name line has 25 letters; the 18 kept end at R.
  EXPECT_EQ(lines[1], "  ABCDEFGHIJKLMNOPQR Network Mail Export Status: Tuesday, 03-12-96, 07:45p");
}

TEST_F(NetworksListTest, ExportBeforeImportTakesTheImportLineAsNetworkName) {
  AddExampleConferences();
  // The Export pass takes the line after its header as the network name, whatever it holds. Cut to
  // 18 characters, it is "IMPORT:C:\PCB\GEN\". "OrbNet" is then read as a conference line that
  // matches nothing, and ALPHA selects as usual.
  UseList({"EXPORT:C:\\PCB\\GEN\\NETEXP", "IMPORT:C:\\PCB\\GEN\\NETIMP", "OrbNet", "ALPHA"});
  WriteNetworksLists(*ctx);
  std::vector<std::string> lines = support::SplitLines(File("/c/PCB/GEN/NETEXP"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find("IMPORT:C:\\PCB\\GEN\\ Network Mail Export Status: "), std::string::npos)
      << lines[1];
  EXPECT_EQ(ListedNames(File("/c/PCB/GEN/NETEXP")), std::vector<std::string>{"ALPHA.CHAT"});
}

TEST_F(NetworksListTest, BulletinsThatCannotBeCreatedAreRecordedAndSkipped) {
  AddExampleConferences();
  // The second block is in lower case, yet its record is expected in upper case, as header lines
  // are upper-cased before use.
  UseList({"IMPORT:C:\\NOPE\\AI", "EXPORT:C:\\NOPE\\AE", "A Net", "ALPHA", "import:c:\\nope\\bi",
           "export:c:\\nope\\be", "B Net", "BETA", "IMPORT:C:\\NOPE\\CI", "EXPORT:C:\\NOPE\\CE",
           "C Net", "GAMMA", "IMPORT:C:\\PCB\\GEN\\DI", "EXPORT:C:\\PCB\\GEN\\DE", "D Net",
           "GAMMA"});
  WriteNetworksLists(*ctx);
  const std::string stars(62, '*');
  // Only the first record has a separator above it, because it creates the file; each record then
  // ends with its own. The network line is "Orbnet" from the context, since a block's name is read
  // only after its bulletin has been opened.
  std::string expected = stars + "\n";
  for (const char* block : {"A", "B", "C"}) {
    expected +=
        std::string("Error on: 03-12-96 - 07:45p\nOrbnet\nUnable to open EXPORT:C:\\NOPE\\") +
        block +
        "E\nUSE NO SPACES in IMPORT:/EXPORT: lines!\n"
        "Vital! Check contents of NETWORKS.LUP for valid entries!\n" +
        stars + "\n";
  }
  EXPECT_EQ(support::Lines(File("/c/VES/GORVENT.ERR")), expected);
  // A missing directory is left missing: a bulletin path does not cause one to be made.
  EXPECT_FALSE(fake.fs.IsDirectory("/c/NOPE"));
  // The block after them is still written, with its own conferences.
  EXPECT_EQ(ListedNames(File("/c/PCB/GEN/DE")), std::vector<std::string>{"GAMMA.NEWS"});
  EXPECT_FALSE(Exists("/c/VES/VESKORAN.ERR"));
}

TEST_F(NetworksListTest, ImportPassRecordsTheImportLine) {
  AddExampleConferences();
  UseList({"IMPORT:C:\\NOPE\\AI", "EXPORT:C:\\PCB\\GEN\\AE", "A Net", "ALPHA"});
  StartPass("Import");
  WriteNetworksLists(*ctx);
  EXPECT_NE(File("/c/VES/GORVENT.ERR").find("\r\nUnable to open IMPORT:C:\\NOPE\\AI\r\n"),
            std::string::npos);
}

TEST_F(NetworksListTest, NineConferencesMakeFiveTableLines) {
  std::vector<std::string> lines_of_list = {"IMPORT:C:\\PCB\\GEN\\NETIMP",
                                            "EXPORT:C:\\PCB\\GEN\\NETEXP", "Net"};
  for (char c = 'A'; c <= 'I'; ++c) {
    std::string name = std::string(1, c) + ".CONF";
    AddConferences({{name, 10, 0}});
    lines_of_list.push_back(name);
  }
  UseList(lines_of_list);
  WriteNetworksLists(*ctx);
  std::vector<std::string> lines = support::SplitLines(File("/c/PCB/GEN/NETEXP"));
  // Five head lines, five rows, a rule, the period total and the closing rule make 13. There is no
  // line for today's total, as none of the nine has messages today; the period total is 9 x 10 =
  // 90.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[5],
            " A.CONF................. ....     10    F.CONF................. ....     10");
  EXPECT_EQ(lines[9], " E.CONF................. ....     10    ");
  EXPECT_EQ(lines[10], std::string(76, '='));
  EXPECT_EQ(lines[11], "       Total Messages 03-01-96 through 03-12-96 in 9 conferences: 90");
}

TEST_F(NetworksListTest, ListWithoutHeadersWritesAndReportsNothing) {
  AddExampleConferences();
  // The search for a header runs to the end of the file and finds none, which is an ordinary end
  // and not an error. Neither error file may appear in the program directory.
  UseList({"OrbNet Science", "ALPHA", "GAMMA"});
  WriteNetworksLists(*ctx);
  StartPass("Import");
  WriteNetworksLists(*ctx);
  EXPECT_TRUE(fake.fs.ListDirectory("/c/PCB/GEN").empty());
  EXPECT_TRUE(fake.fs.ListDirectory("/c/VES").empty());
  EXPECT_EQ(fake.fs.ListDirectory("/board"), std::vector<std::string>{"NETWORKS.LUP"});
}

TEST_F(NetworksListTest, MissingListFileIsAnOrdinaryErrorRecord) {
  AddExampleConferences();
  WriteNetworksLists(*ctx);
  // A list that does not open is recorded in the program's general error file; GORVENT.ERR is for
  // problems with single blocks.
  std::vector<std::string> record = support::SplitLines(File("/c/VES/VESKORAN.ERR"));
  ASSERT_GE(record.size(), 4u);
  EXPECT_EQ(record[3], "Unable to open NETWORKS.LUP");
  EXPECT_FALSE(Exists("/c/VES/GORVENT.ERR"));
  EXPECT_TRUE(fake.fs.ListDirectory("/c/PCB/GEN").empty());
}

// Both passes meet a networks list that does not open: one record in the
// error file and one line on standard error in the run. The hint to run in
// the board's directory only where the run is elsewhere: in the program
// directory the file is simply not there.
TEST_F(NetworksListTest, MissingListIsRecordedAndSaidOncePerRunWithTheHintWhereItApplies) {
  const struct {
    const char* current;
    bool hint;
  } cases[] = {{"/board", true}, {"/c/VES", false}};
  AddExampleConferences();
  for (const auto& c : cases) {
    fake.fs.Remove("/c/VES/VESKORAN.ERR");
    fake.fs.current_directory = c.current;
    // Makes each case a run of its own. With the records of the first case still noted, the second
    // would record and report nothing.
    ctx->RecordsMade.clear();
    os::ProgramMessages messages{"veskoran", {}, {}};
    ctx->sys.messages = &messages;
    WriteNetworksLists(*ctx);
    StartPass("Import");
    WriteNetworksLists(*ctx);
    StartPass("Export");
    const std::string file = support::Lines(File("/c/VES/VESKORAN.ERR"));
    EXPECT_EQ(file.find("Unable to open NETWORKS.LUP"), file.rfind("Unable to open NETWORKS.LUP"))
        << c.current;
    EXPECT_NE(file.find("Unable to open NETWORKS.LUP"), std::string::npos) << c.current;
    ASSERT_EQ(messages.errors.size(), 1u) << c.current;
    const std::string& line = messages.errors[0];
    // The list has a bare name, so the path in the message is made from the current directory of
    // the case.
    EXPECT_TRUE(line.starts_with("cannot open the networks list (configuration line 10) \"" +
                                 std::string(c.current) +
                                 "/NETWORKS.LUP\": No such file or "
                                 "directory: no network bulletins"))
        << line;
    EXPECT_EQ(line.find("so run veskoran in the board's directory or give it -C DIR") !=
                  std::string::npos,
              c.hint)
        << line;
    if (c.hint) {
      EXPECT_NE(line.find("looked for in the current directory \"/board\", not in the "
                          "program's directory \"/c/VES\""),
                std::string::npos)
          << line;
    }
    // The messages object ends with this turn of the loop while the context lives on, so the
    // pointer is taken back first.
    ctx->sys.messages = nullptr;
  }
}

// A block's bulletin that cannot be created in both passes' runs through the
// list: once per problem, each pass's own bulletin being its own problem.
TEST_F(NetworksListTest, BulletinThatCannotBeCreatedIsRecordedOncePerRun) {
  AddExampleConferences();
  UseList({"IMPORT:C:\\NOPE\\AI", "EXPORT:C:\\NOPE\\AE", "A Net", "ALPHA", "IMPORT:C:\\NOPE\\AI",
           "EXPORT:C:\\NOPE\\AE", "A Net again", "ALPHA"});
  os::ProgramMessages messages{"veskoran", {}, {}};
  ctx->sys.messages = &messages;
  // Both turns belong to one run, as RecordsMade is not cleared between them. Each path fails four
  // times, in two blocks on two turns, and must still leave one record and one message.
  for (int run = 0; run < 2; ++run) {
    StartPass("Export");
    WriteNetworksLists(*ctx);
    StartPass("Import");
    WriteNetworksLists(*ctx);
  }
  const std::string file = support::Lines(File("/c/VES/GORVENT.ERR"));
  for (const char* record :
       {"Unable to open EXPORT:C:\\NOPE\\AE\n", "Unable to open IMPORT:C:\\NOPE\\AI\n"}) {
    EXPECT_NE(file.find(record), std::string::npos) << record;
    EXPECT_EQ(file.find(record), file.rfind(record)) << record;
  }
  EXPECT_EQ(messages.errors.size(), 2u);
  ctx->sys.messages = nullptr;
}

TEST_F(NetworksListTest, PendingImportLineKeepsEightyCharacters) {
  AddExampleConferences();
  const std::string long_name(70, 'N');
  const std::string other_name(70, 'M');
  UseList({"IMPORT:C:\\PCB\\GEN\\" + long_name, "EXPORT:C:\\PCB\\GEN\\E1", "One", "ALPHA",
           "IMPORT:C:\\PCB\\GEN\\" + other_name, "EXPORT:C:\\PCB\\GEN\\E2", "Two", "GAMMA"});
  // The Import pass is needed to see the cut, because it uses the carried-over line as its next
  // header. The Export pass would go past that line and read its own header whole from the file.
  StartPass("Import");
  WriteNetworksLists(*ctx);
  // The first IMPORT line is read whole; the second was carried over in 80
  // characters, 18 of them before the file name.
  EXPECT_TRUE(Exists("/c/PCB/GEN/" + long_name));
  // The line has 18 + 70 = 88 characters, of which 80 are carried over, leaving 62 of the file
  // name.
  EXPECT_TRUE(Exists("/c/PCB/GEN/" + other_name.substr(0, 62)));
  EXPECT_FALSE(Exists("/c/PCB/GEN/" + other_name));
}

// The paths checked before anything is written: every path either pass
// could write, the one cut when an IMPORT: line ends a block too (as the
// test above shows the pass writes it), in any letter case.
TEST_F(NetworksListTest, BulletinPathsAreEveryPathEitherPassCouldWrite) {
  const std::string long_name(70, 'N');
  // The EXPORT: line inside the first block counts too: if C:\PCB\GEN\E1 cannot be created, the
  // Export pass searches on and takes that line as its next header. A short IMPORT: line is the
  // same after the cut and is given once.
  UseList({"import:c:\\pcb\\gen\\i1", "EXPORT:C:\\PCB\\GEN\\E1", "One", "EXPORT:C:\\X",
           "IMPORT:C:\\PCB\\GEN\\" + long_name, "EXPORT:C:\\PCB\\GEN\\E2", "Two"});
  EXPECT_EQ(NetworksListBulletinPaths(*ctx),
            (std::vector<ListedBulletin>{{1, "IMPORT:", "C:\\PCB\\GEN\\I1"},
                                         {2, "EXPORT:", "C:\\PCB\\GEN\\E1"},
                                         {4, "EXPORT:", "C:\\X"},
                                         {5, "IMPORT:", "C:\\PCB\\GEN\\" + long_name},
                                         {5, "IMPORT:", "C:\\PCB\\GEN\\" + long_name.substr(0, 62)},
                                         {6, "EXPORT:", "C:\\PCB\\GEN\\E2"}}));
  ctx->NetworksListFile = "MISSING.LUP";
  EXPECT_TRUE(NetworksListBulletinPaths(*ctx).empty());
}

TEST_F(NetworksListTest, AtMostFiveHundredConferencesWithOneRecord) {
  std::vector<std::string> list = {"IMPORT:C:\\PCB\\GEN\\NETIMP", "EXPORT:C:\\PCB\\GEN\\NETEXP",
                                   "Net"};
  for (int i = 0; i < 510; ++i) {
    // Numbers from 1000 to 1509 give all names the same length, so none is the beginning of
    // another and each line selects its own conference.
    std::string name = "C" + std::to_string(1000 + i);
    AddConferences({{name, 1, 0}});
    list.push_back(name);
  }
  UseList(list);
  WriteNetworksLists(*ctx);
  std::vector<std::string> names = ListedNames(File("/c/PCB/GEN/NETEXP"));
  ASSERT_EQ(names.size(), 500u);
  EXPECT_EQ(names.front(), "C1000");
  // The limit applies while the lines are read, before sorting, so the first 500 in the list are
  // the ones kept: C1000 to C1499.
  EXPECT_EQ(names.back(), "C1499");
  std::vector<std::string> lines = support::SplitLines(File("/c/PCB/GEN/NETEXP"));
  EXPECT_NE(lines[lines.size() - 2].find(" in 500 conferences: 500"), std::string::npos);
  std::vector<std::string> record = support::SplitLines(File("/c/VES/GORVENT.ERR"));
  // A single record in a new file has seven lines: separator, date, network, message, two lines of
  // advice and separator. The nine further lines past the limit add nothing.
  ASSERT_EQ(record.size(), 7u);  // one record
  EXPECT_EQ(record[3], "More than 500 conferences selected for C:\\PCB\\GEN\\NETEXP");
}

TEST_F(NetworksListTest, WriteFailureOfABulletinEndsTheRun) {
  AddExampleConferences();
  UseList(kExampleList);
  fake.fs.write_budget = 100;  // the disk fills up in the first bulletin
  // Unlike a bulletin that cannot be created, which is recorded and skipped, a failed write is not
  // caught by WriteNetworksLists and reaches the caller.
  EXPECT_THROW(WriteNetworksLists(*ctx), os::IoFailure);
}

}  // namespace

}  // namespace statusgen
