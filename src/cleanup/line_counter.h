// The line counter on the screen: LineCounter at column 33 of the status
// row, drawn by the filter passes as they read and by whatever stops them
// partway, so that the row shows how far the run got.
#pragma once

namespace cleanup {

struct CleanupContext;

// A pass draws it every 1024 lines, and before anything else is drawn
// there, so the screen is always the same as if it were drawn after every
// line.
void ShowLineCounter(CleanupContext& ctx);

}  // namespace cleanup
