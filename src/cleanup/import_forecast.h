// The import pass worked out during the export pass. Both passes read the
// same lines of the log from its first line up to the same stop (today's
// first line or the end), so the first pass can also do what the second
// would do with them; the second pass then replays the result instead of
// reading the log again. Where a replay could end otherwise than reading
// (a table too full for the new names, a count leaving 32 bits), the second
// pass reads the log as usual.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/name_index.h"
#include "platform/short_text.h"

struct ImportForecast {
  bool started = false;
  // Something the replay cannot reproduce: read the log instead.
  bool unsure = false;

  // The import pass's values at its end. Its dates follow the export
  // pass's: both see the same dated lines up to the same stop, except that
  // the import pass scans the first dated line too, when lines come before
  // it (FinishImportForecast).
  ShortText<8> LineDate;
  ShortText<8> PrevDate;
  ShortText<7> PrevTime;
  ShortText<200> WorkLine;  // the last line read: kept by the caller
  std::int32_t Lines = 0;   // lines read, the first included
  bool StoppedAtToday = false;

  // The import count lines' conferences in the order they first appear,
  // with their sums.
  static constexpr int kMaxNames = 1500;
  struct Tally {
    ShortText<24> Name;
    std::int64_t Count = 0;
  };
  std::array<Tally, kMaxNames + 1> Tallies;  // 1 to Used
  int Used = 0;
  NameIndex Index;
  // The sum of the counts' sizes (every count made positive).
  std::int64_t CountSizes = 0;
};

// Before the export pass reads the log.
void StartImportForecast(ImportForecast& forecast);

// One more line after the first, as the import pass's scan reads it (line
// end taken off, cut to 200). `may_hold_marker` false: the line holds no
// count marker.
void ForecastImportLine(ImportForecast& forecast, std::string_view line, bool may_hold_marker);

// The end of the export pass: its dates and line count as the import pass
// would end with them. `saw_dated` tells whether the export pass's scan met
// a dated line; `head_lines` is the number of lines up to the first dated
// one; `first_date` its date.
void FinishImportForecast(ImportForecast& forecast, std::string_view line_date,
                          std::string_view prev_date, std::string_view prev_time,
                          std::int32_t lines, bool saw_dated, std::int32_t head_lines,
                          std::string_view first_date);

// Adds what a forecast of a later part of the log holds, as if its lines
// had been forecast one by one after those before; a result that lines one
// by one might not have given makes the forecast unsure (the import pass
// then reads the log).
void AddImportForecast(ImportForecast& forecast, const ImportForecast& part);

// Whether a replay gives what reading would, with `used` slots in use and
// `known` telling which names already have one.
template <class Known>
bool ForecastReplays(const ImportForecast& forecast, int used, int max_slots, const Known& known) {
  if (!forecast.started || forecast.unsure) return false;
  int new_names = 0;
  for (int t = 1; t <= forecast.Used; ++t) {
    if (!known(forecast.Tallies[t].Name.view())) ++new_names;
  }
  return used + new_names <= max_slots;
}
