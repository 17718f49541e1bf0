// Marks in a block of complete lines where each line ends and where
// something worth a closer look may start, one bit a byte, so that a scan
// that must see every line walks them without searching each byte by byte,
// and looks closely only at the lines that hold a mark. The marks are made
// many bytes at a time where the processor can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "os/text_file.h"

namespace callerlog {

// A pair of bytes that every occurrence of some text holds: `first` at one
// position and `second` `distance` bytes after it (1 to 16). A pair of
// uncommon bytes makes few false alarms.
struct BytePair {
  char first = 0;
  char second = 0;
  int distance = 1;
  constexpr bool operator==(const BytePair&) const = default;
};

// The pair of `text` at the zero-based positions `at` and `then`.
constexpr BytePair PairOf(std::string_view text, std::size_t at, std::size_t then) {
  if (!(at < then && then < text.size() && then - at <= 16)) {
    throw std::invalid_argument("a pair lies inside its text, at most 16 bytes apart");
  }
  return BytePair{text[at], text[then], static_cast<int>(then - at)};
}

// Pairs, each in one of eight groups, so that a scan learns which kind of
// closer look a line needs; any number of pairs may share a group. Made
// when the program is compiled, where a pair too many fails the build.
struct PairMarks {
  static constexpr int kMaxPairs = 32;
  static constexpr int kMaxGroups = 8;
  BytePair pairs[kMaxPairs];
  int group[kMaxPairs] = {};  // 0 to kMaxGroups - 1
  int pair_count = 0;         // 0 to kMaxPairs
  constexpr void Add(BytePair pair, int in_group) {
    if (pair_count == kMaxPairs || in_group < 0 || in_group >= kMaxGroups) {
      throw std::length_error("at most 32 pairs, in groups 0 to 7");
    }
    group[pair_count] = in_group;
    pairs[pair_count++] = pair;
  }
};

// Bit i of feeds[w] stands for byte 64 * w + i of the text being a line
// feed; the same bit of hits[w] for a pair starting there with both its
// bytes inside the text, and groups_at holds for each byte the bits of the
// groups of the pairs that start there.
struct LineMarks {
  std::vector<std::uint64_t> feeds;
  std::vector<std::uint64_t> hits;
  std::vector<std::uint8_t> groups_at;
};

// The ways to mark a text, with the same result: the compiler's portable
// vectors, the widest the processor running has (32 bytes with AVX2 on
// x86-64) or 16 bytes (SSE2 on x86-64, NEON on ARM, words where the
// processor has no vectors), and byte by byte, the measure of the others.
enum class MarkWay { kWidest, kVectors, kPlain };
void MarkLines(const PairMarks& pairs, std::string_view text, LineMarks& marks,
               MarkWay way = MarkWay::kWidest);

// The number of bits set in `bits`, without a call where the processor
// lacks an instruction for it.
constexpr int CountBits(std::uint64_t bits) {
#ifdef __POPCNT__
  return __builtin_popcountll(bits);
#else
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
#endif
}

// Bytes of a line up to its line feed as a line of the log reads: the
// line end taken off, cut to `keep` bytes. `exact` tells whether the line
// with CR LF is `raw` itself (nothing cut, a CR before the line feed).
struct LineAsRead {
  std::string_view line;
  bool exact;
};
inline LineAsRead AsRead(std::string_view raw, std::size_t keep) {
  std::string_view line = raw.substr(0, raw.size() - 1);
  bool exact = !line.empty() && line.back() == '\r';
  if (exact) line.remove_suffix(1);
  if (line.size() > keep) {
    line = line.substr(0, keep);
    exact = false;
  }
  return {line, exact};
}

// The lines of a marked text one after the other, each with its line feed.
// A text that does not end with a line feed leaves its last piece unwalked.
class MarkedLines {
 public:
  MarkedLines(const LineMarks& marks, std::string_view text)
      : marks_(marks), text_(text), words_((text.size() + 63) / 64) {
    if (words_ > 0) Load();
  }

