#include "platform/line_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/break_signal.h"
#include "platform/workers.h"

namespace {

// What a worker made of a part.
struct Part {
  std::size_t index = 0;
  bool ready = false;
  bool failed = false;      // no usable scan: the part is the plain loop's
  std::uint64_t first = 0;  // the offset of its first line
  std::size_t scanned = 0;  // bytes from there
  bool whole = false;       // every line that starts in the part was scanned
};

struct Job {
  Job(ByteSource& from, PartScan& by, const PartSizes& given)
      : source(from), scan(by), sizes(given) {}
  ByteSource& source;
  PartScan& scan;
  PartSizes sizes;
  std::vector<std::uint64_t> bounds;       // part k: lines starting in [bounds[k], bounds[k + 1])
  std::vector<Part> slots;                 // part k in slots[k % slots.size()]
  std::vector<std::vector<char>> buffers;  // one a worker
  std::atomic<std::size_t> workers{0};
  std::size_t taken = 0;  // parts the caller is done with
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable changed;
};

// The offset of the first line that starts at or after `at` (> 0): after
// the first line feed from at - 1 on. Nothing when the file ends before one
// or a read fails.
std::optional<std::uint64_t> FirstLineFrom(Job& job, std::uint64_t at, std::vector<char>& buffer) {
  std::uint64_t place = at - 1;
  for (;;) {
    const std::ptrdiff_t count = job.source.ReadAt(buffer.data(), buffer.size(), place);
    if (count <= 0 || job.stop) return std::nullopt;
    const void* feed = std::memchr(buffer.data(), '\n', static_cast<std::size_t>(count));
    if (feed != nullptr) {
      return place + static_cast<std::uint64_t>(static_cast<const char*>(feed) - buffer.data()) + 1;
    }
    place += static_cast<std::uint64_t>(count);
  }
}

void ScanPart(Job& job, std::size_t k, unsigned slot, std::vector<char>& buffer, Part& part) {
  const std::optional<std::uint64_t> first =
      k == 0 ? job.bounds[0] : FirstLineFrom(job, job.bounds[k], buffer);
  if (!first) {
    part.failed = true;
    return;
  }
  part.first = *first;
  job.scan.Start(slot);
  const std::uint64_t end = job.bounds[k + 1];
  std::uint64_t base = part.first;  // the offset of buffer[0], a line start
  std::size_t filled = 0;
  while (base < end) {
    if (job.stop) return;
    const std::ptrdiff_t count =
        job.source.ReadAt(buffer.data() + filled, buffer.size() - filled, base + filled);
    // A failed read, or the end within a line: the plain loop's.
    if (count <= 0) return;
    filled += static_cast<std::size_t>(count);
    // Searched from the end: the last line feed lies within the last line.
    const std::size_t last = std::string_view(buffer.data(), filled).rfind('\n');
    if (last == std::string_view::npos) {
      if (filled == buffer.size()) return;  // a line longer than the buffer
      continue;
    }
    std::size_t lines = last + 1;
    if (base + lines > end) {
      // Only the lines that start in the part: through the first line feed
      // from its last byte on.
      const std::size_t from = static_cast<std::size_t>(end - 1 - base);
      const void* feed = std::memchr(buffer.data() + from, '\n', lines - from);
      lines = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer.data()) + 1;
    }
    const std::size_t scanned = job.scan.Scan(slot, std::string_view(buffer.data(), lines));
    part.scanned += scanned;
    if (scanned < lines) return;
    base += lines;
    std::memmove(buffer.data(), buffer.data() + lines, filled - lines);
    filled -= lines;
  }
  part.whole = true;
}

