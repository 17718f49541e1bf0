// The caller log scanner, both passes as the program flow runs them, on a
// memory disk. Two kinds of input, by the first byte:
// - even: a log of simple shape built from the input (dated lines of one
//   month, run lines, count lines, noise); the tallies, the slot order, the
//   run time and the line count must equal a straightforward recount;
// - odd: the input is the log itself, with the archiver succeeding,
//   failing or killed, or the disk filling up; the log must only ever be
//   replaced whole by a copy that keeps every line of the new month, the
//   monthly totals must keep their earlier entries, and an archiver that
//   fails must leave the scan exactly as a shortage of disk space does.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "board_file_system.h"
#include "fuzz_support.h"
#include "os/failures.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/pass_tally.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "support/caller_log_test_board.h"

namespace {

constexpr const char* kLogHost = support::CallerLogTestBoard::kLogHost;
constexpr const char* kTempHost = "/c/PCB/MAIL.$$$";
const std::string kToday = "03-12-96";  // the fake clock's day

// The test board on a disk that watches the caller log and the totals.
struct Board {
  BoardFileSystem fs;
  support::CallerLogTestBoard test_board{&fs};
  support::FakeSystem& fake = test_board.fake;
  std::unique_ptr<statusgen::RunContext>& ctx = test_board.ctx;

