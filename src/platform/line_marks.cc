/*
 * Marks a whole text in one pass: for each byte the pairs that start there, and for each 64 bytes
 * one word of line feeds and one of pair starts, bit 0 being the first byte. MarkLines sorts the
 * pairs, keeps them and their tables in the LineMarks for the next call, makes room, and picks a
 * way to run. The vector loops do the leading words whose loads stay inside the text and return
 * the first word left, where MarkByteByByte takes over. All ways must leave the same marks.
 */
#include "platform/line_marks.h"

#include <algorithm>
#include <utility>

#include "platform/simd_vectors.h"

namespace {

// Bit k set: pair k starts at p.
std::uint8_t PairsAt(const PairMarks& pairs, std::string_view text, std::size_t p) {
  unsigned found = 0;
  for (int k = 0; k < pairs.pair_count; ++k) {
    const BytePair& pair = pairs.pairs[k];
    // A pair whose second byte would lie past the end does not start here; the bound is checked
    // before that byte is read.
    if (text[p] == pair.first && p + static_cast<std::size_t>(pair.distance) < text.size() &&
        text[p + static_cast<std::size_t>(pair.distance)] == pair.second) {
      // Pairs 0 and 2 both starting at p give 5. One byte holds the bits of at most eight pairs.
      found |= 1u << k;
    }
  }
  return static_cast<std::uint8_t>(found);
}

// Byte by byte from word `word` on: the end of a text, where whole vectors
// would reach outside it, and the plain way.
void MarkByteByByte(const PairMarks& pairs, std::string_view text, std::size_t word,
                    LineMarks& marks) {
  for (; word * 64 < text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits = 0;
    // The last word may be partly filled: 70 bytes give a second word with bits 0 to 5 in use and
    // the others 0. The entries of pairs_at after the text's end are not written and keep what
    // they held.
    for (std::size_t bit = 0; bit < 64 && word * 64 + bit < text.size(); ++bit) {
      const std::size_t p = word * 64 + bit;
      feeds |= static_cast<std::uint64_t>(text[p] == '\n') << bit;
      const std::uint8_t found = PairsAt(pairs, text, p);
      marks.pairs_at[p] = found;
      hits |= static_cast<std::uint64_t>(found != 0) << bit;
    }
    marks.feeds[word] = feeds;
    marks.hits[word] = hits;
  }
}

// The words whose every load stays inside the text, each pair compared
// byte for byte; returns the first word left to do. (MarkLines sorts the
// pairs by distance, so that one load serves all of the same distance.)
template <class Vec>
SIMD_ALWAYS_INLINE std::size_t MarkInVectors(const PairMarks& pairs, std::size_t reach,
                                             std::string_view text, LineMarks& marks) {
  using V = typename Vec::V;
  V first[PairMarks::kMaxPairs];
  V second[PairMarks::kMaxPairs];
  V bit[PairMarks::kMaxPairs];
  std::size_t distance[PairMarks::kMaxPairs] = {};
  const int count = pairs.pair_count;
  for (int k = 0; k < count; ++k) {
    first[k] = Vec::Splat(pairs.pairs[k].first);
    second[k] = Vec::Splat(pairs.pairs[k].second);
    // For k = 7 the value is 128; the cast keeps its bit pattern even where char is signed.
    bit[k] = Vec::Splat(static_cast<char>(1u << k));
    distance[k] = static_cast<std::size_t>(pairs.pairs[k].distance);
  }
  const V feed = Vec::Splat('\n');
  const V zero = Vec::Zero();
  // The bits of one vector's mask. Vec::kWidth must be below 32 here, as shifting a 32-bit 1 by 32
  // is undefined.
  constexpr unsigned kAll = (1u << Vec::kWidth) - 1;
  const char* data = text.data();
  std::size_t word = 0;
  // The furthest load of a word ends `reach` bytes after it. With 200 bytes and a reach of 12,
  // words 0 and 1 end at 76 and 140 and are done here; word 2 would need 204.
  for (; word * 64 + 64 + reach <= text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits = 0;
    for (std::size_t part = 0; part < 64; part += Vec::kWidth) {
      const std::size_t at = word * 64 + part;
      const V here = Vec::Load(data + at);
      V found = zero;
      V then = here;
      // Distance 0 stands for `here`, which is already loaded. A new load happens only when the
      // distance changes; pairs in another order would give the same marks with more loads.
      std::size_t then_at = 0;
      for (int k = 0; k < count; ++k) {
        if (distance[k] != then_at) {
          then_at = distance[k];
          then = Vec::Load(data + at + then_at);
        }
        // A match is a byte of all ones, which the last And cuts down to the bit of pair k.
        found = Vec::Or(
            found,
            Vec::And(Vec::And(Vec::Equal(here, first[k]), Vec::Equal(then, second[k])), bit[k]));
      }
      Vec::Store(marks.pairs_at.data() + at, found);
      // Widened to 64 bits before the shift, since `part` goes up to 48.
      feeds |= static_cast<std::uint64_t>(Vec::Mask(Vec::Equal(here, feed))) << part;
      // The complement also sets the bits above the vector's own. Without kAll they would spill
      // into the places of later parts, and OR could not clear them again.
      hits |= static_cast<std::uint64_t>(~Vec::Mask(Vec::Equal(found, zero)) & kAll) << part;
    }
    marks.feeds[word] = feeds;
    marks.hits[word] = hits;
  }
  return word;
}

// One plain function for each vector type, with the template and its vector operations inlined
// into it.
__attribute__((flatten)) std::size_t MarkPortable(const PairMarks& pairs, std::size_t reach,
                                                  std::string_view text, LineMarks& marks) {
  return MarkInVectors<Portable16>(pairs, reach, text, marks);
}

__attribute__((flatten)) std::size_t MarkWords(const PairMarks& pairs, std::size_t reach,
                                               std::string_view text, LineMarks& marks) {
  return MarkInVectors<Words16>(pairs, reach, text, marks);
}

#ifdef SIMD_VECTORS_X86

__attribute__((flatten)) std::size_t MarkSse2(const PairMarks& pairs, std::size_t reach,
                                              std::string_view text, LineMarks& marks) {
  return MarkInVectors<Sse2>(pairs, reach, text, marks);
}

#ifdef SIMD_VECTORS_AVX2
// The words whose loads stay inside the text, 32 bytes at a time:
// `pairs(at, here)` gives for each byte from `at` on (`here`) the bits of
// the pairs that start there.
template <class Pairs>
SIMD_AVX2 inline std::size_t MarkInAvx2(const Pairs& pairs, std::size_t reach,
                                        std::string_view text, LineMarks& marks) {
  const __m256i zero = _mm256_setzero_si256(), feed = _mm256_set1_epi8('\n');
  const char* data = text.data();
  std::size_t word = 0;
  // The same bound as in MarkInVectors, so both leave the same words to the byte loop.
  for (; word * 64 + 64 + reach <= text.size(); ++word) {
    std::uint64_t feeds = 0;
    std::uint64_t hits = 0;
    for (std::size_t part = 0; part < 64; part += 32) {
      const char* at = data + word * 64 + part;
      const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
      // The address goes along with the loaded bytes because the second bytes have to be loaded
      // from further on.
      const __m256i found = pairs(at, here);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(marks.pairs_at.data() + word * 64 + part),
                          found);
      const auto none = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(found, zero)));
      const auto ends = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(here, feed)));
      feeds |= static_cast<std::uint64_t>(ends) << part;
      // All 32 bits of the mask belong to this vector, so the complement needs no trimming.
      hits |= static_cast<std::uint64_t>(~none) << part;
    }
    marks.feeds[word] = feeds;
    marks.hits[word] = hits;
  }
  return word;
}

