// What a filter pass's step (cleanup/filter_step.h) is given and what it
// ends with: the run's facts it reads, taken once from the record, and
// where a line leaves the pass. Data only, so that the record and the
// import walk's state can hold them without the step's operations.
#pragma once

#include "text/short_text.h"

namespace cleanup {

enum class FilterOutcome { kGoOn, kToday, kMonthChanged };

// The pass, its count marker, today's date and the log's first date (its
// month).
struct FilterFacts {
  bool export_pass = false;
  text::ShortText<60> marker;
  text::ShortText<20> today;
  text::ShortText<8> log_date;
};

}  // namespace cleanup
