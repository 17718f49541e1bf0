#include "statusgen/scan/caller_log_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/dos_path.h"
#include "platform/line_filter.h"
#include "platform/log_reading.h"
#include "platform/text_helpers.h"
#include "statusgen/error_log.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/rollover/archiving.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/scan_parts.h"
#include "statusgen/scan/scan_tally.h"
#include "statusgen/scan/tallies.h"

const char* const kExportMarker = " Msg(s)from area: ";
const char* const kImportMarker = " messages imported to area ";
const char* const kExportRunText = "Beginning FIDO Message Export";
const char* const kImportRunText = "Beginning FIDO mail import";

namespace {

// Archiving needs room for the new log beside the old one and the archive.
constexpr std::uint64_t kRollOverSpace = 1'000'000;
constexpr int kCounterColumn = 28;

// kMonthChanged: a change of month that did not start the pass again; the
// log may have been opened anew and FirstMonth is another.
enum class Outcome { kNextLine, kMonthChanged, kStartAgain, kDone };

struct Pass {
  bool import;
  std::string_view run_text;
};

// Formats into a local buffer, as it may run once per line.
void ShowLineCounter(RunContext& ctx) {
  char digits[12];
  auto result = std::to_chars(digits, digits + sizeof digits, ctx.LineCounter);
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  Con(ctx).Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void CountLineOnScreen(RunContext& ctx) {
  ++ctx.LineCounter;
  ShowLineCounter(ctx);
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
      // The rollover draws on the status row: it must show the count so far.
      ShowLineCounter(ctx);
      // Not restarted: the line is not counted, as when space was short.
      return ChangeOfMonth(ctx) ? Outcome::kStartAgain : Outcome::kMonthChanged;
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

// One line read and processed, the counter on screen brought up to it.
Outcome OneLine(RunContext& ctx, const Pass& pass) {
  CountLineOnScreen(ctx);
  int error = ctx.CallerLogFile->ReadLine(ctx.WorkLine);
  // A failed read is passed over: its number matches no line shape.
  if (error != 0) ctx.WorkLine = Decimal(error);
  return ProcessLine(ctx, pass);
}

bool LoopEnds(RunContext& ctx) {
  return ctx.CallerLogFile->AtEnd() || ctx.Conferences.Used >= kMaxConferences;
}

// The plain line loop: every line read, shown and processed on its own.
Outcome LineLoop(RunContext& ctx, const Pass& pass) {
  do {
    if (OneLine(ctx, pass) == Outcome::kStartAgain) return Outcome::kStartAgain;
  } while (!LoopEnds(ctx));
  return Outcome::kDone;
}

// --- The same loop over whole buffers of lines. ---
//
// Nearly every line of a log does nothing in a pass but add to the line
// counter: only lines holding the run text or a count marker, and date
// lines, do more. A stretch of lines is tallied apart (scan_tally.h) and
// the tally added to the record, which ends exactly as the plain loop over
// those lines would leave it; the lines a tally cannot take (a change of
// month, a table that may fill up, a sum that may leave the 32-bit range)
// go the plain way. On a large log on disk the stretches are parts read by
// threads of their own (scan_parts.h), else whole buffers of the reader.
// The counter is drawn once per stretch: the screen ends the same.

PassLooks LooksOf(const RunContext& ctx, const Pass& pass) {
  return PassLooks{pass.import, pass.run_text, ctx.FirstMonth.view(), ctx.TodayDate.view()};
}

// The filter's pairs are those of the known texts.
bool CanScanInBlocks(const RunContext& ctx, const Pass& pass) {
  return ctx.FirstMonth.size() == 2 &&
         ctx.CountMarker.view() == std::string_view(pass.import ? kImportMarker : kExportMarker);
}

// The whole lines of `lines`, a view into the log's buffer.
Outcome ScanBuffer(RunContext& ctx, const Pass& pass, std::string_view lines) {
  const PassLooks looks = LooksOf(ctx, pass);
  const HitFinder finder(FilterForPass(looks));
  StretchTally tally;
  bool whole = TallyLines(looks, finder, lines, 0, tally);
  if (AddTally(ctx, tally)) {
    ctx.CallerLogFile->Consume(tally.end);
    if (whole) return Outcome::kNextLine;
    // A change of month: also what it starts needs the log just after it.
    return OneLine(ctx, pass);
  }
  // Rare (a full table, a huge sum): every line of the buffer the plain way.
  std::size_t count = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
  for (std::size_t i = 0; i < count; ++i) {
    Outcome outcome = OneLine(ctx, pass);
    if (outcome == Outcome::kStartAgain || ctx.Conferences.Used >= kMaxConferences) {
      return outcome;
    }
  }
  return Outcome::kNextLine;
}

PartSizes PartSizesFor(ScanMethod method) {
  // Parts of a few MiB keep the threads busy and the counter moving; reads
  // of 64 KiB are the fastest here.
  if (method == ScanMethod::kInBlocks) return PartSizes{8 << 20, 2 << 20, 1 << 16, 0};
  // Parts and reads so small that a short log has many, with every kind
  // of line across their bounds.
  return PartSizes{1, 700, 256, 3};
}

Outcome LineLoopInBlocks(RunContext& ctx, const Pass& pass, ScanMethod method) {
  // As in the plain loop, the first line is read whatever the table holds.
  bool first = true;
  if (ctx.Conferences.Used < kMaxConferences && CanScanInBlocks(ctx, pass) &&
      ScanInParts(ctx, LooksOf(ctx, pass), PartSizesFor(method), ShowLineCounter)) {
    first = false;
  }
  while (first || !LoopEnds(ctx)) {
    first = false;
    // Taken anew each time: after a change of month the log may be
    // another, and FirstMonth too.
    std::string_view lines;
    if (ctx.Conferences.Used < kMaxConferences && CanScanInBlocks(ctx, pass)) {
      lines = ctx.CallerLogFile->BufferedLines();
    }
    if (lines.empty()) {
      // The last line without a line end, a line longer than the buffer, a
      // failed read, a full table: the plain way.
      if (OneLine(ctx, pass) == Outcome::kStartAgain) return Outcome::kStartAgain;
      continue;
    }
    Outcome outcome = ScanBuffer(ctx, pass, lines);
    ShowLineCounter(ctx);
    if (outcome == Outcome::kStartAgain) return outcome;
  }
  return Outcome::kDone;
}

Outcome ScanFromTop(RunContext& ctx, ScanMethod method) {
  SetColour(ctx.Out, 14);
  ctx.LineCounter = 0;
  Pass pass;
  pass.import = ctx.CurrentPass == "Import";
  pass.run_text = pass.import ? kImportRunText : kExportRunText;
  // A log on disk is read through a reader that can also read it at any
  // place, for the parts. Opened anew by the same path a moment later, it
  // is the log the plain order would have read, had it changed a moment
  // sooner; when it cannot be opened so, the reader given stays.
  if (method == ScanMethod::kInBlocks && ctx.CallerLogFile->random_access() == nullptr) {
    std::unique_ptr<TextReader> reader = OpenLogForRandomAccess(ctx.sys, ctx.CallerLogPath);
    if (reader) ctx.CallerLogFile = std::move(reader);
  }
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

  return method == ScanMethod::kLineByLine ? LineLoop(ctx, pass)
                                           : LineLoopInBlocks(ctx, pass, method);
}

}  // namespace

bool IsDateLine(std::string_view line) {
  return line.size() >= 6 && line[2] == '-' && line[5] == '-';
}

ShortText<12> RunTimeOf(std::string_view line) {
  ShortText<12> time = Columns(line, 11, 5);
  if (time.size() != 5) return time;
  int hour = ParseInt32(Columns(time, 1, 2)).value_or(0);
  time.Append(hour <= 11 ? "a" : "p");
  if (hour > 12) {
    std::string hours = Decimal(hour - 12);
    if (hours.size() == 1) hours = "0" + hours;
    time = hours + std::string(Columns(time, 3, 12));
  }
  return time;
}

void TakeRunTime(RunContext& ctx) { ctx.LastRunTime = RunTimeOf(ctx.WorkLine); }

CountParts ParseCount(std::string_view line, std::string_view marker) {
  CountParts parts;
  if (line.empty() || marker.empty()) return parts;
  std::size_t from = 0;
  for (;;) {
    std::size_t p = FindMarker(line, marker, from);
    if (p == std::string_view::npos) return parts;
    std::string_view rest = line.substr(p + marker.size(), 24);
    std::size_t dot = rest.rfind('.');
    // The name must be followed by a "." and be at least one character long.
    parts.conference = dot != std::string_view::npos && dot >= 1 ? rest.substr(0, dot) : "";
    // The count word stands in front of the marker.
    std::size_t start = line.find_first_not_of(' ');
    if (start <= p) {
      std::size_t end = line.find(' ', start);
      if (end > p + 1) end = p + 1;
      parts.count = line.substr(start, end - start);
      return parts;
    }
    from = p + 1;
  }
}

void ParseCountLine(RunContext& ctx) {
  CountParts parts = ParseCount(ctx.WorkLine, ctx.CountMarker);
  ctx.CountConference = parts.conference;
  ctx.CountText = parts.count;
}

void ScanCallerLog(RunContext& ctx) { ScanCallerLog(ctx, ScanMethod::kInBlocks); }

void ScanCallerLog(RunContext& ctx, ScanMethod method) {
  while (ScanFromTop(ctx, method) == Outcome::kStartAgain) {
    // The new log holds the new month only: the tallies start afresh.
    if (ctx.CurrentPass != "Import") ClearConferenceTable(ctx.Conferences);
    ZeroConferenceCounts(ctx.Conferences);
    ctx.FirstDate.Clear();
    ctx.LastDate.Clear();
    ctx.FirstMonth.Clear();
  }
  // The final count reaches the terminal before "Whew! " covers it.
  ShowLineCounter(ctx);
  Con(ctx).Flush();
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  Con(ctx).Write("Whew! ");
  ctx.CallerLogFile.reset();
  Con(ctx).Pause(500);
}
