#include "cleanup/filter_state.h"

void BeginLineLoop(FilterState& state) {
  state.PrevLine = {};
  state.DatedToday = false;
}