void Work(Job& job) {
  std::vector<char>& buffer = job.buffers[job.workers.fetch_add(1)];
  const std::size_t slots = job.slots.size();
  for (;;) {
    const std::size_t k = job.next.fetch_add(1);
    if (k + 1 >= job.bounds.size()) return;
    const unsigned slot = static_cast<unsigned>(k % slots);
    {
      std::unique_lock<std::mutex> lock(job.mutex);
      job.changed.wait(lock, [&] { return job.stop || k < job.taken + slots; });
      if (job.stop) return;
    }
    Part part;
    part.index = k;
    try {
      ScanPart(job, k, slot, buffer, part);
    } catch (...) {
      // Out of memory, a sum out of range: the plain loop takes the part.
      part.failed = true;
    }
    part.ready = true;
    {
      std::lock_guard<std::mutex> lock(job.mutex);
      job.slots[slot] = part;
    }
    job.changed.notify_all();
  }
}

// Ends the workers' waits, however the taking ends (a break throws).
struct StopOnExit {
  Job& job;
  ~StopOnExit() {
    {
      std::lock_guard<std::mutex> lock(job.mutex);
      job.stop = true;
    }
    job.changed.notify_all();
  }
};

unsigned ThreadsFor(const PartSizes& sizes) {
  return sizes.threads != 0 ? sizes.threads : std::min(UsableProcessors(), PartSizes::kMostThreads);
}

// The size of `source` when it is to be read in parts from `from`.
std::optional<std::uint64_t> SizeForParts(ByteSource& source, std::uint64_t from,
                                          const PartSizes& sizes) {
  const std::optional<std::uint64_t> size = source.SizeNow();
  if (!size || *size <= from || *size - from < sizes.least_bytes || sizes.part_bytes == 0) {
    return std::nullopt;
  }
  if (ThreadsFor(sizes) < 2) return std::nullopt;
  char probe;
  if (source.ReadAt(&probe, 1, from) != 1) return std::nullopt;  // no random reading
  return size;
}

}  // namespace

bool MayReadInParts(ByteSource& source, std::uint64_t from, const PartSizes& sizes) {
  return SizeForParts(source, from, sizes).has_value();
}

std::uint64_t ReadInParts(ByteSource& source, std::uint64_t from, const PartSizes& sizes,
                          PartScan& scan) {
  const std::optional<std::uint64_t> found = SizeForParts(source, from, sizes);
  if (!found) return from;
  const std::uint64_t size = *found;
  unsigned threads = ThreadsFor(sizes);

  Job job(source, scan, sizes);
  const std::uint64_t span = size - from;
  const std::uint64_t parts = (span + sizes.part_bytes - 1) / sizes.part_bytes;
  threads = static_cast<unsigned>(std::min<std::uint64_t>(threads, parts));
  try {
    for (std::uint64_t k = 0; k <= parts; ++k) job.bounds.push_back(from + span * k / parts);
    // A scratch record for each worker and two more, so that a worker
    // rarely waits for the caller to take a part.
    job.slots.resize(threads + 2);
    job.buffers.assign(threads, std::vector<char>(sizes.read_bytes));
    scan.Prepare(threads + 2);
  } catch (const std::bad_alloc&) {
    return from;
  }
  std::optional<Workers> workers;
  try {
    workers.emplace(threads, [&job] { Work(job); });
  } catch (const std::bad_alloc&) {
    return from;
  }
  StopOnExit stop{job};
  if (workers->started() == 0) return from;

  std::uint64_t resume = from;
  for (std::size_t k = 0; k + 1 < job.bounds.size(); ++k) {
    const std::size_t slot = k % job.slots.size();
    Part part;
    {
      std::unique_lock<std::mutex> lock(job.mutex);
      job.changed.wait(lock, [&] { return job.slots[slot].ready && job.slots[slot].index == k; });
      part = job.slots[slot];
    }
    if (part.failed || part.first != resume) break;
    const PartScan::Taken taken = scan.Take(static_cast<unsigned>(slot), part.scanned);
    resume += taken.bytes;
    if (!taken.go_on || taken.bytes < part.scanned || !part.whole) break;
    {
      std::lock_guard<std::mutex> lock(job.mutex);
      job.slots[slot].ready = false;
      ++job.taken;
    }
    job.changed.notify_all();
    CheckForBreak();
  }
  return resume;
}
