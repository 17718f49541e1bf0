/*
 * Checks how RunToEnd turns the end of a callable, a return or one of several exceptions, into a
 * RunEnd with a kind and a status, and that the words a failure carried survive in it.
 */
#include "os/failures.h"

#include <gtest/gtest.h>

#include <new>

namespace os {

namespace {

TEST(RunToEndTest, EveryEarlyEndGivesItsStatusAndKind) {
  struct Case {
    const char* name;
    std::function<int()> run;
    RunEnd::Kind kind;
    int status;
  };
  // Each throwing lambda spells out int as its result: a body that only throws would be deduced as
  // void and would not fit std::function<int()>. The file failure expects status 5, not the system
  // error 13 given with it.
  const Case cases[] = {
      {"complete", [] { return 0; }, RunEnd::Kind::kComplete, 0},
      {"an option's status", [] { return 1; }, RunEnd::Kind::kComplete, 1},
      {"stop", []() -> int { throw ProgramExit{75}; }, RunEnd::Kind::kStop, 75},
      {"file failure", []() -> int { throw IoFailure(kAccessDenied, "creating C:\\X", 13); },
       RunEnd::Kind::kFileFailure, 5},
      {"sum", []() -> int { throw ArithmeticOverflow("conference 3"); },
       RunEnd::Kind::kArithmeticOverflow, 215},
      {"memory", []() -> int { throw std::bad_alloc(); }, RunEnd::Kind::kOutOfMemory, 203},
      {"break", []() -> int { throw UserBreak{}; }, RunEnd::Kind::kUserBreak, 255},
  };
  for (const Case& c : cases) {
    const RunEnd end = RunToEnd(c.run);
    EXPECT_EQ(end.kind, c.kind) << c.name;
    EXPECT_EQ(end.status, c.status) << c.name;
  }
}

TEST(RunToEndTest, KeepsTheWordsTheProgramShows) {
  const RunEnd file =
      RunToEnd([]() -> int { throw IoFailure(kWriteError, "writing C:\\BLT1", 28); });
  // Ends the test here when the optional is empty, since the next lines dereference it.
  ASSERT_TRUE(file.file_failure.has_value());
  EXPECT_STREQ(file.file_failure->what(), "writing C:\\BLT1");
  EXPECT_EQ(file.file_failure->system_error, 28);
  EXPECT_EQ(RunToEnd([]() -> int { throw ArithmeticOverflow("conference 3"); }).overflow,
            "conference 3");
}

}  // namespace

}  // namespace os
