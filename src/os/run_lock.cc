/*
 * Finds the host directory of a DOS log path and tries its lock every 50 ms until it is taken,
 * fails for some reason other than being held, or the wait runs out. These endings show in the
 * result as a held lock, neither held nor busy, and busy.
 */
#include "os/run_lock.h"

#include <cerrno>
#include <optional>
#include <thread>

#include "os/break_signal.h"
#include "os/dos_path.h"

namespace os {

namespace {

std::string ParentDirectory(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

RunLock TakeRunLock(Platform& sys, std::string_view dos_log_path, std::chrono::milliseconds wait) {
  RunLock lock;
  std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_log_path);
  if (!host) return lock;
  std::optional<std::string> real = sys.fs->FullPath(*host);
  lock.directory = ParentDirectory(real ? *real : *host);
  if (!sys.fs->IsDirectory(lock.directory)) return lock;

  constexpr std::chrono::milliseconds kStep{50};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    int error = 0;
    lock.held = sys.fs->TryLockDirectory(lock.directory, error);
    // Waiting helps only while someone else has the lock, which is what EWOULDBLOCK reports.
    if (lock.held || error != EWOULDBLOCK) return lock;
    // The clock is read after the attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= deadline) break;
    CheckForBreak();
    std::this_thread::sleep_for(kStep);
  }
  lock.busy = true;
  return lock;
}

std::string BusyLockMessage(const RunLock& lock, std::chrono::milliseconds wait) {
  return "another run is working on the caller log: \"" + lock.directory +
         "\": its directory stayed locked for " + std::to_string(wait.count() / 1000) + " seconds";
}

}  // namespace os
