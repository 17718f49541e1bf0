#include "cleanup/filter_state.h"

void BeginLineLoop(FilterState& state) {
  state.PrevLine = {};
  state.DatedToday = false;
}

FilterState PartStart(const FilterState& pass) {
  FilterState part = pass;
  part.LineDate.Clear();
  part.PrevDate.Clear();
  part.PrevTime.Clear();
  part.PrevLine = {};
  return part;
}

void TakePartState(FilterState& pass, const FilterState& part) {
  // The step sets PrevDate and PrevTime together.
  if (!part.PrevDate.empty()) {
    pass.PrevDate = part.PrevDate;
    pass.PrevTime = part.PrevTime;
  }
  if (!part.LineDate.empty()) pass.LineDate = part.LineDate;
  pass.PrevLine = part.PrevLine;
}
