// What the line loop of a pass adds up over a stretch of whole lines, taken
// apart from the record: each stretch starts from what the loop knows
// before it (the pass, FirstMonth, today) and is later added to the record
// in the order of the stretches, as the loop would have added its lines.
// Lines that may change more than counts, dates and the run time (a change
// of month) end a stretch: the plain loop takes them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/line_filter.h"
#include "platform/name_index.h"
#include "platform/short_text.h"

struct RunContext;

struct PassLooks {
  bool import = false;
  std::string_view run_text;
  std::string_view first_month;  // FirstMonth, two characters
  std::string_view today;        // TodayDate
};

// The line filter of a pass: bytes that every run line and count line the
// pass looks at holds, and dates of another month.
LineFilter FilterForPass(const PassLooks& looks);

struct TallyName {
  ShortText<24> name;
  std::int64_t period = 0;
  std::int64_t today = 0;      // counts dated today within the stretch
  std::int64_t head = 0;       // counts before the stretch's first date
  std::int64_t magnitude = 0;  // the sum of the counts' sizes: no sum on the way is larger
};

struct StretchTally {
  std::uint64_t begin = 0;  // file offset of the first line
  std::uint64_t end = 0;    // offset after the last line taken
  // Every line of the stretch was taken; else the line at `end` is the
  // plain loop's.
  bool whole = false;
  std::int32_t lines = 0;
  std::vector<TallyName> names;  // in the order of their first count line
  NameIndex index;               // name -> position in `names` + 1
  bool dated = false;            // a line set LastDate: last_date
  ShortText<8> last_date;
  bool timed = false;  // a run line of today set LastRunTime: run_time
  ShortText<12> run_time;
  bool head_counted = false;   // a count line before the first date
  bool today_counted = false;  // a count line dated today
};

// A stretch ends at a line after which it holds this many names: it could
// then only fill the table, which AddTally refuses.
constexpr std::size_t kMaxTallyNames = 1500;

// Adds the whole lines of `lines` (starting at file offset `offset`) to
// `tally`; false when it ended at a line for the plain loop (tally.end).
bool TallyLines(const PassLooks& looks, const HitFinder& finder, std::string_view lines,
                std::uint64_t offset, StretchTally& tally);

// Adds a tally to the record (counts, slots, LastDate, LastRunTime,
// LastImportDate, LineCounter) when that changes the record exactly as
// the loop over its lines would; false, with the record untouched, when a
// slot sum could leave the 32-bit range or the table could fill up.
bool AddTally(RunContext& ctx, const StretchTally& tally);
