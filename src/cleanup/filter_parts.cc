#include "cleanup/filter_parts.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cleanup/filter_pass.h"
#include "cleanup/summary_table.h"
#include "platform/break_signal.h"
#include "platform/log_reading.h"
#include "platform/screen.h"

namespace {

// How far past a part's nominal start its first line is looked for.
constexpr std::size_t kLookAhead = 64 << 10;

// A part of the log between two line starts, read at its place.
class PartSource : public ByteSource {
 public:
  PartSource(RandomAccessSource& log, std::uint64_t begin, std::uint64_t end)
      : log_(log), at_(begin), end_(end) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (at_ >= end_) return 0;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, end_ - at_));
    std::ptrdiff_t count = log_.ReadAt(buffer, want, at_);
    if (count > 0) at_ += static_cast<std::uint64_t>(count);
    return count;
  }
  // Whether every byte of the part was read (a log cut short is not).
  bool Whole() const { return at_ == end_; }

 private:
  RandomAccessSource& log_;
  std::uint64_t at_;
  std::uint64_t end_;
};

// The new log's lines of a part, kept in memory until the part is taken.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  int Write(const char* data, std::size_t size) override {
    out_.append(data, size);
    return 0;
  }
  int Sync() override { return 0; }
  int Close() override { return 0; }

 private:
  std::string& out_;
};

// Up to `size` bytes at `offset`, as many as the log gives.
std::size_t ReadFully(RandomAccessSource& log, char* buffer, std::size_t size,
                      std::uint64_t offset) {
  std::size_t got = 0;
  while (got < size) {
    std::ptrdiff_t count = log.ReadAt(buffer + got, size - got, offset + got);
    if (count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  return got;
}

// The line as the scan reads it from its bytes up to the line feed.
std::string_view AsRead(std::string_view raw) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  return raw.substr(0, 200);
}

// What every part scan shares: the log, where the parts lie, the constants
// of the pass.
struct PartsJob {
  RandomAccessSource* log = nullptr;
  std::uint64_t start = 0;  // the first line of the scan
  std::uint64_t limit = 0;  // just past the log's last line feed
  std::uint64_t part_bytes = 0;
  std::size_t count = 0;
  ShortText<20> today;
  ShortText<2> first_month;
};

// The start of the first plainly kept line at or after `from`, where a part
// begins and the one before ends; `limit` ends the last part. Nothing when
// none is found near enough.
std::optional<std::uint64_t> PartBoundary(const PartsJob& job, std::uint64_t from,
                                          std::string& window) {
  if (from >= job.limit) return job.limit;
  // From the byte before: a line starts after a line feed.
  const std::uint64_t first = from - 1;
  window.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kLookAhead, job.limit - first)));
  window.resize(ReadFully(*job.log, window.data(), window.size(), first));
  std::size_t feed = window.find('\n');
  while (feed != std::string::npos) {
    const std::size_t line_start = feed + 1;
    if (first + line_start >= job.limit) return job.limit;
    const std::size_t next = window.find('\n', line_start);
    if (next == std::string::npos) break;
    std::string_view line(window.data() + line_start, next - line_start);
    if (IsPlainlyKept(AsRead(line), job.today, job.first_month)) return first + line_start;
    feed = next;
  }
  return std::nullopt;
}

// What a part scan leaves for the real record.
struct PartResult {
  bool usable = false;
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::string output;  // the part's lines of the new log
  std::int32_t lines = 0;
  std::int32_t temp_lines = 0;
  bool temp_ends_with_separator = false;
  PrevLineShape prev;
  bool saw_dated = false;
  ShortText<8> date;
  ShortText<7> time;
  ShortText<200> last_line;
  std::int64_t count_sizes = 0;
  std::vector<std::pair<ShortText<24>, std::int32_t>> names;  // in slot order
  ImportForecast forecast;
};

// A thread's record for part scans, which draws to a screen of its own and
// touches no file.
struct Scratch {
  Screen screen{25, false};
  CleanupContext ctx;
  std::string window;
};

