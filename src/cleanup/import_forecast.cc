#include "cleanup/import_forecast.h"

#include <limits>

#include "cleanup/cleanup_context.h"
#include "cleanup/count_lines.h"
#include "cleanup/line_shapes.h"

namespace {

auto NamesOf(const ImportForecast& forecast) {
  return [&forecast](int t) { return forecast.Tallies[t].Name.view(); };
}

void Tally(ImportForecast& forecast, std::string_view name, std::int32_t count) {
  int t = forecast.Index.Find(name, NamesOf(forecast));
  if (t == 0) {
    if (forecast.Used == ImportForecast::kMaxNames) {
      forecast.unsure = true;
      return;
    }
    t = ++forecast.Used;
    forecast.Tallies[t] = {ShortText<24>(name), 0};
    forecast.Index.Add(forecast.Tallies[t].Name.view(), t, NamesOf(forecast));
  }
  std::int64_t& sum = forecast.Tallies[t].Count;
  sum += count;
  // The pass adds one count at a time in 32 bits: a sum outside them on the
  // way ends it there.
  if (sum > std::numeric_limits<std::int32_t>::max() ||
      sum < std::numeric_limits<std::int32_t>::min()) {
    forecast.unsure = true;
  }
}

}  // namespace

void StartImportForecast(ImportForecast& forecast, std::string_view first_line) {
  forecast = {};
  forecast.started = true;
  forecast.WorkLine = first_line;
  forecast.LineDate = DateOf(first_line);
  forecast.PrevTime = TimeFieldOf(first_line);
  forecast.Lines = 1;
}

void ForecastImportLine(ImportForecast& forecast, std::string_view line, bool may_hold_marker,
                        std::string_view today) {
  ++forecast.Lines;
  if (IsDatedLine(line)) {
    const std::string_view date = DateOf(line);
    forecast.PrevDateSet = true;
    if (!SameShortText(date, today)) {
      forecast.PrevDate = date;
      forecast.PrevTime = TimeFieldOf(line);
    } else {
      forecast.PrevDate = forecast.LineDate;
    }
    forecast.LineDate = date;
  }
  if (!may_hold_marker || forecast.unsure) return;
  CountLine count = ReadCountLine(line, kImportCountMarker);
  if (!count.Name.empty()) Tally(forecast, count.Name, count.Count);
}
