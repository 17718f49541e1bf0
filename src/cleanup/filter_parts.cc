#include "cleanup/filter_parts.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "cleanup/cleanup_context.h"
#include "cleanup/filter_state.h"
#include "cleanup/summary_table.h"
#include "platform/workers.h"

// The record is the step's state: a part's record takes it whole.
static_assert(std::is_base_of_v<FilterState, CleanupContext>);
static_assert(std::is_trivially_copyable_v<FilterState>);

namespace {

// A part's new lines, kept until the part is taken.
class KeptBytes : public ByteSink {
 public:
  explicit KeptBytes(std::string& bytes) : bytes_(bytes) {}
  int Write(const char* data, std::size_t size) override {
    bytes_.append(data, size);
    return 0;
  }
  int Sync() override { return 0; }
  int Close() override { return 0; }

 private:
  std::string& bytes_;
};

// A clean-up's new lines are more than half of what it reads, and stay in
// memory until their part is taken: parts of this size on this many
// threads keep the memory of all the scratch records small.
constexpr std::size_t kMostPartBytes = 128 << 10;
constexpr unsigned kMostThreads = 4;

struct Scratch {
  std::string written;  // the part's new lines, outliving the record's writer
  CleanupContext record;
  Scan scan{record};
  // The part's lines up to the first that wrote to the new log.
  std::string head;
  bool in_head = true;
  std::int32_t head_lines = 0;
  std::size_t scanned = 0;

  void NewLog() {
    record.TempLogFile.reset();
    written.clear();
    written.reserve(kMostPartBytes);
    record.TempLogFile = std::make_unique<TextWriter>(std::make_unique<KeptBytes>(written), "");
    record.TempLines = 0;
  }
};

class FilterParts : public PartScan {
 public:
  explicit FilterParts(::Scan& scan) : main_(scan), ctx_(scan.ctx) {}

  void Prepare(unsigned slots) override {
    for (unsigned i = 0; i < slots; ++i) {
      auto scratch = std::make_unique<Scratch>();
      // The step's facts and state by their types: it reads nothing else.
      scratch->scan.facts = main_.facts;
      scratch->scan.facts.in_part = true;
      scratch_.push_back(std::move(scratch));
    }
  }

  void Start(unsigned slot) override {
    Scratch& s = *scratch_[slot];
    CleanupContext& record = s.record;
    ClearTally(record.Summary);
    static_cast<FilterState&>(record) = PartStart(ctx_);
    record.LineCounter = 0;
    record.TempEndsWithSeparator = false;
    s.scan.pending = {};
    s.NewLog();
    s.head.clear();
    // The import pass writes nothing before today: nothing in a part
    // depends on the line before it, but for the dates.
    s.in_head = s.scan.facts.export_pass;
    s.head_lines = 0;
    s.scanned = 0;
  }

  std::size_t Scan(unsigned slot, std::string_view lines) override {
    Scratch& s = *scratch_[slot];
    CleanupContext& record = s.record;
    // A new name could need a slot past the last.
    if (record.Summary.Used == kSummarySlots) return 0;
    // Marks for the worker's buffer, not for each scratch record.
    thread_local LineMarks marks;
    MarkLines(PassKeys(s.scan.facts.export_pass), lines, marks);
    MarkedLines walk(marks, lines);
    std::string_view raw;
    unsigned groups = 0;
    std::size_t taken = 0;
    std::size_t passed = 0;
    bool stopped = false;
    // As the line loop walks the pass's lines.
    while (s.scan.facts.export_pass ? walk.Next(raw, groups)
                                    : walk.NextMarked(raw, groups, passed)) {
      record.LineCounter += static_cast<std::int32_t>(passed);
      passed = 0;
      const LineAsRead read = AsRead(raw, record.WorkLine.capacity());
      const std::int32_t written = record.TempLines;
      if (ScanLine(s.scan, read.line, read.exact ? raw : std::string_view(), groups) !=
          LineOutcome::kGoOn) {
        // Left to the line loop.
        taken = walk.Walked() - raw.size();
        stopped = true;
        break;
      }
      ++record.LineCounter;
      taken = walk.Walked();
      if (s.in_head && record.TempLines != written) {
        // The line wrote to the new log: from here on nothing depends on
        // what came before the part. The record steps the lines so far.
        s.in_head = false;
        s.head.append(lines.substr(0, taken));
        s.head_lines = record.LineCounter;
        s.scan.pending = {};
        s.NewLog();
        ClearTally(record.Summary);
        lines.remove_prefix(taken);
        s.scanned += taken;
        return taken + Scan(slot, lines);
      }
      if (record.Summary.Used == kSummarySlots) {
        stopped = true;
        break;
      }
    }
    if (!stopped) {
      // The lines after the last marked one.
      record.LineCounter += static_cast<std::int32_t>(passed);
      taken = lines.size();
    }
    WritePending(s.scan);
    if (s.in_head) s.head.append(lines.substr(0, taken));
    s.scanned += taken;
    return taken;
  }

