// The whole run with the log walked once against the run that reads it in
// each pass: every file the run leaves, its screen and its status.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "statusgen/program_flow.h"
#include "support/random_caller_log.h"
#include "support/test_support.h"

namespace statusgen {

namespace {

struct RunOutcome {
  int status = -1;
  std::map<std::string, std::string> files;  // every file of the board
  std::string screen;                        // each row, and where the run leaves the cursor
};

// Descends into subdirectories and copies each file under its full path, so the outcome outlives
// the file system it came from.
void Collect(support::MemoryFileSystem& fs, const std::string& dir, RunOutcome& outcome) {
  for (const std::string& name : fs.ListDirectory(dir)) {
    const std::string path = dir + "/" + name;
    if (fs.IsDirectory(path)) {
      Collect(fs, path, outcome);
    } else if (const std::string* content = fs.Content(path)) {
      outcome.files[path] = *content;
    }
  }
}

RunOutcome RunBoard(const std::string& log, bool one_walk) {
  support::FakeSystem fake;
  fake.fs.AddFile(
      "/board/VESKORAN.CFG",
      "Board\r\n\r\nOrbnet\r\nCALLER.LOG\r\nBLT1\r\nBLT2\r\nBLT3\r\nASCII\r\n\r\nNET.LUP\r\n");
  fake.fs.AddFile("/board/CALLER.LOG", log);
  fake.fs.AddFile(
      "/board/NET.LUP",
      "IMPORT:NETIMP\r\nEXPORT:NETEXP\r\nRelayNet\r\nC1\r\nC2.\r\nI3\r\nI4.\r\nFAR\r\n");
  os::Screen screen(25, true);
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
  ctx->sys.console = &screen;
  ctx->ProgramInvocation = "/board/veskoran";
  ctx->Arguments = {"VESKORAN.CFG"};
  ctx->OneWalk = one_walk;
  RunOutcome outcome;
  outcome.status = RunStatusGeneratorToEnd(*ctx);
  Collect(fake.fs, "/board", outcome);
  for (int row = 1; row <= 25; ++row) {
    outcome.screen += screen.RowText(row) + "|";
    for (int column = 1; column <= 80; ++column) {
      // Folds the attribute into a capital letter so that colours compare as printable text: 12
      // gives M, 15 gives P.
      outcome.screen += static_cast<char>('A' + screen.At(column, row).attribute % 26);
    }
    outcome.screen += "\n";
  }
  // The cursor and current attribute count too: a run that draws the same rows but ends elsewhere
  // must fail.
  outcome.screen += std::to_string(screen.Row()) + "," + std::to_string(screen.Column()) + "," +
                    std::to_string(screen.Attribute());
  return outcome;
}

struct FlowCase {
  const char* what;
  support::RandomLogShape shape;
};

const FlowCase kFlowCases[] = {
    {"plain logs", {300, 6, 0, false, false, 2}},
    {"undated head lines", {200, 6, 0, false, false, 30}},
    {"a change of month", {300, 6, 0, true, false, 2}},
    {"a full table", {9000, 2600, 0, false, false, 2}},
    {"import-only names fill the table", {10000, 1300, 900, false, false, 2}},
    {"import sums beyond 32 bits", {3000, 3, 0, false, true, 2}},
};

// Six shapes with three rounds each give 18 logs, and each log is run both ways. The fixed seed
// starts the generator from the same sequence at every execution.
TEST(OneWalkFlowTest, EveryOutputAsTwoReadingsLeaveIt) {
  std::mt19937 random(1203);
  for (const FlowCase& c : kFlowCases) {
    for (int round = 0; round < 3; ++round) {
      const std::string log = support::RandomCallerLog(random, c.shape);
      const RunOutcome two = RunBoard(log, false);
      const RunOutcome one = RunBoard(log, true);
      SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
      EXPECT_EQ(one.status, two.status);
      EXPECT_EQ(one.screen, two.screen);
      // Equal sizes, together with every path of the two-reading run being found below, prove the
      // file sets equal, so one loop is enough.
      ASSERT_EQ(one.files.size(), two.files.size());
      for (const auto& [path, content] : two.files) {
        const auto found = one.files.find(path);
        // An assertion that ends the test, because the iterator is dereferenced next.
        ASSERT_NE(found, one.files.end()) << path;
        EXPECT_EQ(found->second, content) << path;
      }
    }
  }
}

}  // namespace

}  // namespace statusgen
