#include "statusgen/scan/one_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "os/failures.h"
#include "statusgen/scan/import_beside.h"
#include "support/caller_log_test_board.h"
#include "support/random_caller_log.h"

namespace statusgen {

namespace {

std::string Describe(const ScanState& s) {
  std::ostringstream out;
  out << "first " << s.FirstDate.view() << " last " << s.LastDate.view() << " import "
      << s.LastImportDate.view() << " month " << s.FirstMonth.view() << " run "
      << s.LastRunTime.view() << " lines " << s.LineCounter;
  out << " long " << s.LongCountNames.lines << "@" << s.LongCountNames.first_line << " "
      << s.LongCountNames.first_name;
  return out.str();
}

std::string Describe(const PassTally& t) {
  std::ostringstream out;
  out << "used " << t.Used << "\n";
  for (int slot = 1; slot <= t.Used; ++slot) {
    out << slot << " " << t.Names[slot].view() << " " << t.Counts[slot][kPeriodCount] << " "
        << t.Counts[slot][kTodayCount] << "\n";
  }
  return out.str();
}

// Both passes over one log, as the program flow runs them: the Export
// pass, the counts zeroed with the names kept, the Import pass; with the
// one walk, its result in place of the second reading where it fits.
struct Passes {
  std::string export_state, export_table, import_state, import_table, log_after;
  bool stopped = false;  // a sum beyond the 32-bit range stopped the run
  bool walked = false;   // the Import pass's result came from the one walk
};

Passes RunPasses(const std::string& log, bool one_walk, std::size_t read_bytes) {
  support::CallerLogTestBoard board;
  board.fs.AddFile(support::CallerLogTestBoard::kLogHost, log);
  board.read_bytes = read_bytes;
  RunContext& ctx = *board.ctx;
  ctx.Beside.wanted = one_walk;
  Passes passes;
  try {
    board.Scan("Export");
    passes.export_state = Describe(ctx);
    passes.export_table = Describe(ctx.Conferences);
    callerlog::ZeroTallyCounts(ctx.Conferences);
    if (one_walk && ImportBesideFits(ctx.Beside, ctx.Conferences)) {
      TakeImportBeside(ctx.Beside, ctx, ctx.Conferences);
      passes.walked = true;
    } else {
      board.Scan("Import");
    }
    passes.import_state = Describe(ctx);
    passes.import_table = Describe(ctx.Conferences);
  } catch (const os::ArithmeticOverflow&) {
    passes.stopped = true;
  }
  passes.log_after = board.Log();
  return passes;
}

struct WalkCase {
  const char* what;
  support::RandomLogShape shape;
  std::size_t read_bytes;  // 0: the whole log at once
  bool may_walk;           // some logs of the case are walked once
  bool may_fall_back;      // some logs of the case are read twice
};

const WalkCase kWalkCases[] = {
    {"plain logs", {300, 20, 0, false, false, 2}, 0, true, false},
    {"short reads", {300, 20, 0, false, false, 2}, 37, true, false},
    {"undated head lines", {200, 10, 0, false, false, 30}, 0, true, false},
    {"more undated lines than are kept", {50, 5, 0, false, false, 20000}, 0, true, true},
    {"a change of month", {300, 20, 0, true, false, 2}, 0, false, true},
    {"a change of month, short reads", {300, 20, 0, true, false, 2}, 53, false, true},
    {"a full table", {9000, 2600, 0, false, false, 2}, 0, false, true},
    {"import-only names fill the table", {10000, 1300, 900, false, false, 2}, 0, false, true},
    {"import sums beyond 32 bits", {3000, 3, 0, false, true, 2}, 0, false, true},
};

// The one walk against two readings of the log: both passes' states and
// tables, and the log as the run leaves it.
TEST(OneWalkTest, BothPassesEndAsTwoReadingsWould) {
  std::mt19937 random(1996);
  for (const WalkCase& c : kWalkCases) {
    int walked = 0;
    int fell_back = 0;
    for (int round = 0; round < 12; ++round) {
      const std::string log = support::RandomCallerLog(random, c.shape);
      const Passes two = RunPasses(log, false, c.read_bytes);
      const Passes one = RunPasses(log, true, c.read_bytes);
      SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
      EXPECT_EQ(one.stopped, two.stopped);
      EXPECT_EQ(one.export_state, two.export_state);
      EXPECT_EQ(one.export_table, two.export_table);
      EXPECT_EQ(one.import_state, two.import_state);
      EXPECT_EQ(one.import_table, two.import_table);
      EXPECT_EQ(one.log_after, two.log_after);
      EXPECT_FALSE(two.walked);
      (one.walked ? walked : fell_back) += 1;
    }
    // The case reaches the reading it is there for.
    EXPECT_EQ(walked > 0, c.may_walk) << c.what;
    EXPECT_EQ(fell_back > 0, c.may_fall_back) << c.what;
  }
}

// Today's run time after both passes: the Import pass's where it ran today,
// else the one the Export pass left in the record.
TEST(OneWalkTest, TheRunTimeIsTheImportPassesWhereItRanToday) {
  const struct {
    const char* what;
    const char* log;
    const char* run;
  } cases[] = {
      {"both ran today",
       "03-11-96 (10:00) Beginning FIDO mail import\r\n"
       "03-12-96 (09:00) Beginning FIDO Message Export\r\n"
       "03-12-96 (14:30) Beginning FIDO mail import\r\n",
       "02:30p"},
      {"only the Export pass ran today",
       "03-11-96 (10:00) Beginning FIDO mail import\r\n"
       "03-12-96 (09:00) Beginning FIDO Message Export\r\n",
       "09:00a"},
      {"only the Import pass ran today",
       "03-11-96 (10:00) Beginning FIDO Message Export\r\n"
       "03-12-96 (11:05) Beginning FIDO mail import\r\n",
       "11:05a"},
      {"neither ran today",
       "03-11-96 (10:00) Beginning FIDO Message Export\r\n"
       "03-11-96 (10:30) Beginning FIDO mail import\r\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Passes two = RunPasses(c.log, false, 0);
    const Passes one = RunPasses(c.log, true, 0);
    EXPECT_TRUE(one.walked);
    EXPECT_EQ(one.import_state, two.import_state);
    EXPECT_NE(one.import_state.find(std::string(" run ") + c.run + " lines"), std::string::npos)
        << one.import_state;
  }
}

}  // namespace

}  // namespace statusgen
