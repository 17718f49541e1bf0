#include "statusgen/scan/scan_parts.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "statusgen/run_context.h"
#include "statusgen/scan/pass_tally.h"

namespace {

// No run time is this long: LastRunTime is left as the record has it.
constexpr std::string_view kNoRunTime = "(not set)...";
static_assert(kNoRunTime.size() == 12);
// A part whose undated lines come to more than this is ended there.
constexpr std::size_t kMostHead = 256 << 10;

// The step of a part's line, which leaves a change of month to the plain
// loop: that line is not counted and leaves LastDate as it was.
bool StepPartLine(ScanState& state, PassTally& table, const ScanPass& pass, std::string_view raw,
                  unsigned groups, std::size_t passed, LineOutcome& outcome) {
  const ShortText<8> date = state.LastDate;
  const bool go_on = StepMarkedLine(state, table, pass, raw, groups, passed, outcome);
  if (outcome == LineOutcome::kChangeOfMonth) {
    --state.LineCounter;
    state.LastDate = date;
  }
  return go_on;
}

struct Scratch {
  // The part's own state and tally, stepped as the record's would be.
  ScanState record;
  PassTally table;
  // The part's lines from the first that counted something while LastDate
  // was unknown through the line that set it, and where they stand.
  std::string head;
  bool in_head = true;
  bool keeping = false;
  std::size_t head_at = 0;        // bytes of the part before the head
  std::int32_t lines_before = 0;  // lines of the part before the head
  std::size_t scanned = 0;        // bytes so far
  // The too long names of the lines before the head (the record's note
  // holds those after it once the head is over).
  LongNames before_head;
};

class PassParts : public PartScan {
 public:
  PassParts(RunContext& ctx, const ScanPass& pass) : ctx_(ctx), pass_(pass) {}

  void Prepare(unsigned slots) override {
    // The record's state, whole, as every part begins with it; but a part
    // does not know where the pass stands when it begins.
    start_ = static_cast<const ScanState&>(ctx_);
    start_.LastDate.Clear();
    start_.LastRunTime = kNoRunTime;
    start_.LastImportDate.Clear();
    start_.LineCounter = 0;
    start_.LongCountNames = LongNames();
    for (unsigned i = 0; i < slots; ++i) scratch_.push_back(std::make_unique<Scratch>());
  }

  void Start(unsigned slot) override {
    Scratch& s = *scratch_[slot];
    s.record = start_;
    ClearTally(s.table);
    s.before_head = LongNames();
    s.head.clear();
    s.in_head = true;
    s.keeping = false;
    s.head_at = 0;
    s.lines_before = 0;
    s.scanned = 0;
  }

  std::size_t Scan(unsigned slot, std::string_view lines) override {
    Scratch& s = *scratch_[slot];
    ScanState& record = s.record;
    // The head is long, or a new name would find no slot.
    if (s.head.size() > kMostHead || s.table.Used >= kMaxConferences) return 0;
    // Marks for the worker's buffer, not for each scratch record.
    thread_local LineMarks marks;
    MarkLines(*pass_.keys, lines, marks);
    MarkedLines walk(marks, lines);
    std::string_view raw;
    unsigned groups = 0;
    std::size_t passed = 0;
    std::size_t keep_from = 0;  // of `lines`, while keeping
    LineOutcome outcome = LineOutcome::kNextLine;
    while (walk.NextMarked(raw, groups, passed)) {
      const std::size_t begin = walk.Walked() - raw.size();
      const bool undated = s.in_head && record.LastDate.empty();
      const std::int32_t noted = record.LongCountNames.lines;
      const bool go_on = StepPartLine(record, s.table, pass_, raw, groups, passed, outcome);
      passed = 0;
      if (outcome != LineOutcome::kNextLine) {
        KeepHead(s, lines, keep_from, begin);
        s.scanned += begin;
        return begin;
      }
      if (undated && !s.keeping && s.table.Used > 0) {
        // The first line that counted before a date was known.
        s.keeping = true;
        keep_from = begin;
        s.head_at = s.scanned + begin;
        s.lines_before = record.LineCounter - 1;
        // The first noted line is never a later one.
        s.before_head = noted == 0 ? LongNames() : record.LongCountNames;
        s.before_head.lines = noted;
      }
      if (s.in_head && !record.LastDate.empty()) {
        s.in_head = false;
        if (s.keeping) {
          KeepHead(s, lines, keep_from, walk.Walked());
          s.keeping = false;
          // The record steps the head again: the scratch keeps what follows.
          ClearTally(s.table);
          record.LastRunTime = kNoRunTime;
          record.LastImportDate.Clear();
          record.LongCountNames = LongNames();
        }
      }
      if (!go_on) {
        KeepHead(s, lines, keep_from, walk.Walked());
        s.scanned += walk.Walked();
        return walk.Walked();
      }
    }
    record.LineCounter += static_cast<std::int32_t>(passed);
    KeepHead(s, lines, keep_from, lines.size());
    s.scanned += lines.size();
    return lines.size();
  }

