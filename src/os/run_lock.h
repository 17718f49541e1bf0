// One run at a time per caller log. Two runs at once (a cron overlap, or a
// run by hand during the nightly one) would both rewrite the log and the
// bulletins. So both programs take an advisory lock (flock) on the
// directory that holds the caller log before they read the log, and hold
// it to their end; another program can take the same lock with
// `flock DIRECTORY command`.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "os/platform.h"

namespace os {

// How long a run waits for one that holds the lock before it gives up.
inline constexpr std::chrono::milliseconds kRunLockWait{5000};

struct RunLock {
  std::unique_ptr<FileLock> held;  // empty when none was taken
  // Another run held the lock for the whole wait: this run must stop.
  bool busy = false;
  // The host directory locked (or meant to be): that of the log's real
  // file, links followed, so every path to one log takes the same lock.
  std::string directory;
};

// Takes the lock for the caller log at `dos_log_path`, waiting up to `wait`
// for a run that holds it (the user's break ends the wait). No lock and
// not busy when the directory does not exist or cannot be locked at all
// (a file system without locks): the run then goes on as it would without.
RunLock TakeRunLock(Platform& sys, std::string_view dos_log_path,
                    std::chrono::milliseconds wait = kRunLockWait);

// The two screen lines of a run that stops because the lock stayed busy.
inline constexpr std::string_view kBusyLockScreenFirst = "   Another run is working on ";
inline constexpr std::string_view kBusyLockScreenSecond = "   Nothing done, try again later!";

// The standard-error line of a run that found `lock` busy after `wait`.
std::string BusyLockMessage(const RunLock& lock, std::chrono::milliseconds wait);

}  // namespace os
