// The user's break: SIGINT, SIGTERM, SIGHUP and SIGQUIT only raise a flag, and
// the programs poll it where they loop or wait, so every end unwinds normally
// and the terminal is restored.
#pragma once

namespace os {

// Also ignores SIGXFSZ, so a file size limit is a write error (EFBIG), and
// SIGPIPE, so output to a reader that has gone is dropped and the run
// completes with its own status.
void InstallBreakHandler();
// Restores the default reaction (the clean-up's exit handler stops reacting).
void IgnoreBreak();
bool BreakRequested();
// Throws UserBreak when the break arrived.
void CheckForBreak();

}  // namespace os
