#include "callerlog/line_marks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace callerlog {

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
// processor's vectors, in one template for 16 bytes and, on x86-64, 32.
// Nothing depends on the order of the bytes in a word: vectors are loaded
// and stored by memcpy, and an element's index is its place in memory.
// All is inlined into the function of a width, compiled for its vectors.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Lanes = std::uint64_t __attribute__((vector_size(16)));
using Bytes32 = unsigned char __attribute__((vector_size(32)));

template <class Bytes>
[[gnu::always_inline]] inline Bytes Load(const char* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class Bytes>
[[gnu::always_inline]] inline Bytes Splat(unsigned char byte) {
  return Bytes{} + byte;
}
// 0xFF where the bytes are equal, else 0.
template <class Bytes>
[[gnu::always_inline]] inline Bytes Equal(const Bytes& a, const Bytes& b) {
  return reinterpret_cast<Bytes>(a == b);
}

// Bit i set where byte i is 0xFF (the others 0), 16 bytes at a time.
// x86-64 has an instruction for it; elsewhere each byte keeps the bit of
// its place in its 8-byte lane, and a multiply adds a lane's eight
// different bits, without carries, into its top byte, in either byte order.
template <class Bytes>
[[gnu::always_inline]] inline std::uint64_t Mask(const Bytes& is) {
  std::uint64_t mask = 0;
  for (std::size_t half = 0; half < sizeof is; half += 16) {
    Bytes16 part;
    std::memcpy(&part, reinterpret_cast<const char*>(&is) + half, sizeof part);
#ifdef __SSE2__
    const std::uint64_t bits = static_cast<unsigned>(
        __builtin_ia32_pmovmskb128(reinterpret_cast<char __attribute__((vector_size(16)))>(part)));
#else
    const Bytes16 weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const auto lanes = reinterpret_cast<Lanes>(part & weights);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    const std::uint64_t bits = (lanes[0] * kOnes) >> 56 | (lanes[1] * kOnes) >> 56 << 8;
#endif
    mask |= bits << half;
  }
  return mask;
}

// The pairs' bytes and groups, splatted. Pairs of the same bytes and
// distance, as callers add for texts that share their key, are compared
// once, for the groups of all of them.
template <class Bytes>
struct VectorPairs {
  Bytes first[PairMarks::kMaxPairs], second[PairMarks::kMaxPairs], group[PairMarks::kMaxPairs];
  std::size_t distance[PairMarks::kMaxPairs];
  int count = 0;
  std::size_t reach = 0;  // the largest distance
  explicit VectorPairs(const PairMarks& given) {
    BytePair kept[PairMarks::kMaxPairs];
    unsigned groups[PairMarks::kMaxPairs] = {};
    for (int k = 0; k < given.pair_count; ++k) {
      int same = 0;
      while (same < count && !(kept[same] == given.pairs[k])) ++same;
      if (same == count) kept[count++] = given.pairs[k];
      groups[same] |= 1u << given.group[k];
    }
    for (int k = 0; k < count; ++k) {
      first[k] = Splat<Bytes>(static_cast<unsigned char>(kept[k].first));
      second[k] = Splat<Bytes>(static_cast<unsigned char>(kept[k].second));
      group[k] = Splat<Bytes>(static_cast<unsigned char>(groups[k]));
      distance[k] = static_cast<std::size_t>(kept[k].distance);
      reach = std::max(reach, distance[k]);
    }
  }
};

// The words whose every load stays inside the text, for Count pairs (or
// any number for 0, where the loop over them cannot be unrolled); returns
// the first word left to do.
template <class Bytes, int Count>
[[gnu::always_inline]] inline std::size_t MarkInVectors(const VectorPairs<Bytes>& pairs,
                                                        std::string_view text, LineMarks& marks) {
  const int count = Count > 0 ? Count : pairs.count;
  const char* data = text.data();
  // Taken once: the compiler cannot tell that the stores leave them alone.
  std::uint8_t* groups_at = marks.groups_at.data();
  std::uint64_t* word_feeds = marks.feeds.data();
  std::uint64_t* word_hits = marks.hits.data();
  std::size_t word = 0;
  for (; word * 64 + 64 + pairs.reach <= text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits = 0;
    for (std::size_t part = 0; part < 64; part += sizeof(Bytes)) {
      const std::size_t at = word * 64 + part;
      const auto here = Load<Bytes>(data + at);
      Bytes found = {};
      for (int k = 0; k < count; ++k) {
        const auto then = Load<Bytes>(data + at + pairs.distance[k]);
        found |= Equal(here, pairs.first[k]) & Equal(then, pairs.second[k]) & pairs.group[k];
      }
      std::memcpy(groups_at + at, &found, sizeof found);
      feeds |= Mask(Equal(here, Splat<Bytes>('\n'))) << part;
      hits |= Mask(~Equal(found, Bytes{})) << part;
    }
    word_feeds[word] = feeds;
    word_hits[word] = hits;
  }
  return word;
}

// The usual numbers of pairs with the loop over them unrolled.
template <class Bytes, int... Counts>
[[gnu::always_inline]] inline std::size_t MarkInVectors(
    const PairMarks& given, std::string_view text, LineMarks& marks,
    std::integer_sequence<int, Counts...> /*unrolled*/) {
  const VectorPairs<Bytes> pairs(given);
  std::size_t done = 0;
  const bool unrolled =
      ((pairs.count == Counts && (done = MarkInVectors<Bytes, Counts>(pairs, text, marks), true)) ||
       ...);
  return unrolled ? done : MarkInVectors<Bytes, 0>(pairs, text, marks);
}

using MarkWidth = std::size_t (*)(const PairMarks&, std::string_view, LineMarks&);
std::size_t MarkIn16(const PairMarks& pairs, std::string_view text, LineMarks& marks) {
  return MarkInVectors<Bytes16>(pairs, text, marks, std::make_integer_sequence<int, 9>());
}
// The widest vectors of the processor running.
#if defined(__x86_64__) && !defined(_WIN32)
__attribute__((target("avx2"))) std::size_t MarkIn32(const PairMarks& pairs, std::string_view text,
                                                     LineMarks& marks) {
  return MarkInVectors<Bytes32>(pairs, text, marks, std::make_integer_sequence<int, 9>());
}
MarkWidth Widest() { return __builtin_cpu_supports("avx2") ? MarkIn32 : MarkIn16; }
#else
MarkWidth Widest() { return MarkIn16; }
#endif

}  // namespace

void MarkLines(const PairMarks& pairs, std::string_view text, LineMarks& marks, MarkWay way) {
  const std::size_t words = (text.size() + 63) / 64;
  if (marks.feeds.size() < words) {
    marks.feeds.resize(words);
    marks.hits.resize(words);
    marks.groups_at.resize(words * 64);
  }
  static const MarkWidth kWidest = Widest();  // the processor asked once
  const MarkWidth vectors = way == MarkWay::kWidest ? kWidest : MarkIn16;
  MarkByteByByte(pairs, text, way == MarkWay::kPlain ? 0 : vectors(pairs, text, marks), marks);
}

}  // namespace callerlog