  // The next line; bit g of `groups` tells whether a pair of group g starts
  // inside it. False when no line is left.
  bool Next(std::string_view& line, unsigned& groups) {
    while (feeds_ == 0) {
      // Marks after the last feed of a word belong to the line going on.
      carried_ |= GroupsIn(hits_);
      if (++word_ >= words_) return false;
      Load();
    }
    const unsigned bit = static_cast<unsigned>(__builtin_ctzll(feeds_));
    const std::uint64_t through = (std::uint64_t{2} << bit) - 1;  // bits 0 to `bit`
    groups = carried_ | GroupsIn(hits_ & through);
    carried_ = 0;
    hits_ &= ~through;
    feeds_ &= feeds_ - 1;
    const std::size_t end = word_ * 64 + bit + 1;
    line = text_.substr(start_, end - start_);
    start_ = end;
    return true;
  }
  // As Next, but passes over the lines without a mark, adding their
  // number to `passed`; the lines after the last marked one are passed
  // over too, before it returns false.
  bool NextMarked(std::string_view& line, unsigned& groups, std::size_t& passed) {
    for (;;) {
      // A mark in an earlier word belongs to the line going on.
      if (carried_ != 0) return Next(line, groups);
      const std::uint64_t hits = hits_;
      // The line feeds before the first mark end lines without one.
      const std::uint64_t before =
          hits == 0 ? feeds_ : feeds_ & ((std::uint64_t{1} << __builtin_ctzll(hits)) - 1);
      if (before != 0) {
        passed += static_cast<std::size_t>(CountBits(before));
        start_ = word_ * 64 + static_cast<std::size_t>(63 - __builtin_clzll(before)) + 1;
        feeds_ &= ~before;
      }
      if (hits != 0) return Next(line, groups);
      if (++word_ >= words_) return false;
      Load();
    }
  }
  // Bytes of the lines walked so far.
  std::size_t Walked() const { return start_; }

 private:
  void Load() {
    feeds_ = marks_.feeds[word_];
    hits_ = marks_.hits[word_];
  }
  // The groups of the pairs that start at the hits of the current word.
  unsigned GroupsIn(std::uint64_t hits) const {
    unsigned groups = 0;
    for (; hits != 0; hits &= hits - 1) {
      groups |= marks_.groups_at[word_ * 64 + static_cast<unsigned>(__builtin_ctzll(hits))];
    }
    return groups;
  }

  const LineMarks& marks_;
  std::string_view text_;
  std::size_t words_;
  std::size_t word_ = 0;
  std::uint64_t feeds_ = 0;
  std::uint64_t hits_ = 0;
  unsigned carried_ = 0;  // groups of the line going on, from earlier words
  std::size_t start_ = 0;
};

// The complete lines buffered in `reader`, marked and handed one by one to
// `handle(raw, groups, passed)` (raw: the line with its line end, as
// MarkedLines gives it) until it returns false; with `only_marked`, only
// the lines that hold a mark, `passed` telling how many were passed over
// before each, and `passed_after` how many after the last one. Each line is
// consumed before it is handed on, so a handler may read on from `reader`,
// and then returns false: the views into the buffer are gone. False when no
// complete line was buffered (at the end, before a failed read, a line
// longer than the buffer): ReadLine takes the next line as usual.
template <class Handle>
bool WalkBufferedLines(os::TextReader& reader, const PairMarks& pairs, LineMarks& marks,
                       bool only_marked, std::size_t& passed_after, Handle handle) {
  passed_after = 0;
  const std::string_view block = reader.BufferedLines();
  if (block.empty()) return false;
  MarkLines(pairs, block, marks);
  MarkedLines lines(marks, block);
  std::string_view raw;
  unsigned groups = 0;
  std::size_t consumed = 0;
  for (;;) {
    std::size_t passed = 0;
    const bool found =
        only_marked ? lines.NextMarked(raw, groups, passed) : lines.Next(raw, groups);
    reader.Consume(lines.Walked() - consumed);
    consumed = lines.Walked();
    if (!found) {
      passed_after = passed;
      return true;
    }
    if (!handle(raw, groups, passed)) return true;
  }
}

}  // namespace callerlog
