#include "cleanup/import_forecast.h"

#include <algorithm>
#include <limits>

#include "cleanup/cleanup_context.h"
#include "cleanup/count_lines.h"

namespace {

auto NamesOf(const ImportForecast& forecast) {
  return [&forecast](int t) { return forecast.Tallies[t].Name.view(); };
}

// The name's tally, made when new; 0 when the names are too many.
int TallyOf(ImportForecast& forecast, std::string_view name) {
  int t = forecast.Index.Find(name, NamesOf(forecast));
  if (t != 0) return t;
  if (forecast.Used == ImportForecast::kMaxNames) {
    forecast.unsure = true;
    return 0;
  }
  t = ++forecast.Used;
  forecast.Tallies[t] = {ShortText<24>(name), 0};
  forecast.Index.Add(forecast.Tallies[t].Name.view(), t, NamesOf(forecast));
  return t;
}

void Tally(ImportForecast& forecast, std::string_view name, std::int32_t count) {
  const int t = TallyOf(forecast, name);
  if (t == 0) return;
  std::int64_t& sum = forecast.Tallies[t].Count;
  sum += count;
  forecast.CountSizes += count < 0 ? -std::int64_t{count} : count;
  // The pass adds one count at a time in 32 bits: a sum outside them on the
  // way ends it there.
  if (sum > std::numeric_limits<std::int32_t>::max() ||
      sum < std::numeric_limits<std::int32_t>::min()) {
    forecast.unsure = true;
  }
}

}  // namespace

void StartImportForecast(ImportForecast& forecast) {
  forecast = {};
  forecast.started = true;
}

void ForecastImportLine(ImportForecast& forecast, std::string_view line, bool may_hold_marker) {
  if (!may_hold_marker || forecast.unsure) return;
  CountLine count = ReadCountLine(line, kImportCountMarker);
  if (!count.Name.empty()) Tally(forecast, count.Name, count.Count);
}

void FinishImportForecast(ImportForecast& forecast, std::string_view line_date,
                          std::string_view prev_date, std::string_view prev_time,
                          std::int32_t lines, bool saw_dated, std::int32_t head_lines,
                          std::string_view first_date) {
  forecast.LineDate = line_date;
  forecast.PrevTime = prev_time;
  forecast.Lines = lines;
  // Scanned by the import pass alone, the first dated line (not today's)
  // sets PrevDate, which the export pass's scan leaves as it was when it
  // meets no dated line; the import pass starts with the export pass's.
  forecast.PrevDate = !saw_dated && head_lines > 1 ? first_date : prev_date;
}

void AddImportForecast(ImportForecast& forecast, const ImportForecast& part) {
  if (forecast.unsure) return;
  if (part.unsure) {
    forecast.unsure = true;
    return;
  }
  // Every sum on the way stays within the largest sum so far and the sizes
  // of all counts added; beyond 32 bits that might not hold.
  std::int64_t largest = 0;
  for (int t = 1; t <= forecast.Used; ++t) {
    const std::int64_t count = forecast.Tallies[t].Count;
    largest = std::max(largest, count < 0 ? -count : count);
  }
  if (largest + part.CountSizes > std::numeric_limits<std::int32_t>::max()) {
    forecast.unsure = true;
    return;
  }
  for (int t = 1; t <= part.Used; ++t) {
    const ImportForecast::Tally& tally = part.Tallies[t];
    const int into = TallyOf(forecast, tally.Name);
    if (into == 0) return;
    forecast.Tallies[into].Count += tally.Count;
  }
  forecast.CountSizes += part.CountSizes;
}
