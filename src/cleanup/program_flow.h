// The clean-up from entry to exit.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

// Start-up, the two passes and the outcome texts; stops throw.
void CleanupMainSequence(CleanupContext& ctx);

// The whole program: the main sequence, then CleanupExitHandler exactly once
// with the status it ended with. Returns the exit status: 0, 1 after a stop,
// a DOS error number after a file failure, 215 after a count overflow, 255
// after the user's break.
int RunCleanup(CleanupContext& ctx);

}  // namespace cleanup
