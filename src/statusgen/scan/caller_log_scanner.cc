#include "statusgen/scan/caller_log_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "console/error_log.h"
#include "console/fatal_stop.h"
#include "platform/dos_path.h"
#include "platform/line_filter.h"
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

// The line loop as the algorithm reads: every line read, shown and
// processed on its own.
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
// lines, do more. A line filter finds the bytes where such a line may be
// (a pair of bytes every run text and marker holds, a date line of another
// month) many bytes at a time, and only those lines are processed as the
// plain loop would. What remains are the date lines of the month: in the
// Import pass they do nothing; in the Export pass each sets LastDate, so
// the last of them is looked up, backwards, only where LastDate is needed.
// The counter is drawn once per buffer: the screen ends the same.

// The byte pairs: "F" and "O" of "FIDO" in both run texts, "(" and ":" of
// the Export marker, "g" and "p" of the Import marker.
LineFilter FilterFor(const RunContext& ctx, const Pass& pass) {
  LineFilter filter;
  filter.pairs[filter.pair_count++] = PairOf(pass.run_text, 10, 13);
  if (!pass.import) filter.pairs[filter.pair_count++] = PairOf(kExportMarker, 4, 16);
  filter.pairs[filter.pair_count++] = PairOf(kImportMarker, 6, 12);
  filter.other_months = true;
  filter.month[0] = ctx.FirstMonth[0];
  filter.month[1] = ctx.FirstMonth[1];
  return filter;
}

// The filter's pairs are those of the known texts.
bool CanScanInBlocks(const RunContext& ctx, const Pass& pass) {
  return ctx.FirstMonth.size() == 2 &&
         ctx.CountMarker.view() == std::string_view(pass.import ? kImportMarker : kExportMarker);
}

// A line of `lines` from `begin` to its line feed at `end`, as ReadLine
// gives it: without the CR before the line feed, at most 200 bytes.
std::string_view LineAt(std::string_view lines, std::size_t begin, std::size_t end) {
  std::string_view line = lines.substr(begin, end - begin);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// LastDate from the last date line among the whole lines of
// lines[from, to), if there is one (Export pass).
void TakeLastDate(RunContext& ctx, std::string_view lines, std::size_t from, std::size_t to) {
  const char* data = lines.data();
  std::size_t end = to;  // one past the line feed of the line looked at
  while (end > from) {
    const void* feed = ::memrchr(data + from, '\n', end - 1 - from);
    std::size_t begin = feed == nullptr ? from : static_cast<const char*>(feed) - data + 1;
    std::string_view line = LineAt(lines, begin, end - 1);
    if (IsDateLine(line)) {
      ctx.LastDate = Date(line);
      return;
    }
    end = begin;
  }
}

// A count line with nothing else in it, which most lines the filter points
// at are, taken as ProcessLine would take it but without its searches. No
// other hit in the line means no run text and no second marker; a date
// line, a line longer than WorkLine, or one whose count word does not stand
// before the marker go to ProcessLine (false).
bool TakePlainCountLine(RunContext& ctx, const Pass& pass, std::string_view line, std::size_t hit) {
  if (line.size() > ctx.WorkLine.capacity() || IsDateLine(line)) return false;
  struct Kind {
    std::string_view marker;
    std::size_t pair_at;  // where FilterFor takes the marker's first byte
    bool second_attempt;  // an Import line in the Export pass: a slot only
  };
  const Kind kinds[] = {{kExportMarker, 4, false}, {kImportMarker, 6, !pass.import}};
  for (const Kind& kind : kinds) {
    if ((pass.import && kind.marker == kExportMarker) || hit < kind.pair_at) continue;
    std::size_t at = hit - kind.pair_at;
    if (line.substr(at, kind.marker.size()) != kind.marker) continue;
    std::size_t word = line.find_first_not_of(' ');
    if (word > at) return false;
    std::string_view rest = line.substr(at + kind.marker.size(), 24);
    std::size_t dot = rest.rfind('.');
    // Without a name the line counts nothing in either attempt.
    if (dot == std::string_view::npos || dot == 0) return true;
    ctx.CountConference = rest.substr(0, dot);
    std::size_t word_end = std::min(line.find(' ', word), at + 1);
    ctx.CountText = line.substr(word, word_end - word);
    AddCount(ctx, pass.import, kind.second_attempt);
    return true;
  }
  return false;
}

// The whole lines of `lines`, a view into the log's buffer, up to the end
// or a line that must end this view: a change of month or the table full.
Outcome ScanLines(RunContext& ctx, const Pass& pass, std::string_view lines) {
  TextReader& log = *ctx.CallerLogFile;
  const HitFinder finder(FilterFor(ctx, pass));
  const char* data = lines.data();
  std::size_t done = 0;   // lines before this are counted and consumed
  std::size_t feeds = 0;  // line feeds from done to hit
  std::size_t hit = finder.Next(lines, done, feeds);
  while (hit < lines.size()) {
    const void* feed = hit == done ? nullptr : ::memrchr(data + done, '\n', hit - done);
    std::size_t begin = feed == nullptr ? done : static_cast<const char*>(feed) - data + 1;
    std::size_t end =
        static_cast<const char*>(std::memchr(data + hit, '\n', lines.size() - hit)) - data;
    // The hit after this one tells whether the line holds another.
    std::size_t feeds_after = 0;
    std::size_t next = finder.Next(lines, hit + 1, feeds_after);
    if (!pass.import) TakeLastDate(ctx, lines, done, begin);
    // Counted and consumed before it is processed: a rollover copies the
    // log from the line after it.
    ctx.LineCounter += static_cast<std::int32_t>(feeds + 1);
    log.Consume(end + 1 - done);
    done = end + 1;
    std::string_view line = LineAt(lines, begin, end);
    if (next < end || !TakePlainCountLine(ctx, pass, line, hit - begin)) {
      ctx.WorkLine = line;
      Outcome outcome = ProcessLine(ctx, pass);
      if (outcome != Outcome::kNextLine) return outcome;
    }
    if (ctx.Conferences.Used >= kMaxConferences) return Outcome::kNextLine;
    if (next < end) {
      feeds = 0;
      next = finder.Next(lines, done, feeds);
    } else {
      feeds = feeds_after - 1;  // less the line feed ending this line
    }
    hit = next;
  }
  ctx.LineCounter += static_cast<std::int32_t>(feeds);
  if (!pass.import) TakeLastDate(ctx, lines, done, lines.size());
  log.Consume(lines.size() - done);
  return Outcome::kNextLine;
}

Outcome LineLoopInBlocks(RunContext& ctx, const Pass& pass) {
  // As in the plain loop, the first line is read whatever the table holds.
  bool first = true;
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
    Outcome outcome = ScanLines(ctx, pass, lines);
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

  return method == ScanMethod::kInBlocks ? LineLoopInBlocks(ctx, pass) : LineLoop(ctx, pass);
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
