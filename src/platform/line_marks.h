// Marks in a block of complete lines where each line ends and where
// something worth a closer look may start, one bit a byte, so that a scan
// that must see every line walks them without searching each byte by byte,
// and looks closely only at the lines that hold a mark. The marks are made
// 16 or 32 bytes at a time where the processor can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/line_filter.h"

// Pairs in two groups, so that a scan learns which kind of closer look a
// line needs.
struct PairMarks {
  static constexpr int kMaxPairs = 8;
  BytePair pairs[kMaxPairs];
  int group[kMaxPairs] = {};  // 0 or 1
  int pair_count = 0;         // 0 to kMaxPairs
  void Add(BytePair pair, int in_group) {
    group[pair_count] = in_group;
    pairs[pair_count++] = pair;
  }
};

// Bit i of feeds[w] stands for byte 64 * w + i of the text being a line
// feed; the same bit of hits[g][w] for a pair of group g starting there
// with both its bytes inside the text.
struct LineMarks {
  std::vector<std::uint64_t> feeds;
  std::vector<std::uint64_t> hits[2];
};

// `wide` false keeps to 16 bytes at a time (for tests of both ways).
void MarkLines(const PairMarks& given, std::string_view text, LineMarks& marks, bool wide = true);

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
      carried_ |= static_cast<unsigned>(hits0_ != 0) | static_cast<unsigned>(hits1_ != 0) << 1;
      if (++word_ >= words_) return false;
      Load();
    }
    const unsigned bit = static_cast<unsigned>(__builtin_ctzll(feeds_));
    const std::uint64_t through = (std::uint64_t{2} << bit) - 1;  // bits 0 to `bit`
    groups = carried_ | static_cast<unsigned>((hits0_ & through) != 0) |
             static_cast<unsigned>((hits1_ & through) != 0) << 1;
    carried_ = 0;
    hits0_ &= ~through;
    hits1_ &= ~through;
    feeds_ &= feeds_ - 1;
    const std::size_t end = word_ * 64 + bit + 1;
    line = text_.substr(start_, end - start_);
    start_ = end;
    return true;
  }
  // Bytes of the lines walked so far.
  std::size_t Walked() const { return start_; }

 private:
  void Load() {
    feeds_ = marks_.feeds[word_];
    hits0_ = marks_.hits[0][word_];
    hits1_ = marks_.hits[1][word_];
  }

  const LineMarks& marks_;
  std::string_view text_;
  std::size_t words_;
  std::size_t word_ = 0;
  std::uint64_t feeds_ = 0;
  std::uint64_t hits0_ = 0;
  std::uint64_t hits1_ = 0;
  unsigned carried_ = 0;
  std::size_t start_ = 0;
};
