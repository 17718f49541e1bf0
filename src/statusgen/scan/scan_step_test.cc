// The per-line step on its own: it reads the line, the pass's facts and its
// state, and touches nothing else.
#include "statusgen/scan/scan_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "callerlog/vocabulary.h"
#include "statusgen/pass_tally.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan_state.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// The step can read nothing but these (and, handed by the one walk, the
// line's facts): a rule that comes to read a run fact must take it into
// ScanPass, a value it keeps into ScanState: the step reads one state type,
// so nothing else can reach it.
using PlainStep = LineOutcome (*)(ScanState&, PassTally&, const ScanPass&, std::string_view,
                                  unsigned);
using StepOnFacts = LineOutcome (*)(ScanState&, PassTally&, const ScanPass&, std::string_view,
                                    unsigned, LineFacts&);
[[maybe_unused]] constexpr PlainStep kPlainStep = &ScanLine;
[[maybe_unused]] constexpr StepOnFacts kStepOnFacts = &ScanLine;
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

// The parts straight from the line, and the count their word gives: its
// first 8 bytes, so a longer number counts as its leading digits.
TEST(ParseCountTest, PartsInPlaceAndTheirCount) {
  const struct {
    const char* line;
    const char* marker;
    const char* conference;
    const char* word;
    std::int32_t count;
  } cases[] = {
      {"   128 Msg(s)from area: NETMAIL.", callerlog::kExportMarker, "NETMAIL", "128", 128},
      {"   5 Msg(s)from area: RIME.CHAT.", callerlog::kExportMarker, "RIME.CHAT", "5", 5},
      {"   5 Msg(s)from area: RIME", callerlog::kExportMarker, "", "5", 5},
      {"   5 Msg(s)from area: A.", callerlog::kExportMarker, "A", "5", 5},
      {"   5 Msg(s)from area: .A.", callerlog::kExportMarker, ".A", "5", 5},
      {"   5 Msg(s)from area: .", callerlog::kExportMarker, "", "5", 5},
      {"   5 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVW.", callerlog::kExportMarker,
       "ABCDEFGHIJKLMNOPQRSTUVW", "5", 5},
      {"   5 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVWX.", callerlog::kExportMarker, "", "5", 5},
      {"  123456789 Msg(s)from area: BIG.", callerlog::kExportMarker, "BIG", "123456789", 12345678},
      {"  -99999999 Msg(s)from area: LOW.", callerlog::kExportMarker, "LOW", "-99999999", -9999999},
      {"  +42 Msg(s)from area: PLUS.", callerlog::kExportMarker, "PLUS", "+42", 42},
      {"  - Msg(s)from area: SIGN.", callerlog::kExportMarker, "SIGN", "-", 0},
      {"  12ab Msg(s)from area: MIXED.", callerlog::kExportMarker, "MIXED", "12ab", 0},
      {"  7 files Msg(s)from area: X.", callerlog::kExportMarker, "X", "7", 7},
      {"       7 messages imported to area SYSOPS.", callerlog::kImportMarker, "SYSOPS", "7", 7},
      {"       7 messages imported to area SYSOPS.", callerlog::kExportMarker, "", "", 0},
      {" Msg(s)from area: ALONE.", callerlog::kExportMarker, "ALONE", "", 0},
      {"", callerlog::kExportMarker, "", "", 0},
  };
  for (const auto& c : cases) {
    const std::string line = c.line;
    const CountParts parts = ParseCount(line, c.marker);
    EXPECT_EQ(parts.conference, c.conference) << c.line;
    EXPECT_EQ(parts.count, c.word) << c.line;
    EXPECT_EQ(CountOf(parts.count), c.count) << c.line;
    // Views into the line itself, nothing copied.
    if (!parts.conference.empty()) {
      EXPECT_GE(parts.conference.data(), line.data()) << c.line;
      EXPECT_LE(parts.conference.data() + parts.conference.size(), line.data() + line.size());
    }
  }
}

// The count read in place is what the general reading of a whole number
// gives for the word's first 8 bytes, 0 where that gives none: every word
// of up to 5 bytes from signs, digits and others, and longer ones.
TEST(CountOfTest, AsParseInt32OfTheFirstEightBytes) {
  const std::string alphabet = "+-0159a ";
  std::vector<std::string> words = {"",          "12345678",    "123456789", "-12345678",
                                    "+1234567x", "99999999999", "00000007",  "-0"};
  std::vector<std::string> layer = {""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> next;
    for (const std::string& word : layer) {
      for (char c : alphabet) next.push_back(word + c);
    }
    words.insert(words.end(), next.begin(), next.end());
    layer = std::move(next);
  }
  for (const std::string& word : words) {
    const std::int32_t want = text::ParseInt32(std::string_view(word).substr(0, 8)).value_or(0);
    ASSERT_EQ(CountOf(word), want) << "[" << word << "]";
  }
}

}  // namespace

}  // namespace statusgen
