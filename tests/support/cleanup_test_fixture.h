// Test helpers of the clean-up (included by its tests only): a record on the
// fakes with a watched file system, and whole runs to compare.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cleanup/cleanup_context.h"
#include "cleanup/program_flow.h"
#include "support/test_support.h"
#include "support/watched_file_system.h"

namespace support {

// The services of one clean-up test: FakeSystem with the watched file system.
struct CleanupFakes {
  FakeSystem fake;
  WatchedFileSystem fs;

  CleanupFakes() {
    fs.current_directory = "/board";
    fs.AddDirectory("/board");
  }
  void SetToday(int year, int month, int day, int hour = 10, int minute = 0) {
    fake.clock = FixedClock(os::DateTime{year, month, day, 0, hour, minute});
  }
  // A record on these services with the given command line, colour on.
  std::unique_ptr<cleanup::CleanupContext> Context(std::vector<std::string> arguments) {
    auto ctx = std::make_unique<cleanup::CleanupContext>();
    ctx->sys = fake.Services();
    ctx->sys.fs = &fs;
    ctx->Arguments = std::move(arguments);
    return ctx;
  }
  os::Screen& screen() { return fake.screen; }
};

// CR LF lines.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

inline const std::string kStars62(62, '*');

// What a whole run leaves, for comparing two ways of running: the files,
// the screen and the record's figures.
struct CleanupRunResult {
  int status = 0;
  std::string log, temp, error_file, screen, figures;
  bool operator==(const CleanupRunResult&) const = default;
};

// The figures a run leaves in the record, as one text.
inline std::string RunFigures(const cleanup::CleanupContext& ctx) {
  const cleanup::DryRunFigures& dry = ctx.DryRunResult;
  std::string out;
  for (std::int64_t n : {std::int64_t{ctx.StartLines}, std::int64_t{ctx.EndLines},
                         std::int64_t{ctx.LineCounter}, std::int64_t{ctx.TempLines}, dry.OldLines,
                         dry.DroppedLines, dry.FoldedCounts, dry.SummaryLines}) {
    out += std::to_string(n) + " ";
  }
  for (bool flag : {ctx.OnlyToday, ctx.MonthChanged, ctx.LogAlreadyClean}) out += flag ? "y" : "n";
  for (std::string_view text :
       {ctx.StartSizeText.view(), ctx.EndSizeText.view(), ctx.LineDate.view(), ctx.PrevDate.view(),
        ctx.PrevTime.view(), ctx.FirstDate.view(), ctx.HeldLine.view()}) {
    out += " [" + std::string(text) + "]";
  }
  return out;
}

// The screen cell by cell, characters and colours.
inline std::string ScreenCells(const os::Screen& screen) {
  std::string cells;
  for (int row = 1; row <= screen.UsedRows(); ++row) {
    for (int column = 1; column <= 80; ++column) {
      os::Cell cell = screen.At(column, row);
      cells += static_cast<char>(cell.character);
      cells += static_cast<char>(cell.attribute);
    }
  }
  return cells;
}

// A whole run on a log at /board/CALLER, on 03-12-96, after `set_up` had
// its say on the services and the record; `look` sees the record after it.
template <class SetUp, class Look>
CleanupRunResult RunCleanupOn(const std::string& log, SetUp set_up, Look look) {
  CleanupFakes fakes;
  fakes.SetToday(1996, 3, 12);
  fakes.fs.AddFile("/board/CALLER", log);
  std::unique_ptr<cleanup::CleanupContext> ctx = fakes.Context({"caller"});
  set_up(fakes, *ctx);
  CleanupRunResult result;
  result.status = cleanup::RunCleanup(*ctx);
  result.figures = RunFigures(*ctx);
  look(*ctx);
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

template <class SetUp>
CleanupRunResult RunCleanupOn(const std::string& log, SetUp set_up) {
  return RunCleanupOn(log, set_up, [](const cleanup::CleanupContext&) {});
}

// Two runs that must leave the same: status, files, screen (compared whole,
// since it is long).
inline void ExpectSameRun(const CleanupRunResult& a, const CleanupRunResult& b, int round) {
  EXPECT_EQ(a.status, b.status) << "round " << round;
  EXPECT_EQ(a.log, b.log) << "round " << round;
  EXPECT_EQ(a.temp, b.temp) << "round " << round;
  EXPECT_EQ(a.error_file, b.error_file) << "round " << round;
  EXPECT_TRUE(a.screen == b.screen) << "round " << round;
  EXPECT_EQ(a.figures, b.figures) << "round " << round;
}

// Logs of the shapes the import pass meets: a head before the first dated
// line (whose import count lines only the import pass counts), count lines
// of both kinds, some of them mailer lines too, dates of the days before
// today, today's part, long lines, bare line feeds, many names, big counts.
inline std::string RandomCleanupLog(std::mt19937& random, int lines, int names, bool big_counts) {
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

}  // namespace support