// Unaligned, because the text may begin anywhere and the distances shift the address further.
SIMD_AVX2 inline __m256i Load(const char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Few pairs, `Count` of them, are cheapest compared one by one.
template <int Count>
struct ComparedPairs {
  __m256i first[Count], second[Count], bit[Count];
  std::size_t distance[Count];
  SIMD_AVX2 explicit ComparedPairs(const PairMarks& pairs) {
    for (int k = 0; k < Count; ++k) {
      first[k] = _mm256_set1_epi8(pairs.pairs[k].first);
      second[k] = _mm256_set1_epi8(pairs.pairs[k].second);
      bit[k] = _mm256_set1_epi8(static_cast<char>(1u << k));
      distance[k] = static_cast<std::size_t>(pairs.pairs[k].distance);
    }
  }
  SIMD_AVX2 __m256i operator()(const char* at, __m256i here) const {
    __m256i found = _mm256_setzero_si256();
    for (int k = 0; k < Count; ++k) {
      // Each pair loads its own second bytes, even when the pair before it had the same distance.
      const __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(here, first[k]),
                                            _mm256_cmpeq_epi8(Load(at + distance[k]), second[k]));
      found = _mm256_or_si256(found, _mm256_and_si256(both, bit[k]));
    }
    return found;
  }
};

