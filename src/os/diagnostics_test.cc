/*
 * Checks how failures are worded and how the kept lines come out when printed. A fixture sets up
 * an in-memory disk with drive C mapped, and the tests pass DOS paths, failed calls and records
 * through its Platform. File messages are compared as returned strings, while reported lines
 * gather in the fixture's ProgramMessages until the last test prints them to temporary files and
 * reads those back.
 */
#include "os/diagnostics.h"

#include <gtest/gtest.h>

#include <memory>

#include "os/failures.h"
#include "support/memory_environment.h"
#include "support/memory_file_system.h"

namespace os {

namespace {

struct DiagnosticsTest : ::testing::Test {
  DiagnosticsTest() {
    fs.AddFile("/bbs/c/PCB/CALLER.LOG", "x\r\n");
    // Bare names resolve from here, so the table's CALLER.LOG with no drive reaches the file added
    // above.
    fs.current_directory = "/bbs/c/PCB";
    env.values["DOS_DRIVE_C"] = "/bbs/c";
    sys.fs = &fs;
    sys.env = &env;
    sys.messages = &messages;
  }
  support::MemoryFileSystem fs;
  support::MemoryEnvironment env;
  ProgramMessages messages{"veskoran", {}, {}};
  Platform sys;
};

TEST_F(DiagnosticsTest, AFileIsNamedByItsHostPathWithTheReason) {
  const struct {
    std::string dos_path;
    std::string said;
  } cases[] = {
      // Found without regard to case: the host's name, no reason needed.
      {"C:\\pcb\\caller.log", "\"/bbs/c/PCB/CALLER.LOG\""},
      {"C:\\PCB\\NOPE.LOG", "\"/bbs/c/PCB/NOPE.LOG\": No such file or directory"},
      {"C:\\PCB\\CALLER.LOG ",
       "\"/bbs/c/PCB/CALLER.LOG \": No such file or directory; the name ends with a blank"},
      {"C:\\NODIR\\X.LOG",
       "\"/bbs/c/NODIR/X.LOG\": No such file or directory (there is no directory "
       "\"/bbs/c/NODIR\")"},
      {"D:\\PCB\\CALLER.LOG",
       "\"D:\\PCB\\CALLER.LOG\": drive D: is not mapped (DOS_DRIVE_D is not set; set it to the "
       "directory that holds drive D:'s files)"},
      {"CALLER.LOG", "\"/bbs/c/PCB/CALLER.LOG\""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileAndReason(sys, c.dos_path), c.said) << c.dos_path;
}

TEST_F(DiagnosticsTest, TheReasonOfTheFailedCallIsTold) {
  // This path is denied but never added as a file, so it can give two reasons: Permission denied
  // from the failed call, and No such file or directory from a look at the disk.
  fs.denied.insert("/bbs/c/PCB/GEN.LOG");
  FileFailure failure;
  EXPECT_EQ(OpenTextForWriting(sys, "C:\\PCB\\GEN.LOG", WriteMode::kTruncate, failure), nullptr);
  EXPECT_EQ(failure.dos_error, kAccessDenied);
  EXPECT_EQ(FileAndReason(sys, "C:\\PCB\\GEN.LOG", failure),
            "\"/bbs/c/PCB/GEN.LOG\": Permission denied");
  // Without the failure only what the file system shows is told.
  EXPECT_EQ(FileAndReason(sys, "C:\\PCB\\GEN.LOG"),
            "\"/bbs/c/PCB/GEN.LOG\": No such file or directory");
  // A failure on another file says nothing about this one.
  EXPECT_EQ(FileAndReason(sys, "C:\\PCB\\CALLER.LOG", failure), "\"/bbs/c/PCB/CALLER.LOG\"");
  try {
    OpenTextForWritingOrFail(sys, "C:\\PCB\\GEN.LOG", WriteMode::kTruncate);
    // Reached only when the call returns normally; without it the checks in the handler would be
    // skipped and the test would still pass.
    ADD_FAILURE() << "no IoFailure";
  } catch (const IoFailure& thrown) {
    EXPECT_EQ(thrown.code, kAccessDenied);
    EXPECT_EQ(DescribeFileFailure(sys, thrown),
              "file error 5 (access denied) creating \"/bbs/c/PCB/GEN.LOG\": Permission denied");
  }
}

TEST_F(DiagnosticsTest, ARecordIsToldOnceInThePlainWordsOfItsCaller) {
  std::string problem = "cannot open the caller log";
  ReportRecord(sys, problem, "Unable to locate C:\\PCB\\CALLER.LOG");
  // The next call reuses this variable, and only because it is now empty does the record's own
  // message get through.
  EXPECT_TRUE(problem.empty());
  // A record whose caller said nothing gives its own message.
  ReportRecord(sys, problem, "NetIndex not found in X.CFG");
  ASSERT_EQ(messages.errors.size(), 2u);
  EXPECT_EQ(messages.errors[0], "cannot open the caller log");
  EXPECT_EQ(messages.errors[1], "NetIndex not found in X.CFG");

  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  PrintOutputLine(sys, "veskoran (Marrowvennik) 2-A beta");
  PrintProgramMessages(messages, out, err);
  // Rewinding is needed because printing left the position at the end; closing deletes the
  // temporary file, so each can be read once.
  auto text = [](std::FILE* file) {
    std::rewind(file);
    std::string all;
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) all.append(buffer, n);
    std::fclose(file);
    return all;
  };
  EXPECT_EQ(text(out), "veskoran (Marrowvennik) 2-A beta\n");
  EXPECT_EQ(text(err),
            "veskoran: cannot open the caller log\nveskoran: NetIndex not found in X.CFG\n");
}

}  // namespace

}  // namespace os
