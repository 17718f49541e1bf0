#include "cleanup/import_forecast.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cleanup/cleanup_test_fixture.h"
#include "cleanup/program_flow.h"

namespace {

struct RunResult {
  int status = 0;
  std::string log, temp, error_file, screen;
  bool operator==(const RunResult&) const = default;
};

// The screen cell by cell, characters and colours.
std::string ScreenCells(const Screen& screen) {
  std::string cells;
  for (int row = 1; row <= screen.UsedRows(); ++row) {
    for (int column = 1; column <= 80; ++column) {
      Cell cell = screen.At(column, row);
      cells += static_cast<char>(cell.character);
      cells += static_cast<char>(cell.attribute);
    }
  }
  return cells;
}

RunResult RunOn(const std::string& log, bool read_import_pass) {
  CleanupFakes fakes;
  fakes.SetToday(1996, 3, 12);
  fakes.fs.AddFile("/board/CALLER", log);
  std::unique_ptr<CleanupContext> ctx = fakes.Context({"caller"});
  ctx->ReadImportPass = read_import_pass;
  RunResult result;
  result.status = RunCleanup(*ctx);
  auto content = [&fakes](const char* path) {
    const std::string* text = fakes.fs.Content(path);
    return text ? *text : "(missing)";
  };
  result.log = content("/board/CALLER");
  result.temp = content("/board/LOG.$$$");
  result.error_file = content("/board/DRIMBLET.ERR");
  result.screen = ScreenCells(fakes.screen());
  return result;
}

// Logs of the shapes the import pass meets: a head before the first dated
// line (whose import count lines only the import pass counts), count lines
// of both kinds, some of them mailer lines too, dates of the days before
// today, today's part, long lines, bare line feeds, many names, big counts.
std::string RandomLog(std::mt19937& random, int lines, int names, bool big_counts) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto name_of = [&](int n) { return "AREA" + std::to_string(pick(n)) + (pick(9) ? "." : ""); };
  auto name = [&] { return name_of(50); };
  auto count = [&] { return pick(20) ? std::to_string(pick(100)) : std::string("x7"); };
  std::string log;
  for (int head = pick(4); head > 0; --head) {
    log += pick(2) ? "      " + count() + " messages imported to area " + name() + "\r\n"
                   : std::string(62, '*') + "\r\n";
  }
  int day = 1 + pick(5);
  for (int i = 0; i < lines; ++i) {
    std::string line;
    switch (pick(14)) {
      case 0:
        if (day < 11 && pick(30) == 0) ++day;
        line = "03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "-96 (0" +
               std::to_string(pick(10)) + ":1" + std::to_string(pick(10)) + ") NODE 1 ONLINE";
        break;
      case 1:
      case 2:
        line = "      " + count() + " messages imported to area " + name();
        break;
      case 3:
        line = "      " + count() + " Msg(s)from area: " + name();
        break;
      case 4:
        // A mailer line for the export pass, a count line for the import
        // pass: names and sums that only the import pass meets.
        line = "      " + (big_counts ? std::string("99999999") : count()) +
               " messages imported to area sent" + name_of(names);
        break;
      case 5:
        line = "      Dialing 1:2/3";
        break;
      case 6:
        line = std::string(62, '*');
        break;
      case 7:
        line = "x 2 messages imported to area A. 3 messages imported to area B.";
        break;
      case 8:
        line = std::string(190 + static_cast<std::size_t>(pick(30)), 'y') +
               " 4 messages imported to area FAR.";
        break;
      case 9:
        line = "03-10-96 (03:12) Ending message import (Drimblet)";
        break;
      default:
        line = "      Read Messages 1-" + std::to_string(pick(999));
        break;
    }
    log += line + (pick(10) ? "\r\n" : "\n");
  }
  if (pick(3)) {
    log += "03-12-96 (00:02) Beginning FIDO mail import\r\n";
    log += "      5 messages imported to area " + name() + "\r\n";
  }
  return log;
}

// Replaying the import pass that the export pass foresaw ends exactly as
// reading the log again: the log, the temporary file, the error file, the
// screen and the status, also where the replay must give way (more names
// than the table holds, sums beyond 32 bits).
TEST(ImportForecastTest, TheReplayedPassEndsAsTheReadOne) {
  std::mt19937 random(1996);
  for (int round = 0; round < 40; ++round) {
    const bool many_names = round % 10 == 9;
    int lines = many_names ? 40000 : 1 + static_cast<int>(random() % 3000);
    int names = many_names ? 3000 : 1 + static_cast<int>(random() % (round % 7 == 3 ? 4 : 60));
    std::string log = RandomLog(random, lines, names, round % 7 == 3);
    RunResult replayed = RunOn(log, false);
    RunResult read = RunOn(log, true);
    EXPECT_EQ(replayed.status, read.status) << "round " << round;
    EXPECT_EQ(replayed.log, read.log) << "round " << round;
    EXPECT_EQ(replayed.temp, read.temp) << "round " << round;
    EXPECT_EQ(replayed.error_file, read.error_file) << "round " << round;
    EXPECT_TRUE(replayed.screen == read.screen) << "round " << round;
  }
}

}  // namespace
