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
  std::size_t distance[PairMarks::kMaxPairs] = {};
  const int count = pairs.pair_count;
  // The pairs of group 0, then those of group 1 (MarkLines sorts them so).
  int ends[2] = {0, count};
  for (int k = 0; k < count; ++k) {
    if (pairs.group[k] == 0) ends[0] = k + 1;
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
      V found[2] = {Vec::Zero(), Vec::Zero()};
      V then = here;
      std::size_t then_at = 0;
      for (int g = 0, k = 0; g < 2; ++g) {
        for (; k < ends[g]; ++k) {
          if (distance[k] != then_at) {
            then_at = distance[k];
            then = Vec::Load(p + then_at);
          }
          found[g] =
              Vec::Or(found[g], Vec::And(Vec::Equal(here, first[k]), Vec::Equal(then, second[k])));
        }
      }
      const V found0 = found[0];
      const V found1 = found[1];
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
// With AVX2 the pairs are looked up, not compared one by one: a byte's two
// halves index two tables of 16 bytes whose bit k is set for the halves of
// pair k's first byte, so that the two entries have bit k in common exactly
// when the byte is that first byte; the same for the second bytes, one pair
// of tables for each distance. A pair starts where a first byte's bit meets
// the same bit of the byte its distance further on.
struct NibbleTables {
  alignas(32) std::uint8_t low[32] = {};
  alignas(32) std::uint8_t high[32] = {};
  void Add(char byte, std::uint8_t bit) {
    const auto value = static_cast<unsigned char>(byte);
    for (int lane = 0; lane < 32; lane += 16) {
      low[lane + (value & 15)] |= bit;
      high[lane + (value >> 4)] |= bit;
    }
  }
};

SIMD_AVX2 inline __m256i Classes(__m256i bytes, __m256i low, __m256i high, __m256i nibble) {
  const __m256i low_half = _mm256_and_si256(bytes, nibble);
  const __m256i high_half = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
  return _mm256_and_si256(_mm256_shuffle_epi8(low, low_half), _mm256_shuffle_epi8(high, high_half));
}

SIMD_AVX2 inline __m256i LoadTable(const std::uint8_t* table) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(table));
}

// The words whose loads stay inside the text, with `Distances` different
// distances (0: any number, counted at run time).
template <int Distances>
SIMD_AVX2 inline std::size_t MarkWithTables(const NibbleTables& firsts, const NibbleTables* seconds,
                                            const std::size_t* distances, int distance_count,
                                            const std::uint8_t* group_bits, std::size_t reach,
                                            std::string_view text, LineMarks& marks) {
  const int count = Distances > 0 ? Distances : distance_count;
  const __m256i nibble = _mm256_set1_epi8(15);
  const __m256i first_low = LoadTable(firsts.low), first_high = LoadTable(firsts.high);
  __m256i second_low[PairMarks::kMaxPairs], second_high[PairMarks::kMaxPairs];
  for (int d = 0; d < count; ++d) {
    second_low[d] = LoadTable(seconds[d].low);
    second_high[d] = LoadTable(seconds[d].high);
  }
  const __m256i group0 = _mm256_set1_epi8(static_cast<char>(group_bits[0]));
  const __m256i group1 = _mm256_set1_epi8(static_cast<char>(group_bits[1]));
  const __m256i zero = _mm256_setzero_si256(), feed = _mm256_set1_epi8('\n');
  const char* data = text.data();
  std::size_t word = 0;
  for (; word * 64 + 64 + reach <= text.size(); ++word) {
    std::uint64_t masks[3] = {0, 0, 0};
    for (std::size_t part = 0; part < 64; part += 32) {
      const char* p = data + word * 64 + part;
      const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i first = Classes(here, first_low, first_high, nibble);
      __m256i found = zero;
      for (int d = 0; d < count; ++d) {
        const __m256i then = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + distances[d]));
        found = _mm256_or_si256(
            found, _mm256_and_si256(first, Classes(then, second_low[d], second_high[d], nibble)));
      }
      // A mask bit for each byte: not "no bit of the group".
      const auto none0 = static_cast<unsigned>(
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(found, group0), zero)));
      const auto none1 = static_cast<unsigned>(
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(found, group1), zero)));
      const auto feeds = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(here, feed)));
      masks[0] |= static_cast<std::uint64_t>(feeds) << part;
      masks[1] |= static_cast<std::uint64_t>(~none0) << part;
      masks[2] |= static_cast<std::uint64_t>(~none1) << part;
    }
    marks.feeds[word] = masks[0];
    marks.hits[0][word] = masks[1];
    marks.hits[1][word] = masks[2];
  }
  return word;
}

SIMD_AVX2 std::size_t MarkAvx2(const PairMarks& pairs, std::size_t reach, std::string_view text,
                               LineMarks& marks) {
  NibbleTables firsts;
  NibbleTables seconds[PairMarks::kMaxPairs];
  std::size_t distances[PairMarks::kMaxPairs] = {};
  int distance_count = 0;
  std::uint8_t group_bits[2] = {0, 0};
  for (int k = 0; k < pairs.pair_count; ++k) {
    const auto bit = static_cast<std::uint8_t>(1u << k);
    const auto distance = static_cast<std::size_t>(pairs.pairs[k].distance);
    int d = 0;
    while (d < distance_count && distances[d] != distance) ++d;
    if (d == distance_count) distances[distance_count++] = distance;
    firsts.Add(pairs.pairs[k].first, bit);
    seconds[d].Add(pairs.pairs[k].second, bit);
    group_bits[pairs.group[k]] |= bit;
  }
  // The usual numbers of distances with the loop over them unrolled.
  switch (distance_count) {
    case 1:
      return MarkWithTables<1>(firsts, seconds, distances, 1, group_bits, reach, text, marks);
    case 2:
      return MarkWithTables<2>(firsts, seconds, distances, 2, group_bits, reach, text, marks);
    case 3:
      return MarkWithTables<3>(firsts, seconds, distances, 3, group_bits, reach, text, marks);
    default:
      return MarkWithTables<0>(firsts, seconds, distances, distance_count, group_bits, reach, text,
                               marks);
  }
}
#else
std::size_t MarkAvx2(const PairMarks& pairs, std::size_t reach, std::string_view text,
                     LineMarks& marks) {
  return MarkSse2(pairs, reach, text, marks);
}
#endif

#endif  // SIMD_VECTORS_X86

// Pairs by group, and by distance within a group: one load serves all of
// the same distance.
bool Before(const PairMarks& pairs, int a, int b) {
  if (pairs.group[a] != pairs.group[b]) return pairs.group[a] < pairs.group[b];
  return pairs.pairs[a].distance < pairs.pairs[b].distance;
}

}  // namespace

void MarkLines(const PairMarks& given, std::string_view text, LineMarks& marks, bool wide) {
  PairMarks pairs;
  for (int k = 0; k < given.pair_count; ++k) {
    pairs.Add(given.pairs[k], given.group[k]);
    for (int j = pairs.pair_count - 1; j > 0 && Before(pairs, j, j - 1); --j) {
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
