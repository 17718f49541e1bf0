#include "statusgen/scan/caller_log_scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/caller_log_test_board.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// Today is 03-12-96 on the fake clock.
class ScanCallerLogTest : public ::testing::Test {
 protected:
  support::CallerLogTestBoard board;
  RunContext& ctx = *board.ctx;
};

TEST_F(ScanCallerLogTest, TwoExportRunsTodayAndOneYesterday) {
  board.SetLog({
      "03-11-96 (01:00) Beginning FIDO Message Export",
      "03-11-96 (01:00) Beginning FIDO Message Export",
      "      5 Msg(s)from area: ALPHA.",
      "03-12-96 (02:10) Beginning FIDO Message Export",
      "     12 Msg(s)from area: ALPHA.",
      "      3 Msg(s)from area: BETA.",
      "03-12-96 (15:30) Beginning FIDO Message Export",
      "      7 Msg(s)from area: ALPHA.",
      "03-12-96 (16:00) Beginning FIDO mail import",
      "      4 messages imported to area GAMMA.",
      "03-12-96 (16:05) FIDO mail import finished",
  });
  board.Scan("Export");
  EXPECT_EQ(ctx.FirstDate.view(), "03-11-96");
  EXPECT_EQ(ctx.FirstMonth.view(), "03");
  EXPECT_EQ(board.Period("ALPHA"), 24);
  EXPECT_EQ(board.Today("ALPHA"), 19);
  EXPECT_EQ(board.Period("BETA"), 3);
  EXPECT_EQ(board.Today("BETA"), 3);
  // Met only as an import count: a slot, nothing counted.
  EXPECT_EQ(board.Slot("GAMMA"), 3);
  EXPECT_EQ(board.Period("GAMMA"), 0);
  EXPECT_EQ(ctx.LastRunTime.view(), "03:30p");
  EXPECT_EQ(ctx.LineCounter, 11);
  EXPECT_EQ(ctx.CountMarker.view(), callerlog::kExportMarker);
  EXPECT_EQ(ctx.CallerLogFile, nullptr);

  callerlog::ZeroTallyCounts(ctx.Conferences);
  board.Scan("Import");
  EXPECT_EQ(ctx.Conferences.Used, 3);
  EXPECT_EQ(board.Slot("GAMMA"), 3);
  EXPECT_EQ(board.Period("GAMMA"), 4);
  EXPECT_EQ(board.Today("GAMMA"), 4);
  EXPECT_EQ(board.Period("ALPHA"), 0);
  EXPECT_EQ(ctx.LastImportDate.view(), "03-12-96");
  EXPECT_EQ(ctx.LastRunTime.view(), "04:00p");
}

TEST_F(ScanCallerLogTest, ExportCountAfterADatedLineOfTodayIsToday) {
  board.SetLog({
      "03-11-96 (23:50) Beginning FIDO Message Export",
      "03-11-96 (23:50) Beginning FIDO Message Export",
      "03-12-96 00:01 Caller hung up",
      "      9 Msg(s)from area: ALPHA.",
      "      2 messages imported to area ALPHA.",
  });
  board.Scan("Export");
  EXPECT_EQ(board.Today("ALPHA"), 9);
  EXPECT_EQ(ctx.LastDate.view(), "03-12-96");
  // In the Import pass only run lines move the date.
  callerlog::ZeroTallyCounts(ctx.Conferences);
  board.Scan("Import");
  EXPECT_EQ(board.Period("ALPHA"), 2);
  EXPECT_EQ(board.Today("ALPHA"), 0);
  EXPECT_EQ(ctx.LastDate.view(), "03-11-96");
}

TEST_F(ScanCallerLogTest, NamesAreExactAndCountWordsNeedNotBeNumbers) {
  board.SetLog({
      "03-12-96 (02:10) Beginning FIDO Message Export",
      "      1 Msg(s)from area: Rime.",
      "      2 Msg(s)from area: RIME.",
      "      4 Msg(s)from area: Rime.",
      "      8 Msg(s)from area: A.",
      "     16 Msg(s)from area: .A.",
      "   many Msg(s)from area: WORDS.",
      "     12x Msg(s)from area: WORDS.",
  });
  board.Scan("Export");
  EXPECT_EQ(ctx.Conferences.Used, 5);
  EXPECT_EQ(board.Slot("Rime"), 1);
  EXPECT_EQ(board.Slot("RIME"), 2);
  EXPECT_EQ(board.Period("Rime"), 5);
  EXPECT_EQ(board.Period("RIME"), 2);
  EXPECT_EQ(board.Period("A"), 8);
  EXPECT_EQ(board.Period(".A"), 16);
  EXPECT_EQ(board.Slot("WORDS"), 5);
  EXPECT_EQ(board.Period("WORDS"), 0);
}