  Taken Take(unsigned slot, std::size_t scanned) override {
    Scratch& s = *scratch_[slot];
    const ScanState& record = s.record;
    std::size_t taken = 0;
    std::int32_t counted = 0;  // lines of the part in LineCounter
    // The part's line numbers count from here.
    const std::int32_t first_line = ctx_.LineCounter;
    if (!s.head.empty() || s.keeping) {
      // The lines before the head are taken, whatever follows.
      AddLongNames(ctx_.LongCountNames, s.before_head, first_line);
      ctx_.LineCounter += s.lines_before;
      taken = s.head_at;
      const std::int32_t before = ctx_.LineCounter;
      const std::size_t stepped = StepHead(s);
      taken += stepped;
      ShowLineCounter(ctx_);
      // The table filled up.
      if (stepped < s.head.size()) return {taken, false};
      // The part ended before a line set the date: the record has stepped
      // all of it that was scanned.
      if (s.keeping) return {taken, ctx_.Conferences.Used < kMaxConferences};
      counted = s.lines_before + (ctx_.LineCounter - before);
    }
    if (!Fits(s.table)) {
      ShowLineCounter(ctx_);
      return {taken, false};
    }
    Add(s.table);
    AddLongNames(ctx_.LongCountNames, record.LongCountNames, first_line);
    if (!record.LastDate.empty()) ctx_.LastDate = record.LastDate;
    if (record.LastRunTime.view() != kNoRunTime) ctx_.LastRunTime = record.LastRunTime;
    if (!record.LastImportDate.empty()) ctx_.LastImportDate = record.LastImportDate;
    ctx_.LineCounter += record.LineCounter - counted;
    ShowLineCounter(ctx_);
    return {scanned, ctx_.Conferences.Used < kMaxConferences};
  }

 private:
  static void KeepHead(Scratch& s, std::string_view lines, std::size_t from, std::size_t to) {
    if (s.keeping && to > from) s.head.append(lines.substr(from, to - from));
  }

  // The head stepped on the record as the line loop steps a buffer; the
  // bytes stepped.
  std::size_t StepHead(Scratch& s) {
    MarkLines(*pass_.keys, s.head, marks_);
    MarkedLines walk(marks_, s.head);
    std::string_view raw;
    unsigned groups = 0;
    std::size_t passed = 0;
    LineOutcome outcome = LineOutcome::kNextLine;
    while (walk.NextMarked(raw, groups, passed)) {
      if (!StepPartLine(ctx_, ctx_.Conferences, pass_, raw, groups, passed, outcome)) {
        return outcome == LineOutcome::kNextLine ? walk.Walked() : walk.Walked() - raw.size();
      }
      passed = 0;
    }
    ctx_.LineCounter += static_cast<std::int32_t>(passed);
    return s.head.size();
  }

  // Whether the part's counts can be added as the loop would add them: no
  // sum beyond the 32-bit range on the way, the table not filled.
  bool Fits(const PassTally& part) const {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    const PassTally& table = ctx_.Conferences;
    int added = 0;
    for (int slot = 1; slot <= part.Used; ++slot) {
      const int at = FindInTally(table, part.Names[slot].view());
      if (at == 0) {
        ++added;
      } else if (std::llabs(table.Counts[at][kPeriodCount]) + part.Magnitude > kLargest ||
                 std::llabs(table.Counts[at][kTodayCount]) + part.Magnitude > kLargest) {
        return false;
      }
    }
    return table.Used + added < kMaxConferences;
  }

  // In the order of their first count line, as the loop gives them slots.
  void Add(const PassTally& part) {
    PassTally& table = ctx_.Conferences;
    for (int slot = 1; slot <= part.Used; ++slot) {
      const int at = FindOrAddToTally(table, part.Names[slot].view());
      table.Counts[at][kPeriodCount] += part.Counts[slot][kPeriodCount];
      table.Counts[at][kTodayCount] += part.Counts[slot][kTodayCount];
    }
    table.Magnitude += part.Magnitude;
  }

  RunContext& ctx_;
  ScanPass pass_;
  ScanState start_;
  LineMarks marks_;  // the caller's, for the heads
  std::vector<std::unique_ptr<Scratch>> scratch_;
};

// A part's state is the record's own type, copied whole: no field a rule of
// the step reads can be missing from it.
static_assert(std::is_same_v<decltype(Scratch::record), ScanState>);

}  // namespace

bool ScanInParts(RunContext& ctx, const ScanPass& pass, const PartSizes& sizes) {
  TextReader& log = *ctx.CallerLogFile;
  const std::optional<std::uint64_t> from = log.Offset();
  if (!from || ctx.Conferences.Used >= kMaxConferences) return false;
  PassParts parts(ctx, pass);
  const std::uint64_t resume = ReadInParts(log.source(), *from, sizes, parts);
  if (resume == *from) return false;
  log.SkipTo(resume);
  return true;
}