  explicit Board(const std::string& log) {
    fs.AddFile(kLogHost, log);
    fs.log_path = kLogHost;
  }
  void Scan(const char* pass) { test_board.Scan(pass); }
};

// How a run of both passes ended.
struct Ending {
  std::string kind = "complete";
  int code = 0;
  bool operator==(const Ending&) const = default;
};

Ending ScanBoth(Board& board) {
  Ending ending;
  try {
    board.Scan("Export");
    callerlog::ZeroTallyCounts(board.ctx->Conferences);
    board.Scan("Import");
  } catch (const os::ProgramExit& stop) {
    ending = {"stop", stop.status};
  } catch (const os::IoFailure& failure) {
    ending = {"file failure", failure.code};
  } catch (const os::ArithmeticOverflow&) {
    ending = {"overflow", 0};
  }
  return ending;
}

// ---- Logs of simple shape and their recount.

struct Tally {
  std::int64_t period = 0;
  std::int64_t today = 0;
};

struct Recount {
  std::vector<std::string> slots;  // in order of first appearance
  std::map<std::string, Tally> exported, imported;
  std::string export_run_time, import_run_time, last_import_date;
};

const char* const kNames[] = {"ALPHA", "BETA", "Gamma", "RIME.CHAT", "A", "SYSOP.CHAT", "sysop"};

std::string TwoDigits(unsigned n) {
  char text[4];
  std::snprintf(text, sizeof text, "%02u", n % 100);
  return text;
}

std::string RunTime(unsigned hour, unsigned minute) {
  unsigned shown = hour > 12 ? hour - 12 : hour;
  return TwoDigits(shown) + ":" + TwoDigits(minute) + (hour <= 11 ? "a" : "p");
}

void AddSlot(Recount& recount, const std::string& name) {
  for (const std::string& slot : recount.slots) {
    if (slot == name) return;
  }
  recount.slots.push_back(name);
}

// Builds the log line by line and recounts it as the scanner's rules say,
// in the plain terms of this shape: the Export pass dates its counts by the
// latest dated line, the Import pass by the latest import run line.
std::string SimpleLog(Choices& in, Recount& recount) {
  std::vector<std::string> lines;
  std::string export_date, import_date;
  const unsigned count = 2 + in.Below(600);
  for (unsigned i = 0; i < count; ++i) {
    unsigned kind = i == 0 ? in.Below(3) : in.Below(9);
    if (kind <= 2) {
      // A dated line of March 96: an export run, an import run or another entry.
      unsigned day = 1 + in.Below(14);
      if (in.Flag()) day = 12;
      unsigned hour = in.Below(24);
      unsigned minute = in.Below(60);
      std::string date = "03-" + TwoDigits(day) + "-96";
      static const char* const kTexts[] = {"Beginning FIDO Message Export",
                                           "Beginning FIDO mail import", "NODE 1 ONLINE"};
      lines.push_back(date + " (" + TwoDigits(hour) + ":" + TwoDigits(minute) + ") " +
                      kTexts[kind]);
      if (i == 0) import_date = date;
      export_date = date;
      // The first line is only read as the period's start, never as a run.
      if (kind == 0 && i > 0 && date == kToday) recount.export_run_time = RunTime(hour, minute);
      if (kind == 1 && i > 0) {
        import_date = date;
        if (date == kToday) recount.import_run_time = RunTime(hour, minute);
      }
    } else if (kind <= 6) {
      // A count line: export or import, a number or a word that is none.
      bool import = kind >= 5;
      std::string name = kNames[in.Below(sizeof kNames / sizeof kNames[0])];
      bool number = in.Below(8) != 0;
      unsigned value = in.Below(100000);
      std::string word = number ? std::to_string(value) : "x" + std::to_string(value);
      std::string indent(in.Below(9), ' ');
      lines.push_back(indent + word +
                      (import ? callerlog::kImportMarker : callerlog::kExportMarker) + name + ".");
      AddSlot(recount, name);
      if (!number) value = 0;
      if (import) {
        recount.imported[name].period += value;
        if (import_date == kToday) {
          recount.imported[name].today += value;
          recount.last_import_date = kToday;
        }
      } else {
        recount.exported[name].period += value;
        if (export_date == kToday) recount.exported[name].today += value;
      }
    } else {
      static const std::string kNoise[] = {"      Dialing 1:234/5", "", "   CONNECT 14400",
                                           std::string(62, '*')};
      lines.push_back(kNoise[in.Below(4)]);
    }
  }
  return CrLfText(lines);
}

void CheckTable(const statusgen::RunContext& ctx, const Recount& recount,
                const std::map<std::string, Tally>& tallies, const char* pass) {
  const statusgen::PassTally& table = ctx.Conferences;
  Expect(table.Used == static_cast<int>(recount.slots.size()),
         std::string(pass) + ": " + std::to_string(table.Used) + " slots, recount " +
             std::to_string(recount.slots.size()));
  for (int slot = 1; slot <= table.Used; ++slot) {
    const std::string& name = recount.slots[slot - 1];
    Expect(table.Names[slot].view() == name, std::string(pass) + ": slot " + std::to_string(slot) +
                                                 " holds " + std::string(table.Names[slot].view()));
    Tally want;
    if (auto it = tallies.find(name); it != tallies.end()) want = it->second;
    Expect(table.Counts[slot][statusgen::kPeriodCount] == want.period &&
               table.Counts[slot][statusgen::kTodayCount] == want.today,
           std::string(pass) + ": counts of " + name + " are " +
               std::to_string(table.Counts[slot][statusgen::kPeriodCount]) + "/" +
               std::to_string(table.Counts[slot][statusgen::kTodayCount]) + ", recount " +
               std::to_string(want.period) + "/" + std::to_string(want.today));
  }
}

void RunSimpleLog(Choices& in) {
  Recount recount;
  const std::string log = SimpleLog(in, recount);
  const std::int32_t lines = static_cast<std::int32_t>(ReadLines(log).size());
  Board board(log);
  statusgen::RunContext& ctx = *board.ctx;

  board.Scan("Export");
  CheckTable(ctx, recount, recount.exported, "Export");
  Expect(ctx.LineCounter == lines, "Export: line counter " + std::to_string(ctx.LineCounter));
  Expect(ctx.LastRunTime.view() == recount.export_run_time,
         "Export: run time " + std::string(ctx.LastRunTime.view()));

  callerlog::ZeroTallyCounts(ctx.Conferences);
  board.Scan("Import");
  CheckTable(ctx, recount, recount.imported, "Import");
  Expect(ctx.LineCounter == lines, "Import: line counter " + std::to_string(ctx.LineCounter));
  const std::string& run_time =
      recount.import_run_time.empty() ? recount.export_run_time : recount.import_run_time;
  Expect(ctx.LastRunTime.view() == run_time,
         "Import: run time " + std::string(ctx.LastRunTime.view()) + ", recount " + run_time);
  Expect(ctx.LastImportDate.view() == recount.last_import_date, "last import date");
  Expect(*board.fs.Content(kLogHost) == log, "the log changed");
}

// ---- Raw logs with archiver and disk faults.

enum class ArchiveOutcome { kWorks, kFails, kNoRoom };

void UseArchiver(Board& board, ArchiveOutcome outcome) {
  board.fake.archiver.fail_with = outcome == ArchiveOutcome::kWorks   ? 0
                                  : outcome == ArchiveOutcome::kFails ? EIO
                                                                      : ENOSPC;
}

void AddBulletins(Board& board) {
  const std::string bulletin = CrLfText(std::vector<std::string>{
      "top", "      Total Messages 03-01-96 through 03-31-96 in 2 conferences: 1,241", "tag"});
  board.fs.AddFile("/c/PCB/GEN/BLT1", bulletin);
  board.fs.AddFile("/c/PCB/GEN/BLT2", bulletin);
  // The history of earlier months, which a rollover must keep.
  board.fs.AddFile("/board/RIME.TOT", "header\r\nExport: January\r\nImport: January\r\n\r\n");
}

// The scan state both passes leave, for comparing two runs.
std::string ScanState(const statusgen::RunContext& ctx) {
  std::string state = std::string(ctx.FirstDate.view()) + "|" + std::string(ctx.LastDate.view()) +
                      "|" + std::string(ctx.FirstMonth.view()) + "|" +
                      std::string(ctx.LastRunTime.view()) + "|" +
                      std::string(ctx.LastImportDate.view()) + "|" +
                      std::to_string(ctx.LineCounter) + "|" + std::to_string(ctx.Conferences.Used);
  for (int slot = 1; slot <= ctx.Conferences.Used; ++slot) {
    state += "|" + std::string(ctx.Conferences.Names[slot].view()) + "=" +
             std::to_string(ctx.Conferences.Counts[slot][statusgen::kPeriodCount]) + "/" +
             std::to_string(ctx.Conferences.Counts[slot][statusgen::kTodayCount]);
  }
  return state;
}

void RunRawLog(Choices& in) {
  const unsigned fault = in.Below(4);
  const bool bulletins = in.Flag();
  const std::uint64_t budget = 64 + 16 * static_cast<std::uint64_t>(in.Below(4096));
  const std::string log = in.Rest();

  Board board(log);
  if (bulletins) AddBulletins(board);
  UseArchiver(board, fault == 1   ? ArchiveOutcome::kFails
                     : fault == 2 ? ArchiveOutcome::kNoRoom
                                  : ArchiveOutcome::kWorks);
  if (fault == 3) board.fs.write_budget = budget;
  Ending ending = ScanBoth(board);
  const std::string* after = board.fs.Content(kLogHost);
  Expect(after != nullptr, "the caller log is gone");

  if (fault == 1 || fault == 2) {
    // Without an archived copy the log stays as it was, and the scan goes on
    // as when the disk is too full to archive.
    Expect(*after == log, "the log changed although the archiver failed");
    Expect(board.fs.Content(kTempHost) == nullptr || ending.kind != "complete",
           "MAIL.$$$ left behind");
    Board short_of_space(log);
    if (bulletins) AddBulletins(short_of_space);
    short_of_space.fs.free_space = 999'999;
    Ending other = ScanBoth(short_of_space);
    Expect(ending == other,
           "a failed archiver ends as " + ending.kind + ", short space as " + other.kind);
    if (ending.kind == "complete") {
      Expect(ScanState(*board.ctx) == ScanState(*short_of_space.ctx),
             "a failed archiver scans differently from short space:\n" + ScanState(*board.ctx) +
                 "\n" + ScanState(*short_of_space.ctx));
    }
    Expect(short_of_space.fake.archiver.additions == 0, "archived with too little space");
    return;
  }
  if (board.fs.replacements == 0) Expect(*after == log, "the log changed without a replacement");
  if (ending.kind == "complete") {
    Expect(board.fs.Content(kTempHost) == nullptr, "MAIL.$$$ left behind after a complete run");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return ByFirstByte(data, size, RunSimpleLog, RunRawLog);
}
