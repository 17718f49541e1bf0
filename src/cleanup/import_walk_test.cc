#include "cleanup/import_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "os/failures.h"
#include "support/cleanup_test_fixture.h"
#include "support/random_caller_log.h"

namespace cleanup {

namespace {

// How the runs of a test went, so that it can tell it crossed every way it
// is meant to cross.
struct Crossed {
  int one_walk = 0;       // the one reading stood for the import pass
  int fell_back = 0;      // the import pass read the log again ...
  int overflow = 0;       // ... and a sum left the 32-bit range there
  int full_table = 0;     // ... and the table was full there
  int other_month = 0;    // the export pass met a change of month
  int only_today = 0;     // nothing before today
  int broken = 0;         // a read of the log ended in the user's break
  int already_clean = 0;  // the new log was the log
  int todays_part = 0;    // today's part copied in the one reading
  int unended = 0;        // an unended last piece carried over
};

// A run of `log` with `arguments` in one reading (as the program runs) and
// in two (the import pass reading the log again), the reads of the log
// ending in the user's break after `break_after` bytes where that is not
// 0: both leave the same files, screen, status and figures. The one
// reading's result.
support::CleanupRunResult ExpectOneWalkAsTwo(const std::string& log,
                                             const std::vector<std::string>& arguments,
                                             std::size_t break_after, int round, Crossed& crossed) {
  bool import_pass = false;
  bool stood = false;
  auto run = [&](bool one_walk) {
    return support::RunCleanupOn(
        log,
        [&](support::CleanupFakes& fakes, CleanupContext& ctx) {
          ctx.Arguments = arguments;
          ctx.OneWalk.wanted = one_walk;
          if (break_after != 0) {
            fakes.fs.break_reading = "/board/CALLER";
            fakes.fs.break_after = break_after;
          }
        },
        [&](const CleanupContext& ctx) {
          if (!one_walk) return;
          import_pass = !ctx.ExportPass;
          stood = import_pass && ctx.OneWalk.live;
          crossed.other_month += ctx.MonthChanged ? 1 : 0;
          crossed.only_today += ctx.OnlyToday ? 1 : 0;
          crossed.already_clean += ctx.LogAlreadyClean ? 1 : 0;
          crossed.todays_part += stood && ctx.OneWalk.outcome == FilterOutcome::kToday ? 1 : 0;
        });
  };
  const support::CleanupRunResult walked = run(true);
  const support::CleanupRunResult twice = run(false);
  support::ExpectSameRun(walked, twice, round);
  crossed.one_walk += stood ? 1 : 0;
  if (import_pass && !stood) {
    ++crossed.fell_back;
    crossed.overflow += walked.status == os::kArithmeticOverflowStatus ? 1 : 0;
    crossed.full_table += walked.error_file.find("More than 1500") != std::string::npos ? 1 : 0;
  }
  crossed.broken += walked.status == os::kUserBreakStatus ? 1 : 0;
  crossed.unended += stood && !log.ends_with("\n") && walked.status == 0 ? 1 : 0;
  return walked;
}

// Every way of running one log: a run, a dry run, a run whose read breaks
// off somewhere, and a run on the cleaned log (which is clean already).
void ExpectEveryRunAsTwo(std::mt19937& random, const std::string& log, int round,
                         Crossed& crossed) {
  const support::CleanupRunResult cleaned = ExpectOneWalkAsTwo(log, {"caller"}, 0, round, crossed);
  ExpectOneWalkAsTwo(log, {"--dry-run", "caller"}, 0, round, crossed);
  ExpectOneWalkAsTwo(log, {"caller"}, 1 + random() % (log.size() + 1), round, crossed);
  if (cleaned.status == 0) ExpectOneWalkAsTwo(cleaned.log, {"caller"}, 0, round, crossed);
}

// Random logs of every shape the passes tell apart, the knobs of each
// shape driving it across every end of a pass and every fall-back to two
// readings: a full export table, import names that fill the import
// pass's table or do not fit beside the export pass's, import sums beyond
// 32 bits, a change of month, a dry run, a read that breaks off, a log
// already clean, an unended last line.
TEST(ImportWalkTest, OneReadingLeavesWhatTwoLeaveOnRandomLogs) {
  struct Case {
    const char* what;
    support::RandomLogShape shape;
    int rounds;
  };
  const Case cases[] = {
      {"plain", {}, 30},
      {"long heads", {300, 20, 0, false, false, 8}, 15},
      {"a change of month", {300, 20, 0, true, false, 2}, 15},
      {"import sums beyond 32 bits", {300, 20, 0, false, true, 2}, 15},
      // The whole log is the old part.
      {"import sums beyond 32 bits, whole", {3000, 2, 0, false, true, 2, 1 << 30}, 2},
      {"more export names than the table holds", {30000, 1600, 0, false, false, 2, 1 << 30}, 1},
      {"import names that fill the table", {40000, 20, 3000, false, false, 2, 1 << 30}, 1},
      {"import names past the export pass's", {40000, 1450, 100, false, false, 2, 1 << 30}, 1},
  };
  std::mt19937 random(20270102);
  Crossed crossed;
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.rounds; ++i) {
      ExpectEveryRunAsTwo(random, support::RandomCallerLog(random, c.shape), ++round, crossed);
    }
  }
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("the import pass's own shapes");
    ExpectEveryRunAsTwo(random, support::RandomCleanupLog(random, 200, 40, i % 4 == 0), ++round,
                        crossed);
  }
  // Nothing before today; a log whose cleaned form cleans to itself.
  ExpectEveryRunAsTwo(
      random,
      support::CrLf({support::kStars62, "03-12-96 (00:02) NODE 1 ONLINE", support::kStars62}),
      ++round, crossed);
  ExpectEveryRunAsTwo(
      random,
      support::CrLf({"PCBoard caller log of node 1", "03-10-96 (20:03) NODE 1 ONLINE",
                     "      12 Msg(s)from area: ALPHA.",
                     "03-11-96 (01:00) Beginning FIDO mail import",
                     "      7 messages imported to area BETA.", support::kStars62,
                     "03-12-96 (00:02) NODE 1 ONLINE"}),
      ++round, crossed);
  // Import names that fit in the import pass's tally but not beside the
  // export pass's names.
  std::string crowded = support::CrLf({support::kStars62, "03-10-96 (20:03) NODE 1 ONLINE"});
  for (int i = 0; i < 1450; ++i)
    crowded += support::CrLf({"      1 Msg(s)from area: E" + std::to_string(i) + "."});
  for (int i = 0; i < 60; ++i) {
    crowded += support::CrLf(
        {"      1 Msg(s)from area: E1. 2 messages imported to area I" + std::to_string(i) + "."});
  }
  ExpectEveryRunAsTwo(random, crowded + support::CrLf({"03-12-96 (00:02) NODE 1 ONLINE"}), ++round,
                      crossed);
  EXPECT_GT(crossed.one_walk, 0);
  EXPECT_GT(crossed.todays_part, 0);
  EXPECT_GT(crossed.unended, 0);
  EXPECT_GT(crossed.fell_back, 0);
  EXPECT_GT(crossed.overflow, 0);
  EXPECT_GT(crossed.full_table, 0);
  EXPECT_GT(crossed.other_month, 0);
  EXPECT_GT(crossed.only_today, 0);
  EXPECT_GT(crossed.broken, 0);
  EXPECT_GT(crossed.already_clean, 0);
}

