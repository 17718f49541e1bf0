// Throwing the temporary file LOG.$$$ away: every stop does it, and so
// does a run that finds nothing to rewrite. Apart from the rewrite, so that
// the stops, which the rewrite calls, need nothing of it.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

// Closes and deletes the temporary file, ignoring errors: the run ends
// without touching the log.
void DiscardTempLog(CleanupContext& ctx);

}  // namespace cleanup
