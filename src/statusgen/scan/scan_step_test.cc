// The per-line step on its own: it reads the line, the pass's facts and its
// state, and touches nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <type_traits>

#include "callerlog/vocabulary.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan/pass_tally.h"
#include "statusgen/scan/scan_state.h"

namespace statusgen {

namespace {

// The step can read nothing but these: a rule that comes to read a run fact
// must take it into ScanPass, a value it keeps into ScanState: the step
// reads one state type, so nothing else can reach it.
static_assert(
    std::is_same_v<decltype(&ScanLine), LineOutcome (*)(ScanState&, PassTally&, const ScanPass&,
                                                        std::string_view, unsigned)>);
static_assert(std::is_base_of_v<ScanState, RunContext>);

struct StepCase {
  const char* what;
  const char* pass;
  const char* line;
  LineOutcome outcome;
  const char* last_date;  // after the step
  int alpha;              // ALPHA's period count after the step
};

// A record without file system, console, clock, environment or archiver,
// and with no log open: any read, write, stop or screen call of the step
// would fault. The log holds March 1996; today is the 2nd of April.
TEST(ScanStepTest, StepsALineOnARecordWithoutAnySystem) {
  const StepCase cases[] = {
      {"export count", "Export", "      5 Msg(s)from area: ALPHA.", LineOutcome::kNextLine,
       "03-20-96", 5},
      {"import count", "Import", "      4 messages imported to area ALPHA.", LineOutcome::kNextLine,
       "03-20-96", 4},
      {"dated line of the month", "Export", "03-21-96 (10:00) NODE 1", LineOutcome::kNextLine,
       "03-21-96", 0},
      {"later month, export run", "Export", "04-01-96 (00:01) Beginning FIDO Message Export",
       LineOutcome::kChangeOfMonth, "04-01-96", 0},
      {"later month, any export line", "Export", "04-01-96 (00:01) NODE 1",
       LineOutcome::kChangeOfMonth, "04-01-96", 0},
      // The Import pass moves its date on its own runs only.
      {"later month, import line", "Import", "04-01-96 (00:01) NODE 1", LineOutcome::kChangeOfMonth,
       "03-20-96", 0},
      {"later month, import run", "Import", "04-01-96 (00:01) Beginning FIDO mail import",
       LineOutcome::kChangeOfMonth, "04-01-96", 0},
      {"later year", "Export", "01-02-97 (08:00) NODE 1", LineOutcome::kChangeOfMonth, "01-02-97",
       0},
      {"earlier month: stray", "Export", "02-28-96 (23:59) NODE 1", LineOutcome::kNextLine,
       "03-20-96", 0},
  };
  for (const StepCase& c : cases) {
    auto ctx = std::make_unique<RunContext>();
    ASSERT_EQ(ctx->sys.fs, nullptr);
    ASSERT_EQ(ctx->sys.console, nullptr);
    ctx->TodayDate = "04-02-96";
    ctx->CurrentPass = c.pass;
    ctx->CountMarker =
        ctx->CurrentPass == "Import" ? callerlog::kImportMarker : callerlog::kExportMarker;
    ctx->FirstDate = "03-01-96";
    ctx->FirstMonth = "03";
    ctx->LastDate = "03-20-96";
    ctx->LineCounter = 40;
    callerlog::ClearTally(ctx->Conferences);
    const ScanPass pass = PassOf(*ctx);

    EXPECT_EQ(ScanLine(*ctx, ctx->Conferences, pass, c.line), c.outcome) << c.what;
    EXPECT_EQ(ctx->LastDate.view(), c.last_date) << c.what;
    EXPECT_EQ(
        ctx->Conferences.Counts[callerlog::FindInTally(ctx->Conferences, "ALPHA")][kPeriodCount],
        c.alpha)
        << c.what;
    // The month, the counter and the rest of the record are the pass loop's.
    EXPECT_EQ(ctx->FirstDate.view(), "03-01-96") << c.what;
    EXPECT_EQ(ctx->FirstMonth.view(), "03") << c.what;
    EXPECT_EQ(ctx->LineCounter, 40) << c.what;
    EXPECT_TRUE(ctx->WorkLine.empty()) << c.what;
    EXPECT_TRUE(ctx->ErrorMessage.empty()) << c.what;
    EXPECT_TRUE(ctx->RecordsMade.empty()) << c.what;
    EXPECT_FALSE(ctx->RolledOver) << c.what;
    EXPECT_EQ(ctx->CallerLogFile, nullptr) << c.what;
  }
}

// A change of month counts nothing: the line is the new log's, and the
// pass loop decides what becomes of it.
TEST(ScanStepTest, ChangeOfMonthLeavesTheTallyAsItWas) {
  ScanState state;
  state.FirstDate = "03-01-96";
  state.LastDate = "03-31-96";
  PassTally table;
  callerlog::ClearTally(table);
  ScanPass pass;
  pass.run_text = callerlog::kExportRunText;
  pass.marker = callerlog::kExportMarker;
  pass.own_marker = true;
  pass.today = "04-01-96";
  // A count line dated the new month cannot be one, but the step is asked
  // nothing else about it either.
  EXPECT_EQ(ScanLine(state, table, pass, "04-01-96 (00:01)      5 Msg(s)from area: ALPHA."),
            LineOutcome::kChangeOfMonth);
  EXPECT_EQ(table.Used, 0);
  EXPECT_TRUE(state.LastRunTime.empty());
  EXPECT_EQ(state.LongCountNames, LongNames());
}

// Every field of the state, by name: one more fails to compile here. The
// one walk copies a new field into the Import pass's rule by the type; if
// the Export pass sets it (as LastRunTime), StartImportBeside must unset
// it for the rule and TakeImportBeside take it into the record
// (statusgen/scan/import_beside.cc).
TEST(ScanStateTest, FieldsAreTheOnesTheOneWalkKnows) {
  ScanState state;
  auto& [first_date, last_date, last_import_date, first_month, last_run_time, line_counter,
         long_count_names] = state;
  last_date = "03-20-96";
  line_counter = 7;
  long_count_names.lines = 1;
  const ScanState copy = state;
  EXPECT_TRUE(copy.FirstDate.empty() && first_date.empty());
  EXPECT_EQ(copy.LastDate.view(), "03-20-96");
  EXPECT_TRUE(last_import_date.empty() && first_month.empty() && last_run_time.empty());
  EXPECT_EQ(copy.LineCounter, 7);
  EXPECT_EQ(copy.LongCountNames.lines, 1);
}

}  // namespace

}  // namespace statusgen
