#include "statusgen/scan/caller_log_scanner.h"

#include <charconv>
#include <cstdint>

#include "console/error_log.h"
#include "console/fatal_stop.h"
#include "platform/dos_path.h"
#include "platform/text_helpers.h"
#include "statusgen/rollover/archiving.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/tallies.h"

const char* const kExportMarker = " Msg(s)from area: ";
const char* const kImportMarker = " messages imported to area ";
const char* const kExportRunText = "Beginning FIDO Message Export";
const char* const kImportRunText = "Beginning FIDO mail import";

namespace {

// Archiving needs room for the new log beside the old one and the archive.
constexpr std::uint64_t kRollOverSpace = 1'000'000;
constexpr int kCounterColumn = 28;

enum class Outcome { kNextLine, kStartAgain, kDone };

struct Pass {
  bool import;
  std::string_view run_text;
};

// Runs once per line, so it formats into a local buffer instead of a string.
void CountLineOnScreen(RunContext& ctx) {
  ++ctx.LineCounter;
  char digits[12];
  auto result = std::to_chars(digits, digits + sizeof digits, ctx.LineCounter);
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  Con(ctx).Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

std::string_view Month(std::string_view line) { return Columns(line, 1, 2); }
std::string_view Date(std::string_view line) { return Columns(line, 1, 8); }

// True when the pass must start again on the new, shortened log.
bool ChangeOfMonth(RunContext& ctx) {
  ctx.FirstDate = Date(ctx.WorkLine);
  ctx.LastDate = ctx.FirstDate;
  ctx.FirstMonth = Month(ctx.WorkLine);
  std::uint64_t free = DriveFreeSpace(*ctx.sys.fs, *ctx.sys.env, ctx.CallerLogDrive).value_or(0);
  if (free >= kRollOverSpace) return RollOver(ctx);
  ctx.ErrorMessage = "Drive space of " + Decimal(ctx.CallerLogDrive) + " = " +
                     GroupThousands(Decimal(static_cast<std::int64_t>(free))) +
                     ", log not archived";
  AppendErrorRecord(ctx);
  return false;
}

void AddCount(RunContext& ctx, bool import, bool import_line_in_export_pass) {
  int slot = FindOrAddConference(ctx.Conferences, ctx.CountConference);
  // The Export pass only reserves the slot, so both bulletins list the conference.
  if (import_line_in_export_pass) return;
  std::int32_t value = ParseInt32(ctx.CountText).value_or(0);
  ConferenceTable& table = ctx.Conferences;
  table.PeriodCounts[slot] = CheckedAdd(table.PeriodCounts[slot], value);
  if (ctx.LastDate == ctx.TodayDate) {
    table.TodayCounts[slot] = CheckedAdd(table.TodayCounts[slot], value);
    if (import) ctx.LastImportDate = ctx.LastDate;
  }
}

void CountLine(RunContext& ctx, bool import) {
  ParseCountLine(ctx);
  if (!ctx.CountConference.empty()) {
    AddCount(ctx, import, false);
    return;
  }
  if (import) return;
  ctx.CountMarker = std::string_view(kImportMarker);
  ParseCountLine(ctx);
  ctx.CountMarker = std::string_view(kExportMarker);
  if (!ctx.CountConference.empty()) AddCount(ctx, import, true);
}

Outcome ProcessLine(RunContext& ctx, const Pass& pass) {
  std::string_view line = ctx.WorkLine.view();
  bool run = line.find(pass.run_text) != std::string_view::npos;
  if (IsDateLine(line)) {
    // A new month is handled like a run line.
    if (Month(line) != ctx.FirstMonth.view()) run = true;
    if (!pass.import) ctx.LastDate = Date(line);
  }
  if (run) {
    ctx.LastDate = Date(line);
    if (Month(line) != ctx.FirstMonth.view()) {
      // Not restarted: the line is not counted, as when space was short.
      return ChangeOfMonth(ctx) ? Outcome::kStartAgain : Outcome::kNextLine;
    }
    if (Date(line) == ctx.TodayDate.view()) TakeRunTime(ctx);
  }
  CountLine(ctx, pass.import);
  return Outcome::kNextLine;
}

// The markers begin with a blank, which most lines are full of; looking for
// the rest of the marker first passes over the blanks quickly.
std::size_t FindMarker(std::string_view line, std::string_view marker, std::size_t from) {
  std::string_view tail = marker.substr(1);
  for (std::size_t at = from + 1; at <= line.size(); ++at) {
    at = line.find(tail, at);
    if (at == std::string_view::npos) return at;
    if (line[at - 1] == marker[0]) return at - 1;
  }
  return std::string_view::npos;
}

Outcome ScanFromTop(RunContext& ctx) {
  SetColour(ctx.Out, 14);
  ctx.LineCounter = 0;
  Pass pass;
  pass.import = ctx.CurrentPass == "Import";
  pass.run_text = pass.import ? kImportRunText : kExportRunText;
  TextReader* log = ctx.CallerLogFile.get();

  do {
    CountLineOnScreen(ctx);
    log->ReadLineOrFail(ctx.WorkLine);
    if (ctx.FirstDate.empty() && IsDateLine(ctx.WorkLine)) ctx.FirstDate = Date(ctx.WorkLine);
  } while (ctx.FirstDate.empty() && !log->AtEnd());
  if (log->AtEnd()) {
    ctx.ErrorMessage = "Error in " + ctx.CallerLogPath + ", starting date not found";
    FatalStop(ctx);
  }
  // In the Import pass this is the log's first line, which after a rollover
  // is the line of "*": the period then starts at FirstDate.
  ctx.LastDate = IsDateLine(ctx.WorkLine) ? Date(ctx.WorkLine) : ctx.FirstDate.view();
  ctx.FirstMonth = Month(ctx.FirstDate);

  do {
    CountLineOnScreen(ctx);
    int error = ctx.CallerLogFile->ReadLine(ctx.WorkLine);
    // A failed read is passed over: its number matches no line shape.
    if (error != 0) ctx.WorkLine = Decimal(error);
    if (ProcessLine(ctx, pass) == Outcome::kStartAgain) return Outcome::kStartAgain;
  } while (!ctx.CallerLogFile->AtEnd() && ctx.Conferences.Used < kMaxConferences);
  return Outcome::kDone;
}

}  // namespace

bool IsDateLine(std::string_view line) {
  return line.size() >= 6 && line[2] == '-' && line[5] == '-';
}

void TakeRunTime(RunContext& ctx) {
  ctx.LastRunTime = Columns(ctx.WorkLine, 11, 5);
  if (ctx.LastRunTime.size() != 5) return;
  int hour = ParseInt32(Columns(ctx.LastRunTime, 1, 2)).value_or(0);
  ctx.LastRunTime.Append(hour <= 11 ? "a" : "p");
  if (hour > 12) {
    std::string hours = Decimal(hour - 12);
    if (hours.size() == 1) hours = "0" + hours;
    ctx.LastRunTime = hours + std::string(Columns(ctx.LastRunTime, 3, 12));
  }
}

void ParseCountLine(RunContext& ctx) {
  ctx.CountConference.Clear();
  ctx.CountText.Clear();
  std::string_view line = ctx.WorkLine.view();
  std::string_view marker = ctx.CountMarker.view();
  if (line.empty() || marker.empty()) return;
  std::size_t from = 0;
  for (;;) {
    std::size_t p = FindMarker(line, marker, from);
    if (p == std::string_view::npos) return;
    std::string_view rest = line.substr(p + marker.size(), 24);
    std::size_t dot = rest.rfind('.');
    // The name must be followed by a "." and be at least one character long.
    if (dot != std::string_view::npos && dot >= 1) {
      ctx.CountConference = rest.substr(0, dot);
    } else {
      ctx.CountConference.Clear();
    }
    // The count word stands in front of the marker.
    std::size_t start = line.find_first_not_of(' ');
    if (start <= p) {
      std::size_t end = line.find(' ', start);
      if (end > p + 1) end = p + 1;
      ctx.CountText = line.substr(start, end - start);
      return;
    }
    from = p + 1;
  }
}

void ScanCallerLog(RunContext& ctx) {
  while (ScanFromTop(ctx) == Outcome::kStartAgain) {
    // The new log holds the new month only: the tallies start afresh.
    if (ctx.CurrentPass != "Import") ClearConferenceTable(ctx.Conferences);
    ZeroConferenceCounts(ctx.Conferences);
    ctx.FirstDate.Clear();
    ctx.LastDate.Clear();
    ctx.FirstMonth.Clear();
  }
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  Con(ctx).Write("Whew! ");
  ctx.CallerLogFile.reset();
  Con(ctx).Pause(500);
}
