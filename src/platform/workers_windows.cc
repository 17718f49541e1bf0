#include <process.h>
#include <windows.h>

#include <bitset>
#include <vector>

#include "platform/workers.h"

namespace {

// The scans' workers keep their buffers on the heap: a small stack is
// enough, and many fit in a small address space.
constexpr unsigned kStackBytes = 256 << 10;

unsigned __stdcall RunWork(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return 0;
}

}  // namespace

unsigned UsableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 1;
  const std::size_t count = std::bitset<sizeof(DWORD_PTR) * 8>(process).count();
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

struct Workers::Threads {
  std::function<void()> work;
  std::vector<HANDLE> handles;
};

Workers::Workers(unsigned count, const std::function<void()>& work)
    : threads_(std::make_unique<Threads>()) {
  threads_->work = work;
  threads_->handles.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // _beginthreadex, not CreateThread: the C library's state is set up
    // for the thread.
    const std::uintptr_t handle = _beginthreadex(nullptr, kStackBytes, RunWork, &threads_->work,
                                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (handle == 0) break;
    threads_->handles.push_back(reinterpret_cast<HANDLE>(handle));
  }
}

Workers::~Workers() {
  for (HANDLE handle : threads_->handles) {
    WaitForSingleObject(handle, INFINITE);
    CloseHandle(handle);
  }
}

unsigned Workers::started() const { return static_cast<unsigned>(threads_->handles.size()); }
