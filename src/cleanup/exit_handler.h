// What runs once at every end of the clean-up: a normal end, a stop, a
// run-time failure, the user's break. Above status 1 it shows and records
// the failure; always it closes the files and gives the console back its
// start-up attribute and cursor.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

// `exit_status` stays the program's exit status.
void CleanupExitHandler(CleanupContext& ctx, int exit_status);

// Makes the text cursor visible again.
void RestoreCursor(CleanupContext& ctx);

}  // namespace cleanup
