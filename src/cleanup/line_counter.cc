/*
 * Puts the context's running line count on the console at its status row.
 */
#include "cleanup/line_counter.h"

#include "cleanup/cleanup_context.h"
#include "console/console_routines.h"

namespace cleanup {

void ShowLineCounter(CleanupContext& ctx) {
  console::WriteCountAt(Con(ctx), 33, ctx.StatusRow, ctx.LineCounter);
}

}  // namespace cleanup