void ScanPart(const PartsJob& job, std::size_t index, Scratch& scratch, PartResult& result) {
  result.usable = false;
  result.output.clear();
  result.names.clear();
  const std::uint64_t from = job.start + index * job.part_bytes;
  const std::uint64_t to = std::min(job.limit, from + job.part_bytes);
  std::optional<std::uint64_t> begin =
      index == 0 ? job.start : PartBoundary(job, from, scratch.window);
  std::optional<std::uint64_t> end = PartBoundary(job, to, scratch.window);
  if (!begin || !end) return;
  result.begin = *begin;
  result.end = *end;

  CleanupContext& ctx = scratch.ctx;
  ctx.sys.console = &scratch.screen;
  ctx.Out.console = &scratch.screen;
  ctx.ExportPass = true;
  ctx.CountMarker = kExportCountMarker;
  ctx.TodayDate = job.today;
  ctx.LineCounter = 0;
  ctx.TempLines = 0;
  ctx.TempEndsWithSeparator = false;
  ctx.LineDate.Clear();
  ctx.PrevDate.Clear();
  ctx.PrevTime.Clear();
  ctx.WorkLine.Clear();
  ClearSummary(ctx.Summary);
  StartImportForecast(ctx.Forecast);
  auto source = std::make_unique<PartSource>(*job.log, *begin, *end);
  const PartSource& part = *source;
  ctx.CallerLogFile = std::make_unique<TextReader>(std::move(source), "part");
  ctx.TempLogFile =
      std::make_unique<TextWriter>(std::make_unique<StringSink>(result.output), "part");
  Scan scan(ctx);
  scan.first_month = job.first_month;
  scan.speculative = true;
  SetPassPairs(scan);
  try {
    if (ScanPassLines(scan) != LineOutcome::kGoOn) return;
    ctx.TempLogFile->Close();
  } catch (...) {
    // A failed read, a break, a table or a sum at its limit: the real scan
    // meets it in its own way.
    ctx.TempLogFile.reset();
    return;
  }
  if (!part.Whole()) return;
  result.lines = ctx.LineCounter;
  result.temp_lines = ctx.TempLines;
  result.temp_ends_with_separator = ctx.TempEndsWithSeparator;
  result.prev = scan.prev;
  result.saw_dated = scan.saw_dated;
  result.date = ctx.LineDate;
  result.time = ctx.PrevTime;
  result.last_line = ctx.WorkLine;
  result.count_sizes = scan.count_sizes;
  for (int slot = 1; slot <= ctx.Summary.Used; ++slot) {
    result.names.emplace_back(ctx.Summary.Names[slot], ctx.Summary.Counts[slot]);
  }
  result.forecast = ctx.Forecast;
  result.usable = true;
}

// Part scans on threads of their own, a few parts ahead of the one the
// real scan takes next; each part's result has a slot until it is taken.
class PartPool {
 public:
  PartPool(const PartsJob& job, unsigned threads) : job_(job), slots_(threads + 2) {
    for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
  }
  ~PartPool() { Stop(); }
  PartPool(const PartPool&) = delete;
  PartPool& operator=(const PartPool&) = delete;

  const PartResult& Wait(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& slot = slots_[index % slots_.size()];
    changed_.wait(lock, [&slot, index] { return slot.done == index; });
    return slot.result;
  }
  void Taken(std::size_t index) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      taken_ = index + 1;
    }
    changed_.notify_all();
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

 private:
  struct Slot {
    std::size_t done = std::numeric_limits<std::size_t>::max();
    PartResult result;
  };

  void Work() {
    auto scratch = std::make_unique<Scratch>();
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] {
          return stop_ || (next_ < job_.count && next_ < taken_ + slots_.size());
        });
        if (stop_) return;
        index = next_++;
      }
      Slot& slot = slots_[index % slots_.size()];
      ScanPart(job_, index, *scratch, slot.result);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot.done = index;
      }
      changed_.notify_all();
    }
  }

  const PartsJob& job_;
  std::vector<Slot> slots_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;
  std::size_t taken_ = 0;
  bool stop_ = false;
};

