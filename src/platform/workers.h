// Threads beside the caller's, for work the caller could do alone: each
// starts with a small stack, and a start the system refuses (a limit on
// processes or on memory) is no error: there are then fewer threads, or
// none, and the caller does the work itself.
#pragma once

#include <functional>
#include <memory>

// The processors this process may run on (its affinity), at least 1.
unsigned UsableProcessors();

class Workers {
 public:
  // Starts up to `count` threads, each running `work`; `work` must not
  // throw.
  Workers(unsigned count, const std::function<void()>& work);
  // Waits for every thread to end.
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  unsigned started() const;

 private:
  struct Threads;
  std::unique_ptr<Threads> threads_;
};