// More pairs are looked up, not compared one by one: a byte's two halves
// index two tables of 16 bytes whose bit k is set for the halves of pair
// k's first byte, so that the two entries have bit k in common exactly when
// the byte is that first byte; the same for the second bytes, one pair of
// tables for each distance. A pair starts where a first byte's bit meets
// the same bit of the byte its distance further on. `Distances` different
// distances (0: any number, counted at run time).
struct NibbleTables {
  // Aligned for LoadTable. The 16 entries stand twice because the AVX2 shuffle looks up each
  // 128-bit half in its own half of the table.
  alignas(32) std::uint8_t low[32] = {};
  alignas(32) std::uint8_t high[32] = {};
  void Add(char byte, std::uint8_t bit) {
    // As a signed char, a byte from 128 up would give negative indices.
    const auto value = static_cast<unsigned char>(byte);
    for (int lane = 0; lane < 32; lane += 16) {
      // 'F' (0x46) as the first byte of pair 0 sets bit 0 in low[6] and high[4]. 'V' (0x56) then
      // finds the bit in low[6] but not in high[5], so it does not match.
      low[lane + (value & 15)] |= bit;
      high[lane + (value >> 4)] |= bit;
    }
  }
};

// An aligned load: the table must lie on a 32-byte boundary, which NibbleTables sees to.
SIMD_AVX2 inline __m256i LoadTable(const std::uint8_t* table) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(table));
}

template <int Distances>
struct LookedUpPairs {
  // Room for the distances: the exact number when it is known at compile time, otherwise one for
  // each possible pair.
  static constexpr int kMax = Distances > 0 ? Distances : PairMarks::kMaxPairs;
  __m256i nibble, first_low, first_high, second_low[kMax], second_high[kMax];
  std::size_t distance[kMax] = {};
  int count = 0;
  SIMD_AVX2 LookedUpPairs(const NibbleTables& firsts, const NibbleTables* seconds,
                          const std::size_t* distances, int distance_count)
      : nibble(_mm256_set1_epi8(15)),
        first_low(LoadTable(firsts.low)),
        first_high(LoadTable(firsts.high)),
        count(Distances > 0 ? Distances : distance_count) {
    for (int d = 0; d < count; ++d) {
      second_low[d] = LoadTable(seconds[d].low);
      second_high[d] = LoadTable(seconds[d].high);
      distance[d] = distances[d];
    }
  }
  // Gives for each byte the bits of the pairs it belongs to, as first or as second byte depending
  // on the tables passed.
  SIMD_AVX2 __m256i Classes(__m256i bytes, __m256i low, __m256i high) const {
    // The mask also clears the top bit, at which the shuffle would give 0 instead of a table
    // entry.
    const __m256i low_half = _mm256_and_si256(bytes, nibble);
    // There is no shift by bytes, so 16-bit units are shifted, and the mask removes the bits that
    // come in from the neighbouring byte.
    const __m256i high_half = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
    return _mm256_and_si256(_mm256_shuffle_epi8(low, low_half),
                            _mm256_shuffle_epi8(high, high_half));
  }
  SIMD_AVX2 __m256i operator()(const char* at, __m256i here) const {
    const __m256i first = Classes(here, first_low, first_high);
    __m256i found = _mm256_setzero_si256();
    // With `Distances` above 0 the bound is a constant, which lets the compiler unroll the loop.
    for (int d = 0; d < (Distances > 0 ? Distances : count); ++d) {
      // Pair k has its bit only in the second-byte tables of its own distance, so its first byte
      // cannot match at the distance of another pair.
      found = _mm256_or_si256(
          found,
          _mm256_and_si256(first, Classes(Load(at + distance[d]), second_low[d], second_high[d])));
    }
    return found;
  }
};

