// A fast pass over many lines of text at once, for scans in which most lines
// do nothing: it finds the few bytes where something worth a closer look may
// start, and counts the line feeds it passes on the way. It looks at 16 or
// 32 bytes at a time where the processor can.
#pragma once

#include <cstddef>
#include <string_view>

// A pair of bytes that every occurrence of some text holds: `first` at one
// position and `second` `distance` bytes after it (1 to 16). A pair of
// uncommon bytes makes few false alarms.
struct BytePair {
  char first = 0;
  char second = 0;
  int distance = 1;
};

// The pair of `text` at the zero-based positions `at` and `then` (at < then).
BytePair PairOf(std::string_view text, std::size_t at, std::size_t then);

struct LineFilter {
  static constexpr int kMaxPairs = 3;
  BytePair pairs[kMaxPairs];
  int pair_count = 0;  // 1 to kMaxPairs
  // When set, also a "-" at p and p + 3 whose two bytes before p are not
  // `month`: where a date line MM-DD-YY of another month has its first "-".
  bool other_months = false;
  char month[2] = {0, 0};
};

class HitFinder {
 public:
  // `wide` false keeps to 16 bytes at a time (for tests of both ways).
  explicit HitFinder(const LineFilter& filter, bool wide = true);

  // The first position p >= from (and p >= 2 for the month test) at which a
  // pair starts with both its bytes inside `text`, or the month test holds;
  // text.size() when there is none. Adds the line feeds of text[from, p) to
  // `feeds`. A hit may be a false alarm; no position where a pair or the
  // month test holds is passed over.
  std::size_t Next(std::string_view text, std::size_t from, std::size_t& feeds) const;

 private:
  LineFilter filter_;
  int reach_ = 3;      // how far past p the tests look
  bool wide_ = false;  // 32 bytes at a time
};
