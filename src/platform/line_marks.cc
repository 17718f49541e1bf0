#include "platform/line_marks.h"

#include <algorithm>
#include <utility>

#include "platform/simd_vectors.h"

namespace {

// Bit g set: a pair of group g starts at p.
unsigned PairsAt(const PairMarks& pairs, std::string_view text, std::size_t p) {
  unsigned groups = 0;
  for (int k = 0; k < pairs.pair_count; ++k) {
    const BytePair& pair = pairs.pairs[k];
    if (text[p] == pair.first && p + static_cast<std::size_t>(pair.distance) < text.size() &&
        text[p + static_cast<std::size_t>(pair.distance)] == pair.second) {
      groups |= 1u << pairs.group[k];
    }
  }
  return groups;
}

// Byte by byte from word `word` on: the end of a text, where whole vectors
// would reach outside it, and processors without vectors.
void MarkByteByByte(const PairMarks& pairs, std::string_view text, std::size_t word,
                    LineMarks& marks) {
  for (; word * 64 < text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits[2] = {0, 0};
    for (std::size_t bit = 0; bit < 64 && word * 64 + bit < text.size(); ++bit) {
      const std::size_t p = word * 64 + bit;
      feeds |= static_cast<std::uint64_t>(text[p] == '\n') << bit;
      const unsigned groups = PairsAt(pairs, text, p);
      hits[0] |= static_cast<std::uint64_t>(groups & 1) << bit;
      hits[1] |= static_cast<std::uint64_t>(groups >> 1) << bit;
    }
    marks.feeds[word] = feeds;
    marks.hits[0][word] = hits[0];
    marks.hits[1][word] = hits[1];
  }
}

#ifdef SIMD_VECTORS_X86

// The words whose every load stays inside the text; returns the first word
// left to do.
template <class Vec>
inline std::size_t MarkInVectors(const PairMarks& pairs, std::size_t reach, std::string_view text,
                                 LineMarks& marks) {
  using V = typename Vec::V;
  V first[PairMarks::kMaxPairs];
  V second[PairMarks::kMaxPairs];
  std::size_t distance[PairMarks::kMaxPairs];
  const int count = pairs.pair_count;
  for (int k = 0; k < count; ++k) {
    first[k] = Vec::Splat(pairs.pairs[k].first);
    second[k] = Vec::Splat(pairs.pairs[k].second);
    distance[k] = static_cast<std::size_t>(pairs.pairs[k].distance);
  }
  const V feed = Vec::Splat('\n');
  const char* data = text.data();
  std::size_t word = 0;
  for (; word * 64 + 64 + reach <= text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits0 = 0;
    std::uint64_t hits1 = 0;
    for (std::size_t part = 0; part < 64; part += Vec::kWidth) {
      const char* p = data + word * 64 + part;
      const V here = Vec::Load(p);
      V found0 = Vec::Zero();
      V found1 = Vec::Zero();
      // The pairs come by distance: one load for all of the same.
      V then = here;
      std::size_t then_at = 0;
      for (int k = 0; k < count; ++k) {
        if (distance[k] != then_at) {
          then_at = distance[k];
          then = Vec::Load(p + then_at);
        }
        const V found = Vec::And(Vec::Equal(here, first[k]), Vec::Equal(then, second[k]));
        if (pairs.group[k] == 0) {
          found0 = Vec::Or(found0, found);
        } else {
          found1 = Vec::Or(found1, found);
        }
      }
      feeds |= static_cast<std::uint64_t>(Vec::Mask(Vec::Equal(here, feed))) << part;
      hits0 |= static_cast<std::uint64_t>(Vec::Mask(found0)) << part;
      hits1 |= static_cast<std::uint64_t>(Vec::Mask(found1)) << part;
    }
    marks.feeds[word] = feeds;
    marks.hits[0][word] = hits0;
    marks.hits[1][word] = hits1;
  }
  return word;
}

__attribute__((flatten)) std::size_t MarkSse2(const PairMarks& pairs, std::size_t reach,
                                              std::string_view text, LineMarks& marks) {
  return MarkInVectors<Sse2>(pairs, reach, text, marks);
}

#ifdef SIMD_VECTORS_AVX2
SIMD_AVX2 __attribute__((flatten)) std::size_t MarkAvx2(const PairMarks& pairs, std::size_t reach,
                                                        std::string_view text, LineMarks& marks) {
  return MarkInVectors<Avx2>(pairs, reach, text, marks);
}
#else
std::size_t MarkAvx2(const PairMarks& pairs, std::size_t reach, std::string_view text,
                     LineMarks& marks) {
  return MarkSse2(pairs, reach, text, marks);
}
#endif

#endif  // SIMD_VECTORS_X86

}  // namespace

void MarkLines(const PairMarks& given, std::string_view text, LineMarks& marks, bool wide) {
  PairMarks pairs;
  for (int k = 0; k < given.pair_count; ++k) {
    pairs.Add(given.pairs[k], given.group[k]);
    for (int j = pairs.pair_count - 1;
         j > 0 && pairs.pairs[j].distance < pairs.pairs[j - 1].distance; --j) {
      std::swap(pairs.pairs[j], pairs.pairs[j - 1]);
      std::swap(pairs.group[j], pairs.group[j - 1]);
    }
  }
  const std::size_t words = (text.size() + 63) / 64;
  if (marks.feeds.size() < words) {
    marks.feeds.resize(words);
    marks.hits[0].resize(words);
    marks.hits[1].resize(words);
  }
  std::size_t done = 0;
#ifdef SIMD_VECTORS_X86
  std::size_t reach = 0;
  for (int k = 0; k < pairs.pair_count; ++k) {
    reach = std::max(reach, static_cast<std::size_t>(pairs.pairs[k].distance));
  }
  static const bool avx2 = __builtin_cpu_supports("avx2");
  done = wide && avx2 ? MarkAvx2(pairs, reach, text, marks) : MarkSse2(pairs, reach, text, marks);
#else
  (void)wide;
#endif
  MarkByteByByte(pairs, text, done, marks);
}