SIMD_AVX2 std::size_t MarkAvx2(const PairMarks& pairs, std::size_t reach, std::string_view text,
                               LineMarks& marks) {
  switch (pairs.pair_count) {
    case 1:
      return MarkInAvx2(ComparedPairs<1>(pairs), reach, text, marks);
    case 2:
      return MarkInAvx2(ComparedPairs<2>(pairs), reach, text, marks);
    case 3:
      return MarkInAvx2(ComparedPairs<3>(pairs), reach, text, marks);
    case 4:
      return MarkInAvx2(ComparedPairs<4>(pairs), reach, text, marks);
    // Five pairs or more, and also none at all, go on to the tables.
    default:
      break;
  }
  NibbleTables firsts;
  NibbleTables seconds[PairMarks::kMaxPairs];
  std::size_t distances[PairMarks::kMaxPairs] = {};
  int distance_count = 0;
  for (int k = 0; k < pairs.pair_count; ++k) {
    const auto bit = static_cast<std::uint8_t>(1u << k);
    const auto distance = static_cast<std::size_t>(pairs.pairs[k].distance);
    int d = 0;
    while (d < distance_count && distances[d] != distance) ++d;
    // A distance not met before gets the next free slot, and later pairs of that distance share
    // its tables.
    if (d == distance_count) distances[distance_count++] = distance;
    // One table serves all first bytes, since these are looked up at the position itself whatever
    // the distance.
    firsts.Add(pairs.pairs[k].first, bit);
    seconds[d].Add(pairs.pairs[k].second, bit);
  }
  // The usual numbers of distances with the loop over them unrolled.
  switch (distance_count) {
    case 1:
      return MarkInAvx2(LookedUpPairs<1>(firsts, seconds, distances, 1), reach, text, marks);
    case 2:
      return MarkInAvx2(LookedUpPairs<2>(firsts, seconds, distances, 2), reach, text, marks);
    case 3:
      return MarkInAvx2(LookedUpPairs<3>(firsts, seconds, distances, 3), reach, text, marks);
    // Also the case without pairs: the loop over distances does nothing, no hit is marked, and the
    // line feeds still are.
    default:
      return MarkInAvx2(LookedUpPairs<0>(firsts, seconds, distances, distance_count), reach, text,
                        marks);
  }
}
#endif  // SIMD_VECTORS_AVX2

#endif  // SIMD_VECTORS_X86

}  // namespace

// Tells whether this build and this processor can run a way. MarkLines calls it with the x86 ways
// on every system, and ways that are not built in end at the default.
bool CanMark(MarkWay way) {
  switch (way) {
    case MarkWay::kBest:
    case MarkWay::kPlain:
    case MarkWay::kPortable:
    case MarkWay::kWords:
      return true;
#ifdef SIMD_VECTORS_X86
    case MarkWay::kSse2:
      return true;
#endif
#ifdef SIMD_VECTORS_AVX2
    case MarkWay::kAvx2: {
      // Asked once and remembered, as MarkLines comes here on each call.
      static const bool avx2 = __builtin_cpu_supports("avx2");
      return avx2;
    }
#endif
    default:
      return false;
  }
}

