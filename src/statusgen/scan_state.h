// What the per-line step of a pass reads and writes besides the conference
// table: where the pass stands in the log. One type, so that the step reads
// nothing else, and the one walk (statusgen/scan/import_beside.h) copies it
// whole for the Import pass's rule and cannot miss a field a rule of the
// step comes to read. The run's record is one
// (RunContext derives from it): the bulletins read the dates from there.
#pragma once

#include <cstdint>

#include "statusgen/long_count_names.h"
#include "text/short_text.h"

namespace statusgen {

struct ScanState {
  // The log's first date, the latest date of the pass, and the latest of
  // an import count line dated today.
  text::ShortText<8> FirstDate, LastDate, LastImportDate;
  text::ShortText<2> FirstMonth;
  // The time of the pass's last run today, on the 12-hour clock.
  text::ShortText<12> LastRunTime;
  // The lines of the log read so far in the pass.
  std::int32_t LineCounter = 0;
  // Count lines of both passes whose name is too long to count whole, each
  // noted in its own pass (an import line in the Import pass).
  LongNames LongCountNames;
};

}  // namespace statusgen