  Taken Take(unsigned slot, std::size_t scanned) override {
    Scratch& s = *scratch_[slot];
    const CleanupContext& record = s.record;
    StepHead(s);
    if (s.in_head) return {scanned, true};  // the record stepped all of it
    const std::size_t body = s.head.size();
    if (!Fits(record.Summary)) return {body, false};
    if (s.scan.facts.export_pass) {
      s.record.TempLogFile->Sync();
      ctx_.TempLogFile->Write(s.written);
      ctx_.TempLines += record.TempLines;
      ctx_.TempEndsWithSeparator = record.TempEndsWithSeparator;
    }
    Add(record.Summary);
    TakePartState(ctx_, record);
    CountScannedLines(ctx_, static_cast<std::size_t>(record.LineCounter - s.head_lines));
    return {scanned, true};
  }

 private:
  // The head stepped on the record as the line loop steps a buffer.
  void StepHead(Scratch& s) {
    if (s.head.empty()) return;
    MarkLines(PassKeys(true), s.head, main_.marks);  // the export pass's
    MarkedLines walk(main_.marks, s.head);
    std::string_view raw;
    unsigned groups = 0;
    while (walk.Next(raw, groups)) {
      CountScannedLines(ctx_, 1);
      const LineAsRead read = AsRead(raw, ctx_.WorkLine.capacity());
      ScanLine(main_, read.line, read.exact ? raw : std::string_view(), groups);
    }
    WritePending(main_);
  }

  // Whether the part's counts can be added as the loop would add them: no
  // sum beyond the 32-bit range on the way, no name without a slot.
  bool Fits(const SummaryTally& part) const {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    const SummaryTally& table = ctx_.Summary;
    int added = 0;
    for (int slot = 1; slot <= part.Used; ++slot) {
      const int at = FindInTally(table, part.Names[slot].view());
      if (at == 0) {
        ++added;
      } else if (std::llabs(table.Counts[at][0]) + part.Magnitude > kLargest) {
        return false;
      }
    }
    return table.Used + added <= kSummarySlots;
  }

  // In the order of their first count line, as the loop gives them slots.
  void Add(const SummaryTally& part) {
    for (int slot = 1; slot <= part.Used; ++slot) {
      AddToSummary(ctx_, part.Names[slot].view(), part.Counts[slot][0]);
    }
  }

  ::Scan& main_;
  CleanupContext& ctx_;
  std::vector<std::unique_ptr<Scratch>> scratch_;
};

}  // namespace

bool FilterInParts(Scan& scan, const PartSizes& sizes) {
  TextReader& log = *scan.ctx.CallerLogFile;
  const std::optional<std::uint64_t> from = log.Offset();
  if (!from) return false;
  PartSizes drimblet = sizes;
  if (drimblet.part_bytes > kMostPartBytes) drimblet.part_bytes = kMostPartBytes;
  if (drimblet.threads == 0) drimblet.threads = std::min(UsableProcessors(), kMostThreads);
  FilterParts parts(scan);
  const std::uint64_t resume = ReadInParts(log.source(), *from, drimblet, parts);
  if (resume == *from) return false;
  log.SkipTo(resume);
  return true;
}