// Names that only the import pass meets (in the head, after an export
// count, past the first import marker, on the clean-up's own lines) join
// the table after the export pass's sorted names, and the fixed sort,
// which is not stable, then orders names that differ only in case by where
// they stood: the one reading adds them where the import pass would.
TEST(ImportWalkTest, NamesOnlyTheImportPassMeetsSortAsThere) {
  std::mt19937 random(1996);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto name = [&pick] {
    const char* const names[] = {"ab.", "AB.", "Ab.", "aB.", "b.", "B.", "abc.", "ABC."};
    return std::string(names[pick(8)]);
  };
  Crossed crossed;
  for (int round = 1; round <= 300; ++round) {
    std::string log;
    for (int i = pick(3); i > 0; --i) log += "      1 messages imported to area " + name() + "\r\n";
    log += "03-10-96 (01:00) NODE 1 ONLINE\r\n";
    for (int i = pick(30); i > 0; --i) {
      switch (pick(5)) {
        case 0:
          log += "      2 Msg(s)from area: " + name() + "\r\n";
          break;
        case 1:
          log += "      3 messages imported to area " + name() + "\r\n";
          break;
        case 2:
          log += "      4 Msg(s)from area: X. 5 messages imported to area " + name() + "\r\n";
          break;
        case 3:
          log += "      6 messages imported to area " + name() + " 7 messages imported to area " +
                 name() + "\r\n";
          break;
        default:
          log += "03-11-96 (02:00) 8 messages imported to area " + name() + " (Drimblet)\r\n";
          break;
      }
    }
    if (pick(2) == 0) log += "03-12-96 (00:02) NODE 1 ONLINE\r\n";
    ExpectOneWalkAsTwo(log, {"caller"}, 0, round, crossed);
  }
  EXPECT_GT(crossed.one_walk, 250);
}

}  // namespace

}  // namespace cleanup
