// The user's break: SIGINT, SIGTERM and SIGHUP only raise a flag, and the
// programs poll it where they loop or wait, so every end unwinds normally.
#pragma once

// Also ignores SIGXFSZ, so a file size limit is a write error (EFBIG).
void InstallBreakHandler();
// Restores the default reaction (the clean-up's exit handler stops reacting).
void IgnoreBreak();
bool BreakRequested();
// Throws UserBreak when the break arrived.
void CheckForBreak();
