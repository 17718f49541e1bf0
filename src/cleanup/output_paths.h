// Before anything is written: the files the clean-up writes (its temporary
// file and the log it rewrites) must not be ones it reads or keeps. A log
// named LOG.$$$ would be removed when the temporary file is made.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

// Compares LOG.$$$ with the log, DRIMBLET.ERR and the program file, and
// the log with the last two. The first clash stops the run through
// FatalCleanupStop, naming both; the log is left as it was.
void CheckOutputPaths(CleanupContext& ctx);

}  // namespace cleanup