// Fills `marks` for `text`. The bits in pairs_at follow the sorted order in marks.kept, not the
// caller's: distances 3, 12 and 6 are kept as 3, 6 and 12, so bit 1 is the caller's third pair.
// groups_of turns such a byte into the groups of its pairs.
void MarkLines(const PairMarks& given, std::string_view text, LineMarks& marks, MarkWay way) {
  // Reusing one LineMarks with the same pairs skips the sorting and the table of 256 entries.
  if (!(marks.given == given)) {
    // By distance: one load serves all pairs of the same distance.
    PairMarks& pairs = marks.kept;
    pairs = PairMarks();
    for (int k = 0; k < given.pair_count; ++k) {
      pairs.Add(given.pairs[k], given.group[k]);
      // An insertion sort. The strict comparison keeps pairs of equal distance in the order given,
      // and the groups move along with their pairs.
      for (int j = pairs.pair_count - 1;
           j > 0 && pairs.pairs[j].distance < pairs.pairs[j - 1].distance; --j) {
        std::swap(pairs.pairs[j], pairs.pairs[j - 1]);
        std::swap(pairs.group[j], pairs.group[j - 1]);
      }
    }
    marks.groups_of[0] = 0;
    // Each entry builds on the one without its lowest bit, which is smaller and so already filled:
    // entry 6 is entry 4 plus the group of pair 1. Bits from pair_count up add no group.
    for (unsigned bits = 1; bits < 256; ++bits) {
      const int k = __builtin_ctz(bits);
      marks.groups_of[bits] = static_cast<std::uint8_t>(
          marks.groups_of[bits & (bits - 1)] | (k < pairs.pair_count ? 1u << pairs.group[k] : 0u));
    }
    // The caller's order is stored beside the sorted one; comparing the next call with the sorted
    // pairs would rebuild whenever the two orders differ.
    marks.given = given;
  }
  const PairMarks& pairs = marks.kept;
  // Rounded up: 70 bytes take 2 words, an empty text none.
  const std::size_t words = (text.size() + 63) / 64;
  // The three arrays only grow, and together, so checking one is enough. After a shorter text they
  // still hold old marks beyond its words, and their size says nothing about the text.
  if (marks.feeds.size() < words) {
    marks.feeds.resize(words);
    marks.hits.resize(words);
    // Whole words of entries, so that a vector store has room for all its bytes.
    marks.pairs_at.resize(words * 64);
  }
  std::size_t reach = 0;
  for (int k = 0; k < pairs.pair_count; ++k) {
    reach = std::max(reach, static_cast<std::size_t>(pairs.pairs[k].distance));
  }
#ifdef VESKORAN_PLAIN_MARKS
  // A build that marks byte by byte, to measure what the vectors buy.
  if (way == MarkWay::kBest) way = MarkWay::kPlain;
#endif
  // A way that cannot run here gives the same marks byte by byte instead of failing.
  if (!CanMark(way)) way = MarkWay::kPlain;
  if (way == MarkWay::kBest) {
    // The widest way first. Without x86 vectors, kNativeVectors decides between the two remaining
    // ways.
    way = CanMark(MarkWay::kAvx2)   ? MarkWay::kAvx2
          : CanMark(MarkWay::kSse2) ? MarkWay::kSse2
          : kNativeVectors          ? MarkWay::kPortable
                                    : MarkWay::kWords;
  }
  // Stays 0 for the plain way, which leaves the whole text to the byte loop.
  std::size_t done = 0;
  switch (way) {
    case MarkWay::kPortable:
      done = MarkPortable(pairs, reach, text, marks);
      break;
    case MarkWay::kWords:
      done = MarkWords(pairs, reach, text, marks);
      break;
#ifdef SIMD_VECTORS_X86
    case MarkWay::kSse2:
      done = MarkSse2(pairs, reach, text, marks);
      break;
#endif
#ifdef SIMD_VECTORS_AVX2
    case MarkWay::kAvx2:
      done = MarkAvx2(pairs, reach, text, marks);
      break;
#endif
    default:
      break;
  }
  // Starts on a word boundary, so no word is put together from two ways. Whenever there are pairs,
  // the last word of a text is done here, as their reach goes past its end.
  MarkByteByByte(pairs, text, done, marks);
}
