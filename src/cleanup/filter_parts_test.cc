#include "cleanup/filter_parts.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "cleanup/filter_pass.h"
#include "cleanup/summary_table.h"
#include "platform/failures.h"
#include "support/cleanup_test_fixture.h"

namespace {

// A random log of 01-1x-95 of every line shape the export pass tells
// apart: dates, separators in runs, the mailer's lines, both count lines
// (names repeated, long, without a ".", holding a mailer's word; counts
// near the 32-bit bounds; lines that begin with 24 blanks or end in "reque"),
// the clean-up's own lines, long lines; now and then today's first line or
// the next month.
std::string RandomLog(std::mt19937& random, int lines, int names, bool ends_early) {
  auto pick = [&random](const auto& list) { return list[random() % std::size(list)]; };
  const char* const dated[] = {"01-13-95 (20:03) NODE 1 ONLINE", "01-14-95 (03:12) Caller hung up",
                               "01-15-95", "01-15-95 (04:00) Exported mail (Drimblet)"};
  const char* const mailer[] = {"      send emsi handshake", "      Dialing 1:234/5",
                                "      CONNECT 14400",       "      3 files received",
                                "     bundle sent",          "                         x"};
  const char* const counts[] = {
      "      12", "  7", "x12", "", "99999999", "-9999999", "                        5"};
  // Count lines are never the mailer's, whatever their names hold.
  const char* const wordy[] = {"Presentations", "Items_received", "Unduplicated", "9600 bps ",
                               "from this packet"};
  std::string log = "01-12-95 (00:01) NODE 1 ONLINE\r\n";
  for (int i = 0; i < lines; ++i) {
    std::string line;
    std::string name = "C" + std::to_string(random() % names);
    if (i % 7 == 0) name = wordy[i % std::size(wordy)] + name;
    const char* const after_name = i % 11 == 0 ? ".reque" : ".";
    switch (random() % 12) {
      case 0:
      case 1:
        line = pick(dated);
        break;
      case 2:
      case 3:
        line = std::string(62, '*');
        break;
      case 4:
        line = pick(mailer);
        break;
      case 5:
      case 6:
        line = std::string(pick(counts)) + " Msg(s)from area: " + name + after_name;
        break;
      case 7:
        line = std::string(pick(counts)) + " messages imported to area " + name + after_name;
        break;
      case 8:
        line = "      " + std::string(random() % 300, 'y');
        break;
      case 9:
        line = "01-14-95 (03:12) Beginning FIDO Message Export (Drimblet)";
        break;
      default:
        line = "  a caller's line " + std::to_string(i);
        break;
    }
    log += line + (random() % 5 == 0 ? "\n" : "\r\n");
    if (ends_early && i == lines * 3 / 4) {
      log += random() % 2 ? "01-16-95 (00:02) NODE 1 ONLINE\r\n" : "02-01-95 (00:02) NODE 1\r\n";
    }
  }
  return log;
}

// What a pass leaves in the record (WorkLine aside: nothing reads it after
// a pass).
std::string Record(const CleanupContext& ctx) {
  std::ostringstream out;
  out << ctx.LineCounter << "|" << ctx.PrevDate.view() << "|" << ctx.PrevTime.view() << "|"
      << ctx.LineDate.view() << "|" << ctx.HeldLine.view() << "|" << ctx.TempLines << "|"
      << ctx.TempEndsWithSeparator << "|" << ctx.MonthChanged << "|" << ctx.Summary.Used << "\n";
  for (int slot = 1; slot <= ctx.Summary.Used; ++slot) {
    out << ctx.Summary.Names[slot].view() << " " << ctx.Summary.Counts[slot][0] << "\n";
  }
  return out.str();
}

// Both passes as the program runs them, and everything they leave: the
// record after each, the cleaned log, the screen.
std::string BothPasses(const std::string& log, const PartSizes& parts) {
  CleanupFakes fakes;
  fakes.SetToday(1995, 1, 16);
  fakes.fs.AddFile("/board/CALLER", log);
  auto ctx = fakes.Context({"CALLER"});
  ctx->TodayDate = "01-16-95";
  ctx->LogPath = "CALLER";
  ctx->CallerLogFile = OpenTextForReadingOrFail(ctx->sys, "CALLER");
  ctx->TempLogFile = OpenTextForWritingOrFail(ctx->sys, "LOG.$$$", WriteMode::kCreateFresh);
  ctx->ExportPass = true;
  ctx->CountMarker = kExportMarker;
  std::ostringstream out;
  try {
    FilterPass(*ctx, parts);
    out << Record(*ctx);
    if (!ctx->MonthChanged && !ctx->OnlyToday) {
      ctx->StartLines += ctx->LineCounter;
      ctx->LineCounter = 0;
      ZeroTallyCounts(ctx->Summary);
      ctx->ExportPass = false;
      ctx->CallerLogFile = OpenTextForReadingOrFail(ctx->sys, "CALLER");
      ctx->CountMarker = kImportMarker;
      FilterPass(*ctx, parts);
    }
    out << "end|";
  } catch (const ProgramExit& exit) {
    out << "exit " << exit.status << "|";
  } catch (const ArithmeticOverflow&) {
    out << "overflow|";
  }
  out << Record(*ctx) << *fakes.fs.Content("/board/CALLER") << fakes.screen().FinalText();
  return out.str();
}

// Whatever the parts' bounds, both passes in parts on threads leave the
// cleaned log, the record and the screen as the line loop does: across
// separators, mailer lines and counts at the bounds, today's first line or
// a change of month inside a part, sums beyond 32 bits, a full table.
TEST(FilterInPartsTest, AsTheLineLoop) {
  std::mt19937 random(1995);
  const PartSizes small_parts[] = {{0, 509, 4096, 3}, {0, 4093, 400, 3}, {0, 65536, 4096, 4}};
  for (int round = 0; round < 12; ++round) {
    // Two names: sums beyond 32 bits; 3,000: more than the table holds.
    const int names = round == 9 ? 2 : round == 10 ? 3000 : 1 + static_cast<int>(random() % 300);
    const int lines = round == 10 ? 12000 : 3000 + round * 500;
    const std::string log = RandomLog(random, lines, names, round % 3 == 2);
    const std::string plain = BothPasses(log, PartSizes());
    const char* const ends = round == 9 ? "overflow|" : round == 10 ? "exit 1|" : "|";
    EXPECT_NE(plain.find(ends), std::string::npos) << "round " << round;
    for (const PartSizes& parts : small_parts) {
      EXPECT_EQ(BothPasses(log, parts), plain)
          << "round " << round << ", parts of " << parts.part_bytes;
    }
  }
}

}  // namespace
