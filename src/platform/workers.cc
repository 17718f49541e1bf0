/*
 * Runs one function on several POSIX threads at once, beside the thread that starts them. The
 * constructor records the threads that did start and stops trying at the first refusal; the
 * destructor joins those recorded.
 */
#include "platform/workers.h"

#include <pthread.h>
#include <sched.h>

#include <vector>

namespace {

// The scans' workers keep their buffers on the heap: a small stack is
// enough, and many fit in a small address space.
constexpr std::size_t kStackBytes = 256 << 10;

void* RunWork(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

struct Workers::Threads {
  std::function<void()> work;
  std::vector<pthread_t> ids;
};

Workers::Workers(unsigned count, const std::function<void()>& work)
    : threads_(std::make_unique<Threads>()) {
  threads_->work = work;
  threads_->ids.reserve(count);
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return;
  pthread_attr_setstacksize(&attr, kStackBytes);
  for (unsigned i = 0; i < count; ++i) {
    pthread_t id;
    // The threads get a pointer to the copy in Threads, not to the caller's argument, which may be
    // gone before they finish. That copy has to outlive them, hence the join in the destructor.
    if (pthread_create(&id, &attr, RunWork, &threads_->work) != 0) break;
    threads_->ids.push_back(id);
  }
  pthread_attr_destroy(&attr);
}

Workers::~Workers() {
  for (pthread_t id : threads_->ids) pthread_join(id, nullptr);
}

unsigned Workers::started() const { return static_cast<unsigned>(threads_->ids.size()); }