TEST_F(ScanCallerLogTest, FirstLinesWithoutDateAreCountedOnly) {
  board.SetLog({
      "Log opened",
      "      5 Msg(s)from area: EARLY.",
      "03-12-96 (02:10) Beginning FIDO Message Export",
      "      3 Msg(s)from area: ALPHA.",
  });
  board.Scan("Export");
  EXPECT_EQ(ctx.FirstDate.view(), "03-12-96");
  EXPECT_EQ(board.Slot("EARLY"), 0);
  EXPECT_EQ(board.Today("ALPHA"), 3);
  EXPECT_EQ(ctx.LineCounter, 4);
  // The counter went to column 28 of the status row, then "Whew! " over it.
  EXPECT_EQ(board.fake.screen.RowText(ctx.StatusRow), std::string(27, ' ') + "Whew!");
  EXPECT_EQ(board.fake.screen.pause_count(), 1);
}

TEST_F(ScanCallerLogTest, NoUsableDateLineStops) {
  const std::vector<std::vector<std::string>> logs = {
      {},
      {"Log opened", "nothing dated here"},
      {"Log opened", "03-12-96 (02:10) Beginning FIDO Message Export"},
  };
  for (const auto& log : logs) {
    support::CallerLogTestBoard fresh;
    fresh.SetLog(log);
    try {
      fresh.Scan("Export");
      ADD_FAILURE() << "no stop for a log of " << log.size() << " lines";
    } catch (const os::ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
    }
    EXPECT_NE(fresh.ErrorFile().find("Error in C:\\PCB\\CALLER.LOG, starting date not found\r\n"),
              std::string::npos);
    EXPECT_EQ(fresh.ctx->CallerLogFile, nullptr);
  }
}

TEST_F(ScanCallerLogTest, StopsWhen1500ConferencesAreInUse) {
  std::vector<std::string> log = {"03-12-96 (02:10) Beginning FIDO Message Export"};
  for (int i = 1; i <= 1502; ++i) log.push_back("  1 Msg(s)from area: C" + std::to_string(i) + ".");
  board.SetLog(log);
  board.Scan("Export");
  EXPECT_EQ(ctx.Conferences.Used, 1500);
  EXPECT_EQ(ctx.LineCounter, 1501);
  EXPECT_EQ(board.Slot("C1501"), 0);
  EXPECT_TRUE(ctx.Conferences.Names[1501].empty());
}

TEST_F(ScanCallerLogTest, ImportPassOnALogStartingWithTheSeparatorLine) {
  // As the Export pass leaves it after a rollover on 12-01-95.
  ctx.TodayDate = "12-01-95";
  ctx.FirstDate = "12-01-95";
  ctx.FirstMonth = "12";
  board.SetLog({
      std::string(62, '*'),
      "      2 messages imported to area DELTA.",
      "12-01-95 (04:00) Beginning FIDO mail import",
      "      3 messages imported to area DELTA.",
  });
  board.Scan("Import");
  EXPECT_EQ(board.Period("DELTA"), 5);
  EXPECT_EQ(board.Today("DELTA"), 5);
  EXPECT_EQ(ctx.LastImportDate.view(), "12-01-95");
}

