// The filter's per-line step on its own: it reads the line, the run's
// facts and its state, and touches nothing else.
#include "cleanup/filter_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "callerlog/vocabulary.h"
#include "cleanup/cleanup_context.h"
#include "cleanup/filter_state.h"

namespace cleanup {

namespace {

// The step can read nothing but these: a rule that comes to read a run
// fact must take it into FilterFacts, a value it keeps into FilterState:
// the step reads one state type, so nothing else can reach it.
static_assert(std::is_same_v<decltype(&FilterLine), LineStep (*)(FilterState&, const FilterFacts&,
                                                                 std::string_view, unsigned)>);
static_assert(std::is_base_of_v<FilterState, CleanupContext>);

constexpr std::string_view kSeparator = callerlog::kSeparatorLine;

struct StepCase {
  const char* what;
  bool export_pass;
  bool after_separator;  // the line before was a separator
  std::string_view line;
  FilterOutcome outcome;
  LineWrite write;
  const char* redated;  // with kRedated
  const char* name;     // for the tally; "" for none
  std::optional<std::int32_t> count;
  // The state after the step.
  const char* line_date;
  const char* prev_date;
  const char* prev_time;
  bool prev_separator;
};

// A record without file system or console, with no log or new log open:
// any read, write, stop or screen call of the step would fault. The log
// holds March 1996 from the 1st; the latest date is the 20th at 09:00;
// today is the 25th.
TEST(FilterStepTest, StepsALineOnARecordWithoutAnySystem) {
  const std::optional<std::int32_t> none;
  const StepCase cases[] = {
      {"ordinary dated line", true, false, "03-21-96 (10:00) NODE 1 ONLINE", FilterOutcome::kGoOn,
       LineWrite::kAsIs, "", "", none, "03-21-96", "03-21-96", "(10:00)", false},
      {"undated line", true, false, "      Caller hung up", FilterOutcome::kGoOn, LineWrite::kAsIs,
       "", "", none, "03-20-96", "03-20-96", "(09:00)", false},
      {"mailer line at its columns", true, false, "      Sending EMSI", FilterOutcome::kGoOn,
       LineWrite::kNone, "", "", none, "03-20-96", "03-20-96", "(09:00)", false},
      {"mailer pattern anywhere", true, false, "      Message presented", FilterOutcome::kGoOn,
       LineWrite::kNone, "", "", none, "03-20-96", "03-20-96", "(09:00)", false},
      {"dated run line: dropped, dates moved", true, false,
       "03-21-96 (20:05) Beginning FIDO Message Export", FilterOutcome::kGoOn, LineWrite::kNone, "",
       "", none, "03-21-96", "03-21-96", "(20:05)", false},
      {"mailer line in the import pass", false, false, "      Sending EMSI", FilterOutcome::kGoOn,
       LineWrite::kNone, "", "", none, "03-20-96", "03-20-96", "(09:00)", false},
      {"export count line", true, false, "      12 Msg(s)from area: ALPHA.", FilterOutcome::kGoOn,
       LineWrite::kNone, "", "ALPHA", 12, "03-20-96", "03-20-96", "(09:00)", false},
      // A count line first: a name with a mailer's word keeps its count.
      {"export count line, mailer's word", true, false, "      2 Msg(s)from area: dissent.",
       FilterOutcome::kGoOn, LineWrite::kNone, "", "dissent", 2, "03-20-96", "03-20-96", "(09:00)",
       false},
      {"import count line in the export pass: a slot only", true, false,
       "      4 messages imported to area BETA.", FilterOutcome::kGoOn, LineWrite::kNone, "",
       "BETA", none, "03-20-96", "03-20-96", "(09:00)", false},
      {"import count line in the import pass", false, false,
       "      4 messages imported to area BETA.", FilterOutcome::kGoOn, LineWrite::kNone, "",
       "BETA", 4, "03-20-96", "03-20-96", "(09:00)", false},
      {"export count line in the import pass", false, false, "      12 Msg(s)from area: ALPHA.",
       FilterOutcome::kGoOn, LineWrite::kNone, "", "", none, "03-20-96", "03-20-96", "(09:00)",
       false},
      {"the clean-up's own line", true, false, callerlog::kEndOfExportDataLine,
       FilterOutcome::kGoOn, LineWrite::kNone, "", "", none, "03-20-96", "03-20-96", "(09:00)",
       false},
      {"separator", true, false, kSeparator, FilterOutcome::kGoOn, LineWrite::kAsIs, "", "", none,
       "03-20-96", "03-20-96", "(09:00)", true},
      {"separator after a separator", true, true, kSeparator, FilterOutcome::kGoOn,
       LineWrite::kNone, "", "", none, "03-20-96", "03-20-96", "(09:00)", true},
      {"line after a separator", true, true, "      Caller hung up", FilterOutcome::kGoOn,
       LineWrite::kAsIs, "", "", none, "03-20-96", "03-20-96", "(09:00)", false},
      // It goes with the entry before, dated as the line before it.
      {"today's first line inside an entry", true, false, "03-25-96 (00:10) NODE 1 ONLINE",
       FilterOutcome::kToday, LineWrite::kRedated, "03-20-96 (00:10) NODE 1 ONLINE", "", none,
       "03-25-96", "03-20-96", "(09:00)", false},
      // The line is no separator: the blocks are begun with one (filter_pass.cc).
      {"today's first line after a separator", true, true, "03-25-96 (00:10) NODE 1 ONLINE",
       FilterOutcome::kToday, LineWrite::kNone, "", "", none, "03-25-96", "03-20-96", "(09:00)",
       false},
      {"today's first line in the import pass", false, false, "03-25-96 (00:10) NODE 1 ONLINE",
       FilterOutcome::kToday, LineWrite::kNone, "", "", none, "03-25-96", "03-20-96", "(09:00)",
       false},
      {"change of month", true, false, "04-01-96 (00:01) NODE 1 ONLINE",
       FilterOutcome::kMonthChanged, LineWrite::kNone, "", "", none, "04-01-96", "04-01-96",
       "(00:01)", false},
      {"change of month on a count line", false, false,
       "04-01-96 (00:01)      4 messages imported to area BETA.", FilterOutcome::kMonthChanged,
       LineWrite::kNone, "", "", none, "04-01-96", "04-01-96", "(00:01)", false},
      // A node whose clock is behind: an ordinary line that moves no date.
      {"stray earlier-month line", true, false, "02-28-96 (23:59) NODE 2 ONLINE",
       FilterOutcome::kGoOn, LineWrite::kAsIs, "", "", none, "03-20-96", "03-20-96", "(09:00)",
       false},
  };
  for (const StepCase& c : cases) {
    auto ctx = std::make_unique<CleanupContext>();
    ASSERT_EQ(ctx->sys.fs, nullptr);
    ASSERT_EQ(ctx->sys.console, nullptr);
    ctx->ExportPass = c.export_pass;
    ctx->CountMarker = c.export_pass ? callerlog::kExportMarker : callerlog::kImportMarker;
    ctx->TodayDate = "03-25-96";
    ctx->FirstDate = "03-01-96";
    ctx->LineDate = "03-20-96";
    ctx->PrevDate = "03-20-96";
    ctx->PrevTime = "(09:00)";
    ctx->PrevLine = {c.after_separator, c.after_separator};
    ctx->LineCounter = 40;
    const FilterFacts facts = FactsOf(*ctx);

    const LineStep step = FilterLine(*ctx, facts, c.line);
    EXPECT_EQ(step.outcome, c.outcome) << c.what;
    EXPECT_EQ(step.write, c.write) << c.what;
    EXPECT_EQ(step.redated, c.redated) << c.what;
    if (c.write == LineWrite::kAsIs) {
      EXPECT_EQ(step.separator, callerlog::IsSeparatorLine(c.line)) << c.what;
    }
    EXPECT_EQ(step.name.view(), c.name) << c.what;
    EXPECT_EQ(step.count, c.count) << c.what;
    EXPECT_EQ(ctx->LineDate.view(), c.line_date) << c.what;
    EXPECT_EQ(ctx->PrevDate.view(), c.prev_date) << c.what;
    EXPECT_EQ(ctx->PrevTime.view(), c.prev_time) << c.what;
    EXPECT_EQ(ctx->PrevLine.separator, c.prev_separator) << c.what;
    EXPECT_EQ(ctx->DatedToday, c.outcome == FilterOutcome::kToday) << c.what;
    // The tally, the new log, WorkLine and the screen are the pass loop's.
    EXPECT_EQ(ctx->Summary.Used, 0) << c.what;
    EXPECT_EQ(ctx->TempLines, 0) << c.what;
    EXPECT_FALSE(ctx->TempEndsWithSeparator) << c.what;
    EXPECT_EQ(ctx->LineCounter, 40) << c.what;
    EXPECT_TRUE(ctx->WorkLine.empty()) << c.what;
    EXPECT_TRUE(ctx->HeldLine.empty()) << c.what;
    EXPECT_TRUE(ctx->ErrorMessage.empty()) << c.what;
    EXPECT_FALSE(ctx->MonthChanged) << c.what;
    EXPECT_EQ(ctx->CallerLogFile, nullptr) << c.what;
    EXPECT_EQ(ctx->TempLogFile, nullptr) << c.what;
  }
}

// The marks say what a line may hold: without the marker's mark the step
// looks for no count, without the pattern's no mailer text anywhere.
TEST(FilterStepTest, UnmarkedLinesAreNotSearched) {
  FilterState state;
  FilterFacts facts;
  facts.export_pass = true;
  facts.marker = callerlog::kExportMarker;
  facts.today = "03-25-96";
  facts.log_date = "03-01-96";
  EXPECT_TRUE(FilterLine(state, facts, "      12 Msg(s)from area: ALPHA.", 0).name.empty());
  EXPECT_EQ(FilterLine(state, facts, "      Message presented", 0).write, LineWrite::kAsIs);
  EXPECT_EQ(FilterLine(state, facts, "      Message presented", kMayHoldMailerPattern).write,
            LineWrite::kNone);
}

// Every field of the state, by name: one more fails to compile here, and
// BeginLineLoop must say whether a new pass keeps it (filter_state.cc).
// A new pass's line loop: the dates go on, the line before and today's
// mark do not.
TEST(FilterStateTest, ANewLineLoopKeepsOnlyTheDates) {
  FilterState state;
  auto& [line_date, prev_date, prev_time, prev_line, dated_today] = state;
  line_date = "03-22-96";
  prev_date = "03-22-96";
  prev_time = "(11:00)";
  prev_line = {true, false};
  dated_today = true;

  BeginLineLoop(state);
  EXPECT_EQ(state.LineDate.view(), "03-22-96");
  EXPECT_EQ(state.PrevDate.view(), "03-22-96");
  EXPECT_EQ(state.PrevTime.view(), "(11:00)");
  EXPECT_FALSE(state.PrevLine.separator);
  EXPECT_FALSE(state.DatedToday);
}

}  // namespace

}  // namespace cleanup
