/*
 * Lets a program stopped by Ctrl-Z hand the shell a usable screen and learn later that it was
 * continued. The console stores a leave sequence in advance; the stop handler writes it, stops the
 * process for real and, once continued, sets a flag that TakeContinued reads and clears. The
 * handlers share only atomics, a signal flag and two fixed buffers with the rest of the program.
 */
#include "os/terminal_stop.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace os {

namespace {

// Two buffers, so the handler always reads a whole sequence while the
// console prepares the next one.
struct LeaveSequence {
  char bytes[64];
  std::size_t length;
};
LeaveSequence leave_sequences[2];
std::atomic<int> leave_index{0};
std::atomic<int> leave_fd{-1};
volatile std::sig_atomic_t continued_flag = 0;
// The mask before the block, for the thread that blocked.
thread_local sigset_t saved_mask;

void SetStopHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &action, nullptr);
}

// Reached also after a stop that OnStop never saw, such as SIGSTOP, which no program can catch.
extern "C" void OnContinue(int /*signal*/) { continued_flag = 1; }

extern "C" void OnStop(int /*signal*/) {
  // The signal may interrupt code between a failed call and its look at errno, so the value is put
  // back at the end.
  const int saved_errno = errno;
  const int fd = leave_fd.load();
  if (fd >= 0) {
    const LeaveSequence& leave = leave_sequences[leave_index.load()];
    ssize_t ignored = ::write(fd, leave.bytes, leave.length);
    (void)ignored;
  }
  // Stop for real, as the default reaction does; `fg` continues here.
  SetStopHandler(SIG_DFL);
  // SIGTSTP is blocked while its own handler runs. Without unblocking it, the raise would only
  // stay pending and the process would not stop here.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  SetStopHandler(OnStop);
  continued_flag = 1;
  errno = saved_errno;
}

}  // namespace

void WatchStopSignals(int fd) {
  // Set before the handler is installed, so that the first stop already has a descriptor to write
  // to.
  leave_fd.store(fd);
  struct sigaction action {};
  action.sa_handler = OnContinue;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &action, nullptr);
  SetStopHandler(OnStop);
}

void UnwatchStopSignals() {
  SetStopHandler(SIG_DFL);
  leave_fd.store(-1);
}

void SetLeaveSequence(std::string_view text) {
  // The buffer the handler is not using: 1 when the index is 0, and 0 when it is 1. The index
  // moves only after the copy is complete.
  const int next = 1 - leave_index.load();
  LeaveSequence& leave = leave_sequences[next];
  leave.length = std::min(text.size(), sizeof leave.bytes);
  std::memcpy(leave.bytes, text.data(), leave.length);
  leave_index.store(next);
}

bool TakeContinued() {
  if (continued_flag == 0) return false;
  continued_flag = 0;
  return true;
}

StopSignalBlock::StopSignalBlock(bool active) : active_(active) {
  if (!active_) return;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  pthread_sigmask(SIG_BLOCK, &set, &saved_mask);
}

StopSignalBlock::~StopSignalBlock() {
  // A stop that came meanwhile is pending and takes effect here, unless SIGTSTP was already
  // blocked before this object.
  if (active_) pthread_sigmask(SIG_SETMASK, &saved_mask, nullptr);
}

}  // namespace os