// Count lines with names too long to count whole: each noted in its own
// pass only (an import line in the Import pass, though the Export pass
// gives it a slot), with the first one's line number and its name as
// written; the counts are those of the 23-character rule.
TEST_F(ScanCallerLogTest, LongNamesAreNotedOnceInTheirOwnPass) {
  board.SetLog({
      "03-12-96 (02:10) Beginning FIDO Message Export",
      "      5 Msg(s)from area: RIME_CHAT.",
      "      2 Msg(s)from area: FIDO.LINUX_ADMINISTRATION_HELP.",
      "      3 Msg(s)from area: ABCDEFGHIJKLMNOPQRSTUVW.",
      "03-12-96 (03:10) Beginning FIDO mail import",
      "     13 messages imported to area SYSOPS.",
      "      4 messages imported to area LINUX_ADMINISTRATION_HELP_DESK.",
      "      1 messages imported to area ABCDEFGHIJKLMNOPQRSTUVWXYZ.",
  });
  const struct {
    const char* pass;
    LongNames noted;
  } passes[] = {
      {"Export", {1, 3, "FIDO.LINUX_ADMINISTRATION_HELP"}},
      {"Import", {3, 3, "FIDO.LINUX_ADMINISTRATION_HELP"}},
  };
  for (const auto& pass : passes) {
    callerlog::ZeroTallyCounts(ctx.Conferences);
    board.Scan(pass.pass);
    EXPECT_EQ(ctx.LongCountNames, pass.noted) << pass.pass;
  }
  EXPECT_EQ(board.Period("SYSOPS"), 13);
  EXPECT_EQ(board.Slot("LINUX_ADMINISTRATION_HEL"), 0);
  EXPECT_EQ(board.Slot("ABCDEFGHIJKLMNOPQRSTUVW"), 3);
  EXPECT_EQ(ctx.Conferences.Used, 4);  // RIME_CHAT, FIDO, the 23 letters, SYSOPS
  EXPECT_EQ(board.ErrorFile(), "");    // the program flow records them, once
}

// A random log of every line shape the scanner tells apart and of lines
// that nearly are one: the bytes the fast scan looks for in other places,
// markers past column 200, CR without LF, a last line without a line end.
struct LogShape {
  int lines;
  int conferences;
  bool month_change;  // once, a line of the next month
  bool sparse;        // few lines worth a look, far apart
  // Some lines end in a CR alone, which joins them to the next: a run text
  // after the join is a change of month, as the line does not begin with
  // the month.
  bool lone_cr;
};

std::string RandomLog(std::mt19937& random, const LogShape& shape) {
  auto pick = [&random](auto& list) { return list[random() % std::size(list)]; };
  const char* const dates[] = {"03-11-96 (01:00) ",
                               "03-12-96 (02:10) ",
                               "03-12-96 (15:30) ",
                               "03-01-96 (23:59) ",
                               "03-cd-ef ",
                               "03-1",
                               "03-  -",
                               "03-12-96"};
  const char* const texts[] = {"Beginning FIDO Message Export",
                               "Beginning FIDO mail import",
                               "Ending FIDO Message Export",
                               "FIDO  O",
                               "NODE 1 ONLINE",
                               "Read Messages 1396-6025",
                               "(s)from area: x.",
                               "g     p",
                               ""};
  // Without a run text: one in a line that does not begin with the month
  // is a change of month.
  const char* const quiet_texts[] = {
      "NODE 1 ONLINE", "Read Messages 1396-6025", "(s)from area: x.", "g     p", "FIDO  O", ""};
  const char* const counts[] = {"      12", "  7", "x12", "", "      ", "123456789", "-3", "+4"};
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r"};
  const std::size_t end_kinds = shape.lone_cr ? std::size(ends) : std::size(ends) - 1;
  auto name = [&] {
    std::string n = "C" + std::to_string(random() % shape.conferences);
    switch (random() % 8) {
      case 0:
        return n + ".X.";
      case 1:
        return n;  // no "."
      case 2:
        return std::string(30, 'L') + ".";
      default:
        return n + ".";
    }
  };
  std::string log;
  for (int i = 0; i < shape.lines; ++i) {
    std::string line;
    int kind = static_cast<int>(random() % 10);
    if (shape.sparse && random() % 30 != 0) kind = 8 + kind % 2;
    switch (kind) {
      case 0:
      case 1:
        line = std::string(pick(dates)) + pick(texts);
        break;
      case 2:
      case 3:
        line = std::string(pick(counts)) + " Msg(s)from area: " + name();
        break;
      case 4:
      case 5:
        line = std::string(pick(counts)) + " messages imported to area " + name();
        break;
      case 6:
        // Both markers, or one twice.
        line = "  3 Msg(s)from area: A. 4 messages imported to area B. Msg(s)from area: C.";
        break;
      case 7:
        line = std::string(190 + random() % 20, ' ') + "5 Msg(s)from area: FAR.";
        break;
      case 8:
        line = shape.sparse
                   ? std::string(random() % 3 ? "03-12-96 (01:00) " : "03-11-96 (01:00) ") +
                         "NODE 1 ONLINE"
               : shape.month_change ? pick(texts)
                                    : pick(quiet_texts);
        break;
      default:
        line = std::string(62, '*');
        break;
    }
    log += line + ends[random() % end_kinds];
    if (shape.month_change && i == shape.lines / 2) {
      log +=
          random() % 2 ? "04-01-96 (00:10) NODE 2\r\n" : "  -  - (a date line of month \"  \")\n";
    }
  }
  if (random() % 2 == 0) log += "03-12-96 (23:00) Beginning FIDO mail import";
  if (random() % 3 == 0) log += "\x1a";
  return log;
}