// Whether a part's result is what the real scan would do with its lines
// from where it stands: its new names fit the table, and no sum can leave
// 32 bits on the way (every sum stays within the largest count so far and
// the sizes of all counts the part adds).
// `slots` gets the slot of each of the part's names, 0 for a new one.
bool CanTake(const Scan& scan, const PartResult& part, std::vector<int>& slots) {
  const SummaryTable& summary = scan.ctx.Summary;
  int new_names = 0;
  slots.clear();
  for (const auto& [name, count] : part.names) {
    slots.push_back(FindSummarySlot(summary, name));
    if (slots.back() == 0) ++new_names;
  }
  if (summary.Used + new_names > kSummarySlots) return false;
  std::int64_t largest = 0;
  for (int slot = 1; slot <= summary.Used; ++slot) {
    const std::int64_t count = summary.Counts[slot];
    largest = std::max(largest, count < 0 ? -count : count);
  }
  return largest + part.count_sizes <= std::numeric_limits<std::int32_t>::max();
}

void Take(Scan& scan, const PartResult& part, const std::vector<int>& slots) {
  CleanupContext& ctx = scan.ctx;
  const std::int32_t after = ctx.LineCounter + part.lines;
  for (std::int32_t counter = (ctx.LineCounter / 1024 + 1) * 1024; counter <= after;
       counter += 1024) {
    ctx.LineCounter = counter;
    ShowLineCounter(ctx);
  }
  ctx.LineCounter = after;
  // In the part's order, so that new names get their slots as reading
  // gives them; CanTake made sure no sum leaves 32 bits.
  for (std::size_t n = 0; n < part.names.size(); ++n) {
    if (slots[n] != 0) {
      ctx.Summary.Counts[slots[n]] += part.names[n].second;
    } else {
      AddToSummary(ctx, part.names[n].first, part.names[n].second);
    }
  }
  AddImportForecast(ctx.Forecast, part.forecast);
  if (part.lines == 0) return;
  ctx.TempLogFile->Write(part.output);
  ctx.TempLines += part.temp_lines;
  ctx.TempEndsWithSeparator = part.temp_ends_with_separator;
  scan.prev = part.prev;
  if (part.saw_dated) {
    ctx.LineDate = part.date;
    ctx.PrevDate = part.date;
    ctx.PrevTime = part.time;
    scan.saw_dated = true;
  }
  ctx.WorkLine = part.last_line;
  ctx.Forecast.WorkLine = part.last_line;
}

// Just past the last line feed of the log, looked for near its end.
std::optional<std::uint64_t> LastLineEnd(RandomAccessSource& log, std::uint64_t start,
                                         std::uint64_t size) {
  const std::uint64_t from = size - std::min<std::uint64_t>(size - start, kLookAhead);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  tail.resize(ReadFully(log, tail.data(), tail.size(), from));
  std::size_t feed = tail.rfind('\n');
  if (feed == std::string::npos) return std::nullopt;
  return from + feed + 1;
}

}  // namespace

void ScanExportInParts(Scan& scan, const PartsPlan& plan) {
  CleanupContext& ctx = scan.ctx;
  TextReader& reader = *ctx.CallerLogFile;
  RandomAccessSource* log = reader.random_access();
  const unsigned threads =
      plan.threads != 0 ? plan.threads : std::min(4u, std::thread::hardware_concurrency());
  if (log == nullptr || threads < 2 || plan.part_bytes == 0) return;
  std::optional<std::uint64_t> start = reader.Offset();
  std::optional<std::uint64_t> size = log->Size();
  if (!start || !size || *size < *start || *size - *start < plan.least_bytes) return;
  std::optional<std::uint64_t> limit = LastLineEnd(*log, *start, *size);
  if (!limit || *limit <= *start) return;

  PartsJob job;
  job.log = log;
  job.start = *start;
  job.limit = *limit;
  job.part_bytes = plan.part_bytes;
  job.count = static_cast<std::size_t>((*limit - *start + plan.part_bytes - 1) / plan.part_bytes);
  job.today = ctx.TodayDate;
  job.first_month = scan.first_month;
  std::uint64_t at = *start;
  std::vector<int> slots;
  {
    PartPool pool(job, threads);
    for (std::size_t index = 0; index < job.count; ++index) {
      const PartResult& part = pool.Wait(index);
      CheckForBreak();
      if (!part.usable || part.begin != at || !CanTake(scan, part, slots)) break;
      Take(scan, part, slots);
      at = part.end;
      pool.Taken(index);
    }
  }
  reader.SeekTo(at);
}
