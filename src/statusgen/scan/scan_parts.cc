#include "statusgen/scan/scan_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/break_signal.h"
#include "platform/failures.h"
#include "platform/log_reading.h"
#include "statusgen/run_context.h"

namespace {

// A tally whose first line could not be found: it is never added.
constexpr std::uint64_t kUnusable = std::numeric_limits<std::uint64_t>::max();

struct Job {
  Job(RandomAccessSource* from, const PassLooks& pass, std::size_t read)
      : source(from),
        looks(pass),
        first_month(pass.first_month),
        today(pass.today),
        finder(FilterForPass(pass)),
        read_bytes(read) {
    looks.first_month = first_month;
    looks.today = today;
  }

  RandomAccessSource* source;
  PassLooks looks;  // its texts point into the strings below
  std::string first_month, today;
  HitFinder finder;
  std::size_t read_bytes;
  std::vector<std::uint64_t> starts;  // part k: the lines starting in [starts[k], starts[k + 1])

  // Made by the threads, dropped once added: few are held at a time.
  std::vector<std::unique_ptr<StretchTally>> tallies;
  std::vector<char> ready;
  // Tallies already added, kept for their room: with many names a fresh
  // one per part would be grown anew each time.
  std::vector<std::unique_ptr<StretchTally>> spare;
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
};

// The file offset at which the first line starting at or after `begin`
// starts: after the first line feed from begin - 1 on; kUnusable when the
// log ends before one, or a read fails.
std::uint64_t FirstLineFrom(const Job& job, std::uint64_t begin, std::vector<char>& buffer) {
  std::uint64_t at = begin - 1;
  for (;;) {
    std::ptrdiff_t count = job.source->ReadAt(buffer.data(), buffer.size(), at);
    if (count <= 0) return kUnusable;
    const void* feed = std::memchr(buffer.data(), '\n', static_cast<std::size_t>(count));
    if (feed != nullptr)
      return at + static_cast<std::uint64_t>(static_cast<const char*>(feed) - buffer.data()) + 1;
    at += static_cast<std::uint64_t>(count);
  }
}

void TallyPart(const Job& job, std::size_t k, StretchTally& tally) {
  std::vector<char> buffer(job.read_bytes);
  const std::uint64_t end = job.starts[k + 1];
  std::uint64_t first = k == 0 ? job.starts[0] : FirstLineFrom(job, job.starts[k], buffer);
  tally.begin = tally.end = first;
  if (first >= end) {
    // No line starts in the part (or its start is unknown).
    tally.whole = first != kUnusable;
    return;
  }
  std::uint64_t base = first;  // the file offset of buffer[0], a line start
  std::size_t filled = 0;
  for (;;) {
    std::ptrdiff_t count =
        job.source->ReadAt(buffer.data() + filled, buffer.size() - filled, base + filled);
    // A failed read, or the end of the log within a line: the plain loop's.
    if (count <= 0) return;
    filled += static_cast<std::size_t>(count);
    const void* last = ::memrchr(buffer.data(), '\n', filled);
    if (last == nullptr) {
      if (filled == buffer.size()) return;  // a line longer than the buffer
      continue;
    }
    std::size_t lines =
        static_cast<std::size_t>(static_cast<const char*>(last) - buffer.data()) + 1;
    if (base + lines > end) {
      // Only the lines that start in the part: up to the first line feed
      // from its last byte on.
      std::size_t from = static_cast<std::size_t>(end - 1 - base);
      lines = static_cast<std::size_t>(
                  static_cast<const char*>(std::memchr(buffer.data() + from, '\n', lines - from)) -
                  buffer.data()) +
              1;
    }
    if (!TallyLines(job.looks, job.finder, std::string_view(buffer.data(), lines), base, tally)) {
      return;
    }
    base += lines;
    if (base >= end) {
      tally.whole = true;
      return;
    }
    std::memmove(buffer.data(), buffer.data() + lines, filled - lines);
    filled -= lines;
  }
}

void Work(Job& job) {
  for (;;) {
    std::size_t k = job.next.fetch_add(1);
    if (k >= job.tallies.size() || job.stop.load()) return;
    std::unique_ptr<StretchTally> tally;
    {
      std::lock_guard<std::mutex> lock(job.mutex);
      if (!job.spare.empty()) {
        tally = std::move(job.spare.back());
        job.spare.pop_back();
      }
    }
    try {
      if (tally) {
        std::vector<TallyName> names = std::move(tally->names);
        names.clear();
        *tally = StretchTally();
        tally->names = std::move(names);
      } else {
        tally = std::make_unique<StretchTally>();
      }
      TallyPart(job, k, *tally);
    } catch (...) {
      // Out of memory, say: the plain loop takes the part.
      tally.reset();
    }
    {
      std::lock_guard<std::mutex> lock(job.mutex);
      job.tallies[k] = std::move(tally);
      job.ready[k] = 1;
    }
    job.done.notify_all();
  }
}

// The threads end, whatever ends the adding (a break throws).
struct Workers {
  Job& job;
  std::vector<std::thread> threads;
  ~Workers() {
    job.stop = true;
    for (std::thread& thread : threads) thread.join();
  }
};

}  // namespace

bool ScanInParts(RunContext& ctx, const PassLooks& looks, const PartSizes& sizes,
                 void (*show)(RunContext&)) {
  TextReader& log = *ctx.CallerLogFile;
  RandomAccessSource* source = log.random_access();
  std::optional<std::uint64_t> from = log.Offset();
  if (source == nullptr || !from) return false;
  std::optional<std::uint64_t> size = source->Size();
  if (!size || *size <= *from || *size - *from < sizes.least_bytes) return false;

  Job job(source, looks, sizes.read_bytes);
  const std::uint64_t span = *size - *from;
  const std::uint64_t parts =
      std::max<std::uint64_t>(1, (span + sizes.part_bytes - 1) / sizes.part_bytes);
  for (std::uint64_t k = 0; k <= parts; ++k) job.starts.push_back(*from + span * k / parts);
  job.tallies.resize(parts);
  job.ready.assign(parts, 0);

  unsigned threads = sizes.threads;
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  threads = static_cast<unsigned>(std::min<std::uint64_t>(threads, parts));
  Workers workers{job, {}};
  try {
    for (unsigned t = 0; t < threads; ++t) workers.threads.emplace_back(Work, std::ref(job));
  } catch (const std::system_error&) {
    if (workers.threads.empty()) return false;
  }

  std::uint64_t resume = *from;
  bool took = false;
  for (std::size_t k = 0; k < parts; ++k) {
    std::unique_ptr<StretchTally> taken;
    {
      std::unique_lock<std::mutex> lock(job.mutex);
      job.done.wait(lock, [&] { return job.ready[k] != 0; });
      taken = std::move(job.tallies[k]);
    }
    if (!taken) break;
    const StretchTally& tally = *taken;
    if (tally.begin != resume || !AddTally(ctx, tally)) break;
    resume = tally.end;
    took = took || tally.lines > 0;
    show(ctx);
    CheckForBreak();
    if (!tally.whole) break;
    std::lock_guard<std::mutex> lock(job.mutex);
    job.spare.push_back(std::move(taken));
  }
  job.stop = true;
  if (resume != *from && !log.SeekTo(resume)) log.Fail(kReadError);
  return took;
}