struct ScanOutcome {
  std::string what;    // how the scan ended
  std::string record;  // after each pass
  std::string screen, log, error_file;
};

std::string Record(const RunContext& ctx) {
  std::ostringstream record;
  record << ctx.FirstDate.view() << "|" << ctx.FirstMonth.view() << "|" << ctx.LastDate.view()
         << "|" << ctx.LastRunTime.view() << "|" << ctx.LastImportDate.view() << "|"
         << ctx.LineCounter << "|" << ctx.Conferences.Used << "\n";
  for (int slot = 0; slot <= kConferenceSlots; ++slot) {
    record << ctx.Conferences.Names[slot].view() << " "
           << ctx.Conferences.Counts[slot][kPeriodCount] << " "
           << ctx.Conferences.Counts[slot][kTodayCount] << "\n";
  }
  const LongNames& long_names = ctx.LongCountNames;
  record << "long " << long_names.lines << " " << long_names.first_line << " "
         << long_names.first_name << "\n";
  return record.str();
}

// Both passes as the program runs them; `read_bytes` other than 0 reads
// the log at most that many bytes at a time, so that lines stand across the
// bounds of what the reader holds.
ScanOutcome ScanBoth(const std::string& log, std::size_t read_bytes = 0) {
  support::CallerLogTestBoard board;
  board.fake.fs.AddFile(support::CallerLogTestBoard::kLogHost, log);
  board.read_bytes = read_bytes;
  ScanOutcome outcome;
  try {
    board.Scan("Export");
    outcome.record = Record(*board.ctx);
    callerlog::ZeroTallyCounts(board.ctx->Conferences);
    board.Scan("Import");
    outcome.what = "end";
  } catch (const os::ProgramExit& exit) {
    outcome.what = "exit " + std::to_string(exit.status);
  } catch (const os::ArithmeticOverflow&) {
    outcome.what = "overflow";
  }
  outcome.record += Record(*board.ctx);
  outcome.screen = board.fake.screen.FinalText();
  outcome.log = board.Log();
  outcome.error_file = board.ErrorFile();
  return outcome;
}

// The plain per-line step over a log of one month: both passes read one
// line at a time, every line after the first date line stepped with
// nothing skipped: the reference the shipped scan is held to.
ScanOutcome PlainScanBoth(const std::string& log) {
  support::CallerLogTestBoard board;
  board.fake.fs.AddFile(support::CallerLogTestBoard::kLogHost, log);
  RunContext& ctx = *board.ctx;
  ScanOutcome outcome;
  try {
    for (const char* pass : {"Export", "Import"}) {
      ctx.CurrentPass = pass;
      ctx.CountMarker =
          ctx.CurrentPass == "Import" ? callerlog::kImportMarker : callerlog::kExportMarker;
      int error = 0;
      os::TextReader reader(
          board.fake.fs.OpenForReading(support::CallerLogTestBoard::kLogHost, error), "log");
      text::ShortText<200> line;
      ctx.LineCounter = 0;
      do {
        ++ctx.LineCounter;
        reader.ReadLineOrFail(line);
        if (ctx.FirstDate.empty() && callerlog::IsDateLine(line))
          ctx.FirstDate = callerlog::DateOf(line);
      } while (ctx.FirstDate.empty() && !reader.AtEnd());
      if (reader.AtEnd()) throw os::ProgramExit{1};
      ctx.LastDate = callerlog::IsDateLine(line) ? callerlog::DateOf(line) : ctx.FirstDate.view();
      ctx.FirstMonth = callerlog::MonthOf(ctx.FirstDate);
      const ScanPass scan_pass = PassOf(ctx);
      do {
        ++ctx.LineCounter;
        reader.ReadLineOrFail(line);
        EXPECT_EQ(ScanLine(ctx, ctx.Conferences, scan_pass, line), LineOutcome::kNextLine)
            << "one month only";
      } while (!reader.AtEnd() && ctx.Conferences.Used < kMaxConferences);
      if (outcome.record.empty()) {
        outcome.record = Record(ctx);
        callerlog::ZeroTallyCounts(ctx.Conferences);
      }
    }
    outcome.what = "end";
  } catch (const os::ProgramExit& exit) {
    outcome.what = "exit " + std::to_string(exit.status);
  } catch (const os::ArithmeticOverflow&) {
    outcome.what = "overflow";
  }
  outcome.record += Record(ctx);
  return outcome;
}

