#include "os/break_signal.h"

#include <csignal>

#include "os/failures.h"

namespace os {

namespace {

volatile std::sig_atomic_t break_flag = 0;
volatile std::sig_atomic_t break_ignored = 0;

extern "C" void OnBreak(int /*signal*/) {
  if (!break_ignored) break_flag = 1;
}

}  // namespace

void InstallBreakHandler() {
  struct sigaction action {};
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns so the flag is seen
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  // Ctrl-\ ends a run as Ctrl-C does, so the cursor and colours come back.
  sigaction(SIGQUIT, &action, nullptr);
  // `veskoran CFG | head -1`: the reader's going costs the rest of the
  // screen text, not the run.
  std::signal(SIGPIPE, SIG_IGN);
  // A file size limit (ulimit -f) then fails the write with EFBIG, a write
  // error like a full disk, instead of ending the program unannounced.
  std::signal(SIGXFSZ, SIG_IGN);
}

void IgnoreBreak() { break_ignored = 1; }

bool BreakRequested() { return break_flag != 0 && !break_ignored; }

void CheckForBreak() {
  if (BreakRequested()) throw UserBreak{};
}

}  // namespace os
