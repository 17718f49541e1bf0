// What the per-line step of a filter pass (cleanup/filter_step.h) reads and
// writes besides the summary tally: where the pass stands in the log. One
// type, so that the export pass read in parts on threads
// (cleanup/filter_parts.h) copies it whole and cannot miss a field a rule
// of the step comes to read. The run's record is one (CleanupContext
// derives from it): the summary blocks read the dates from there.
#pragma once

#include "platform/short_text.h"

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
  ShortText<8> LineDate, PrevDate;
  ShortText<7> PrevTime;
  // The export pass's line before, and whether a line dated today was met.
  PrevLineShape PrevLine;
  bool DatedToday = false;
};

// Where a pass's line loop begins: no line before it, none dated today;
// the dates stay as the pass set them.
void BeginLineLoop(FilterState& state);

// What a part read on a thread starts from: the pass's state, less what
// only the lines before the part can tell (the dates, the line before).
FilterState PartStart(const FilterState& pass);

// A part's end state taken into the pass's: the dates where a line of the
// part set them, and the part's last line as the line before.
void TakePartState(FilterState& pass, const FilterState& part);
