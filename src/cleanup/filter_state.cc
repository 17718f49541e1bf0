/*
 * Clears the marks one pass's line loop must not leave the next.
 */
#include "cleanup/filter_state.h"

namespace cleanup {

void BeginLineLoop(FilterState& state) {
  state.PrevLine = {};
  state.DatedToday = false;
}

}  // namespace cleanup
