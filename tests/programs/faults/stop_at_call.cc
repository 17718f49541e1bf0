// Preloaded into a program (LD_PRELOAD) to stop it dead, as a kill -9 or a
// power cut does, at its Nth call of a file function: the call is not
// made. STOP_AT_CALL=N (0: never); STOP_PROGRAM names the program counted,
// so the launcher (faketime) is not; STOP_COUNT_FILE, when set, gets the
// number of calls made by a run that was not stopped.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

// glibc sets this to the program's name without its directory, so STOP_PROGRAM has to be a bare
// name too.
extern "C" char* program_invocation_short_name;

namespace {

// Atomic because threads of the program may enter the wrappers at the same time.
std::atomic<long> calls{0};

// The answer is worked out at the first call and kept for the life of the process. Without
// STOP_PROGRAM nothing is counted.
bool Counted() {
  static const int counted = [] {
    const char* name = std::getenv("STOP_PROGRAM");
    return name != nullptr && std::strcmp(name, program_invocation_short_name) == 0 ? 1 : 0;
  }();
  return counted != 0;
}

// Runs before the real function in each wrapper. With STOP_AT_CALL=3 two calls go through and the
// third ends the process before it takes effect. The count is raised before it is compared, so it
// starts at 1 and a limit of 0 (unset, or text without a number) is not met. SIGKILL cannot be
// caught: no exit handlers run and buffered stdio data is lost.
void Count() {
  if (!Counted()) return;
  static const long limit = [] {
    const char* at = std::getenv("STOP_AT_CALL");
    return at != nullptr ? std::atol(at) : 0L;
  }();
  if (++calls == limit) ::kill(::getpid(), SIGKILL);
}

// The static object's destructor runs at a normal exit, so a killed run writes no number.
struct Report {
  ~Report() {
    const char* file = std::getenv("STOP_COUNT_FILE");
    if (file == nullptr || !Counted()) return;
    FILE* out = std::fopen(file, "w");
    if (out == nullptr) return;
    std::fprintf(out, "%ld\n", calls.load());
    std::fclose(out);
  }
} report;

// RTLD_NEXT searches the libraries after this one. A lookup in the default order could find the
// wrapper itself, which would then call itself without end.
template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// `params` and `args` come with their own parentheses, so each list counts as one macro argument
// and can be pasted as it stands. The static keeps the address after the first lookup. Count()
// must stay ahead of `next`, or the call to be stopped would already have been made.
#define PASS(ret, name, params, args)              \
  extern "C" ret name params {                     \
    static auto next = Next<ret(*) params>(#name); \
    Count();                                       \
    return next args;                              \
  }

// A variadic function cannot hand its arguments on as they are, so the mode is taken out of the
// list and passed by name; it stays 0 when none of the tested flag bits is set.
#define PASS_OPEN(name)                                             \
  extern "C" int name(const char* path, int flags, ...) {           \
    static auto next = Next<int (*)(const char*, int, ...)>(#name); \
    mode_t mode = 0;                                                \
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {                     \
      va_list list;                                                 \
      va_start(list, flags);                                        \
      mode = static_cast<mode_t>(va_arg(list, int));                \
      va_end(list);                                                 \
    }                                                               \
    Count();                                                        \
    return next(path, flags, mode);                                 \
  }
#define PASS_OPENAT(name)                                                \
  extern "C" int name(int dir, const char* path, int flags, ...) {       \
    static auto next = Next<int (*)(int, const char*, int, ...)>(#name); \
    mode_t mode = 0;                                                     \
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {                          \
      va_list list;                                                      \
      va_start(list, flags);                                             \
      mode = static_cast<mode_t>(va_arg(list, int));                     \
      va_end(list);                                                      \
    }                                                                    \
    Count();                                                             \
    return next(dir, path, flags, mode);                                 \
  }

// Programs built for large files call the names ending in 64, so both spellings are wrapped. What
// stdio writes from inside libc does not come through the write wrapper, so the stdio functions
// are wrapped separately.
PASS_OPEN(open)
PASS_OPEN(open64)
PASS_OPENAT(openat)
PASS_OPENAT(openat64)
PASS(ssize_t, write, (int fd, const void* data, size_t size), (fd, data, size))
PASS(int, fsync, (int fd), (fd))
PASS(int, fdatasync, (int fd), (fd))
PASS(int, close, (int fd), (fd))
PASS(int, rename, (const char* from, const char* to), (from, to))
PASS(int, renameat, (int a, const char* from, int b, const char* to), (a, from, b, to))
PASS(int, unlink, (const char* path), (path))
PASS(int, fchown, (int fd, uid_t uid, gid_t gid), (fd, uid, gid))
PASS(int, fchmod, (int fd, mode_t mode), (fd, mode))
PASS(int, mkstemp, (char* name), (name))
PASS(int, mkstemp64, (char* name), (name))
PASS(FILE*, fopen, (const char* path, const char* mode), (path, mode))
PASS(FILE*, fopen64, (const char* path, const char* mode), (path, mode))
PASS(FILE*, fdopen, (int fd, const char* mode), (fd, mode))
PASS(size_t, fwrite, (const void* data, size_t size, size_t count, FILE* file),
     (data, size, count, file))
PASS(int, fflush, (FILE * file), (file))
PASS(int, fclose, (FILE * file), (file))