void ExpectSameEnd(const ScanOutcome& a, const ScanOutcome& b, const std::string& what) {
  EXPECT_EQ(a.what, b.what) << what;
  EXPECT_EQ(a.record, b.record) << what;
  EXPECT_EQ(a.screen, b.screen) << what;
  EXPECT_EQ(a.log, b.log) << what;
  EXPECT_EQ(a.error_file, b.error_file) << what;
}

void ExpectSameRecord(const ScanOutcome& shipped, const ScanOutcome& plain,
                      const std::string& what) {
  EXPECT_EQ(shipped.what, plain.what) << what;
  EXPECT_EQ(shipped.record, plain.record) << what;
}

// The scan ends the same whatever the reader holds at a time: the screen,
// the record, the files, across rollovers and a full table; and on logs of
// one month, as the plain per-line step.
TEST(ScanInBlocksTest, EndsAsTheLinesReadOneByOne) {
  std::mt19937 random(2024);
  for (int round = 0; round < 24; ++round) {
    auto up_to = [&random](int most) { return 1 + static_cast<int>(random() % most); };
    LogShape shape{up_to(5000), up_to(300), false, false, false};
    switch (round % 6) {
      case 1:
      case 2:
        shape.sparse = true;
        break;
      case 3:
      case 4:
        // They roll over at every date line of the other month after the
        // first: short logs.
        shape.lines = up_to(300);
        shape.month_change = round % 6 == 3;
        shape.lone_cr = round % 6 == 4;
        break;
      case 5:
        if (round == 5) shape = LogShape{12000, 1600, false, false, false};  // 1500 slots reached
        break;
      default:
        break;
    }
    std::string log = RandomLog(random, shape);
    ScanOutcome shipped = ScanBoth(log);
    if (round == 5) {
      EXPECT_NE(shipped.record.find("|1500\n"), std::string::npos) << "the table is not full";
    }
    std::string what = "round " + std::to_string(round);
    for (std::size_t read_bytes : {1u, 7u, 300u}) {
      ExpectSameEnd(ScanBoth(log, read_bytes), shipped,
                    what + ", reads of " + std::to_string(read_bytes));
    }
    if (!shape.month_change && !shape.lone_cr) ExpectSameRecord(shipped, PlainScanBoth(log), what);
  }
}

