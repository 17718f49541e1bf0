/*
 * Turns log dates into month numbers for comparison and adds up the message counts at the start of
 * the caller log. Both functions that read the log open their own reader, so the scan's position
 * in CallerLogFile does not move. Unreadable dates yield no month number, and each comparison
 * settles that case its own way.
 */
#include "statusgen/rollover/closing_month.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/text_helpers.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan/tallies.h"

namespace {

// Months counted from January 1980; nothing for a date of another shape.
std::optional<int> MonthNumber(std::string_view date) {
  if (date.size() < 8) return std::nullopt;
  std::optional<std::int32_t> month = ParseInt32(date.substr(0, 2));
  std::optional<std::int32_t> year = ParseInt32(date.substr(6, 2));
  if (!month || !year || *month < 1 || *month > 12 || *year < 0 || *year > 99) {
    return std::nullopt;
  }
  // Years 80 to 99 stay as they are and 00 to 79 follow them: 12-31-99 gives 239 and 01-01-00
  // gives 240.
  const int full_year = *year >= 80 ? *year : *year + 100;
  return (full_year - 80) * 12 + *month - 1;
}

void AddCount(std::string_view line, const char* marker, std::set<std::string>& names,
              std::int32_t& sum) {
  CountParts parts = ParseCount(line, marker);
  if (parts.conference.empty()) return;
  names.emplace(parts.conference);
  const ShortText<8> count = parts.count;
  sum = CheckedAdd(sum, ParseInt32(count).value_or(0));
}

}  // namespace

ShortText<8> FirstDateOfLog(RunContext& ctx) {
  int error = 0;
  std::unique_ptr<TextReader> log = OpenTextForReading(ctx.sys, ctx.CallerLogPath, error);
  ShortText<200> line;
  // A log that cannot be opened gives the same empty date as one without a date line.
  while (log && !log->AtEnd()) {
    log->ReadLineOrFail(line);
    if (IsDateLine(line)) return line.view().substr(0, 8);
  }
  return {};
}

bool IsLaterMonth(std::string_view date, std::string_view month_date) {
  std::optional<int> a = MonthNumber(date);
  std::optional<int> b = MonthNumber(month_date);
  // An unreadable date on either side counts as later.
  return !a || !b || *a > *b;
}

bool InSameMonth(std::string_view date, std::string_view month_date) {
  std::optional<int> a = MonthNumber(date);
  // Without the test of a, two unreadable dates would compare equal.
  return a && a == MonthNumber(month_date);
}

MonthFigures TallyLogStart(RunContext& ctx, std::int32_t lines) {
  MonthFigures figures;
  std::set<std::string> names;
  std::unique_ptr<TextReader> log = OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  ShortText<200> line;
  for (std::int32_t i = 0; i < lines && !log->AtEnd(); ++i) {
    log->ReadLineOrFail(line);
    if (IsDateLine(line)) {
      if (figures.FirstDate.empty()) figures.FirstDate = line.view().substr(0, 8);
      // The last date in file order, not necessarily the latest.
      figures.LastDate = line.view().substr(0, 8);
    }
    AddCount(line, kExportMarker, names, figures.Exported);
    AddCount(line, kImportMarker, names, figures.Imported);
  }
  // A conference with both exports and imports counts once, since both calls share the set.
  figures.Conferences = static_cast<std::int32_t>(names.size());
  return figures;
}
