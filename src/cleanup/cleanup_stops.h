// The two ways the clean-up stops on a problem it found: the help screen
// (no usable log named) and the fatal stop. Both record the problem in
// DRIMBLET.ERR and end the run with exit status 1 by throwing ProgramExit.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

[[noreturn]] void ShowCleanupHelpAndStop(CleanupContext& ctx);
// The help screen alone, under its own title (--help); nothing recorded.
void ShowCleanupHelp(CleanupContext& ctx);
// Shows ErrorMessage and "Program Terminated!", records it, and removes the
// temporary file; the log is left as it was.
[[noreturn]] void FatalCleanupStop(CleanupContext& ctx);

}  // namespace cleanup