// Every rule of the caller log's vocabulary that the scan looks at, on a
// log large enough to be read in many buffers, with the rule's lines at
// every place against the bounds of what the reader holds: the shipped
// scan gives what the plain per-line step gives, and the rule takes
// effect.
TEST(ScanInBlocksTest, EveryRuleAsThePlainStepAcrossBounds) {
  const std::string name24(24, 'N');
  const std::string name23(23, 'M');
  // What the record of the plain step shows, for a log with the rule's
  // lines `n` times: a slot with its period and today counts, or a field.
  auto slot = [](std::string name, int period, int today) {
    return "\n" + name + " " + std::to_string(period) + " " + std::to_string(today) + "\n";
  };
  const struct Rule {
    const char* what;
    std::vector<std::string> lines;
    std::function<std::string(int n)> shows;
  } rules[] = {
      {"export count, one-letter name",
       {"      12 Msg(s)from area: A."},
       [&](int n) { return slot("A", 12 * n, 0); }},
      {"import count, one-letter name",
       {"      12 messages imported to area A."},
       [&](int n) { return slot("A", 12 * n, 0); }},
      {"export count, 23 characters",
       {"      5 Msg(s)from area: " + name23 + "."},
       [&](int n) { return slot(name23, 5 * n, 0); }},
      {"export count, 24 characters: no name",
       {"      5 Msg(s)from area: " + name24 + ".", "      1 Msg(s)from area: B."},
       [&](int n) { return "|1\n 0 0" + slot("B", n, 0); }},
      {"import count, 24 characters: no name",
       {"      5 messages imported to area " + name24 + ".",
        "      1 messages imported to area B."},
       [&](int n) { return "|1\n 0 0" + slot("B", n, 0); }},
      {"export count, 24 characters: noted in the Export pass only",
       {"      5 Msg(s)from area: " + name24 + "."},
       [&](int n) { return "long " + std::to_string(n) + " 3 " + name24 + "\n"; }},
      {"import count, a long name cut at an earlier \".\": counted, noted once",
       {"      4 messages imported to area FIDO." + name24 + "."},
       [&](int n) { return "long " + std::to_string(n) + " 3 FIDO." + name24 + "\n"; }},
      {"export marker at the start",
       {" Msg(s)from area: ALONE."},
       [&](int) { return slot("ALONE", 0, 0); }},
      {"export marker far along",
       {std::string(150, ' ') + "9 Msg(s)from area: FAR."},
       [&](int n) { return slot("FAR", 9 * n, 0); }},
      {"import marker far along",
       {std::string(150, ' ') + "9 messages imported to area FAR."},
       [&](int n) { return slot("FAR", 9 * n, 0); }},
      {"export marker past column 200",
       {std::string(190, ' ') + "9 Msg(s)from area: GONE."},
       [&](int) { return std::string("|0\n"); }},
      {"both markers in a line",
       {"  3 Msg(s)from area: A. 4 messages imported to area B."},
       [&](int n) { return slot("A", 0, 0) + "B " + std::to_string(3 * n) + " 0\n"; }},
      {"export run today",
       {"03-12-96 (15:30) Beginning FIDO Message Export"},
       [&](int) { return std::string("|03:30p|"); }},
      {"import run today",
       {"03-12-96 (03:10) Beginning FIDO mail import"},
       [&](int) { return std::string("|03:10a|"); }},
      {"run text anywhere",
       {"03-12-96 (13:07) xx Beginning FIDO mail import"},
       [&](int) { return std::string("|01:07p|"); }},
      {"date line of today",
       {"03-12-96 (01:00) NODE 1 ONLINE", "      2 Msg(s)from area: TODAY."},
       [&](int n) { return slot("TODAY", 2 * n, 2 * n); }},
      {"date test: the third and the sixth character",
       {"03-12-96", "      2 Msg(s)from area: T."},
       [&](int n) { return slot("T", 2 * n, 2 * n); }},
      {"not a date line",
       {"03/12/96 (01:00) NODE", "      2 Msg(s)from area: T."},
       [&](int n) { return slot("T", 2 * n, 0); }},
  };
  // Filler lines of every length up to a few dozen, so that the rule's
  // lines meet the bounds at every place.
  for (const Rule& rule : rules) {
    std::string log = "03-11-96 (01:00) Beginning FIDO Message Export\r\n";
    int n = 0;
    for (int i = 0; log.size() < (300u << 10); ++i) {
      log +=
          "03-11-96 (01:00) NODE 1 " + std::string(static_cast<std::size_t>(i % 37), 'x') + "\r\n";
      if (i % 5 == 0) {
        for (const std::string& line : rule.lines) log += line + "\r\n";
        ++n;
      }
    }
    ScanOutcome plain = PlainScanBoth(log);
    EXPECT_NE(plain.record.find(rule.shows(n)), std::string::npos)
        << rule.what << ": " << plain.record.substr(0, 300);
    for (std::size_t read_bytes : {0u, 61u, 4093u}) {
      ExpectSameRecord(ScanBoth(log, read_bytes), plain,
                       std::string(rule.what) + ", reads of " + std::to_string(read_bytes));
    }
  }
}

TEST(TakeRunTimeTest, TwelveHourClock) {
  const struct {
    const char* line;
    const char* time;
  } cases[] = {
      {"03-12-96 (23:59) Beginning FIDO Message Export", "11:59p"},
      {"03-12-96 (12:00) Beginning FIDO Message Export", "12:00p"},
      {"03-12-96 (12:05) Beginning FIDO Message Export", "12:05p"},
      {"03-12-96 (13:07) Beginning FIDO Message Export", "01:07p"},
      {"03-12-96 (03:10) Beginning FIDO Message Export", "03:10a"},
      {"03-12-96 (00:20) Beginning FIDO Message Export", "00:20a"},
      {"03-12-96 (xx:20) Beginning FIDO Message Export", "xx:20a"},
      {"03-12-96 (12:0", "12:0"},
      {"03-12-96", ""},
  };
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  for (const auto& c : cases) {
    ctx->WorkLine = c.line;
    TakeRunTime(*ctx);
    EXPECT_EQ(ctx->LastRunTime.view(), c.time) << c.line;
  }
}

}  // namespace

}  // namespace statusgen
