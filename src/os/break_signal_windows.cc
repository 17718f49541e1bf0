// The user's break on Windows: Ctrl-C and Ctrl-Break, and the console
// window closed, the user logging off or the system shutting down, only
// raise the flag, as the signals do on Linux.
#include <windows.h>

#include <atomic>

#include "os/break_signal.h"
#include "os/failures.h"

namespace os {

namespace {

std::atomic<bool> break_flag{false};
std::atomic<bool> break_ignored{false};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (!break_ignored) break_flag = true;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // The system ends the process when this returns (for a closed window
  // after five seconds at the latest): the main thread gets the time to
  // unwind, and its end ends the process first.
  Sleep(4000);
  return TRUE;
}

}  // namespace

// Output to a reader that has gone fails its write on Windows, and there is
// no file size limit: nothing to ignore.
void InstallBreakHandler() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

void IgnoreBreak() { break_ignored = true; }

bool BreakRequested() { return break_flag && !break_ignored; }

void CheckForBreak() {
  if (BreakRequested()) throw UserBreak{};
}

}  // namespace os
