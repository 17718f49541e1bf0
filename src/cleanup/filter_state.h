// What the per-line step of a filter pass (cleanup/filter_step.h) reads and
// writes besides the summary tally: where the pass stands in the log. One
// type, so that the step reads nothing else: a rule of the step that comes
// to keep a value must keep it here. The run's record is one (CleanupContext
// derives from it): the summary blocks read the dates from there.
#pragma once

#include "text/short_text.h"

namespace cleanup {

// What the line before leaves for the next line: whether it was a
// separator, and whether it was exactly the one this program writes.
struct PrevLineShape {
  bool separator = false;
  bool written_separator = false;
};

struct FilterState {
  // The latest dated line's date; the latest one not dated today, and its
  // time field, which the summary blocks carry. They go on from one pass
  // to the next.
  text::ShortText<8> LineDate, PrevDate;
  text::ShortText<7> PrevTime;
  // The export pass's line before, and whether a line dated today was met.
  PrevLineShape PrevLine;
  bool DatedToday = false;
};

// Where a pass's line loop begins: no line before it, none dated today;
// the dates stay as the pass set them.
void BeginLineLoop(FilterState& state);

}  // namespace cleanup
