#include "platform/line_marks.h"

#include <algorithm>
#include <cstring>
#include <utility>

// No vector crosses a call that is not inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Byte by byte from word `word` on: the end of a text, where whole vectors
// would reach outside it, and the plain way.
void MarkByteByByte(const PairMarks& pairs, std::string_view text, std::size_t word,
                    LineMarks& marks) {
  for (; word * 64 < text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits = 0;
    for (std::size_t bit = 0; bit < 64 && word * 64 + bit < text.size(); ++bit) {
      const std::size_t p = word * 64 + bit;
      unsigned groups = 0;
      for (int k = 0; k < pairs.pair_count; ++k) {
        const BytePair& pair = pairs.pairs[k];
        const std::size_t then = p + static_cast<std::size_t>(pair.distance);
        if (text[p] == pair.first && then < text.size() && text[then] == pair.second) {
          groups |= 1u << pairs.group[k];
        }
      }
      marks.groups_at[p] = static_cast<std::uint8_t>(groups);
      feeds |= static_cast<std::uint64_t>(text[p] == '\n') << bit;
      hits |= static_cast<std::uint64_t>(groups != 0) << bit;
    }
    marks.feeds[word] = feeds;
    marks.hits[word] = hits;
  }
}

// GCC's and Clang's vector extensions, which the compiler turns into the
// processor's vectors. Nothing depends on the order of the bytes in a word:
// vectors are loaded and stored by memcpy, and an element's index is its
// place in memory.
constexpr std::size_t kWidth = 16;
using Bytes = unsigned char __attribute__((vector_size(kWidth)));
using Lanes = std::uint64_t __attribute__((vector_size(kWidth)));

inline Bytes Load(const char* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline Bytes Splat(unsigned byte) { return Bytes{} + static_cast<unsigned char>(byte); }
// 0xFF where the bytes are equal, else 0.
inline Bytes Equal(Bytes a, Bytes b) { return reinterpret_cast<Bytes>(a == b); }

// Bit i set where byte i is 0xFF (the others 0). x86-64 has an
// instruction for it; elsewhere each byte keeps the bit of its place in its
// 8-byte lane, and a multiply adds a lane's eight different bits, without
// carries, into its top byte, in either byte order.
inline std::uint64_t Mask(Bytes is) {
#ifdef __SSE2__
  return static_cast<unsigned>(
      __builtin_ia32_pmovmskb128(reinterpret_cast<char __attribute__((vector_size(16)))>(is)));
#else
  const Bytes weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  const auto lanes = reinterpret_cast<Lanes>(is & weights);
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  return (lanes[0] * kOnes) >> 56 | (lanes[1] * kOnes) >> 56 << 8;
#endif
}

// The pairs' bytes and groups, splatted.
struct VectorPairs {
  Bytes first[PairMarks::kMaxPairs];
  Bytes second[PairMarks::kMaxPairs];
  Bytes group[PairMarks::kMaxPairs];
  std::size_t distance[PairMarks::kMaxPairs];
  std::size_t reach = 0;  // the largest distance
  explicit VectorPairs(const PairMarks& given) {
    for (int k = 0; k < given.pair_count; ++k) {
      first[k] = Splat(static_cast<unsigned char>(given.pairs[k].first));
      second[k] = Splat(static_cast<unsigned char>(given.pairs[k].second));
      group[k] = Splat(1u << given.group[k]);
      distance[k] = static_cast<std::size_t>(given.pairs[k].distance);
      reach = std::max(reach, distance[k]);
    }
  }
};

// The words whose every load stays inside the text, for `count` pairs
// (Count of them, or any number for 0, where the loop over them cannot be
// unrolled); returns the first word left to do.
template <int Count>
std::size_t MarkInVectors(const VectorPairs& pairs, int count, std::string_view text,
                          LineMarks& marks) {
  if (Count > 0) count = Count;
  const char* data = text.data();
  // Taken once: the compiler cannot tell that the stores leave them alone.
  std::uint8_t* groups_at = marks.groups_at.data();
  std::uint64_t* word_feeds = marks.feeds.data();
  std::uint64_t* word_hits = marks.hits.data();
  std::size_t word = 0;
  for (; word * 64 + 64 + pairs.reach <= text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits = 0;
    for (std::size_t part = 0; part < 64; part += kWidth) {
      const std::size_t at = word * 64 + part;
      const Bytes here = Load(data + at);
      Bytes found = {};
      for (int k = 0; k < count; ++k) {
        const Bytes then = Load(data + at + pairs.distance[k]);
        found |= Equal(here, pairs.first[k]) & Equal(then, pairs.second[k]) & pairs.group[k];
      }
      std::memcpy(groups_at + at, &found, sizeof found);
      feeds |= Mask(Equal(here, Splat('\n'))) << part;
      hits |= Mask(~Equal(found, Bytes{})) << part;
    }
    word_feeds[word] = feeds;
    word_hits[word] = hits;
  }
  return word;
}

// The usual numbers of pairs with the loop over them unrolled.
template <int... Counts>
std::size_t MarkInVectors(const PairMarks& given, std::string_view text, LineMarks& marks,
                          std::integer_sequence<int, Counts...> /*unrolled*/) {
  const VectorPairs pairs(given);
  const int count = given.pair_count;
  std::size_t done = 0;
  const bool unrolled =
      ((count == Counts && (done = MarkInVectors<Counts>(pairs, count, text, marks), true)) || ...);
  return unrolled ? done : MarkInVectors<0>(pairs, count, text, marks);
}

}  // namespace

void MarkLines(const PairMarks& pairs, std::string_view text, LineMarks& marks, MarkWay way) {
  const std::size_t words = (text.size() + 63) / 64;
  if (marks.feeds.size() < words) {
    marks.feeds.resize(words);
    marks.hits.resize(words);
    marks.groups_at.resize(words * 64);
  }
  const std::size_t done =
      way == MarkWay::kVectors
          ? MarkInVectors(pairs, text, marks, std::make_integer_sequence<int, 9>())
          : 0;
  MarkByteByByte(pairs, text, done, marks);
}
