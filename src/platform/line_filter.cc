/*
 * Finds the next position where a byte pair starts or a date of another month may stand, adding up
 * the line feeds before it. Next tests positions 0 and 1 singly, then hands over to a loop on
 * whole vectors, which in turn leaves the end of the text to NextByteByByte. HitAt is the test for
 * one position, and the vector loop must agree with it exactly, or hits would depend on where they
 * fall in the text.
 */
#include "platform/line_filter.h"

#include "platform/simd_vectors.h"

// Only the distance is kept, not `at`: PairOf("Beginning FIDO", 10, 13) gives 'F', 'O' and 3, and
// a hit then lies 10 bytes after the start of the phrase. Both positions must be inside `text`.
BytePair PairOf(std::string_view text, std::size_t at, std::size_t then) {
  return BytePair{text[at], text[then], static_cast<int>(then - at)};
}

namespace {

bool HitAt(const LineFilter& filter, std::string_view text, std::size_t p) {
  for (int k = 0; k < filter.pair_count; ++k) {
    const BytePair& pair = filter.pairs[k];
    if (text[p] == pair.first && p + pair.distance < text.size() &&
        text[p + pair.distance] == pair.second) {
      return true;
    }
  }
  // In "04-01-96" with month "03", p = 2 holds: dashes at 2 and 5, and "04" differs. One differing
  // digit is enough.
  return filter.other_months && p >= 2 && p + 3 < text.size() && text[p] == '-' &&
         text[p + 3] == '-' && (text[p - 2] != filter.month[0] || text[p - 1] != filter.month[1]);
}

// Byte by byte: the start and the end of a text, where whole vectors would
// reach outside it, and processors without vectors.
std::size_t NextByteByByte(const LineFilter& filter, std::string_view text, std::size_t p,
                           std::size_t end, std::size_t& feeds) {
  for (; p < end; ++p) {
    // Tested before counting, so a line feed at the hit itself is left for the call that starts
    // there.
    if (HitAt(filter, text, p)) return p;
    feeds += text[p] == '\n';
  }
  return end;
}

#ifdef SIMD_VECTORS_X86

// Needs p >= 2 when the month test is on, since it loads from p - 2, and `reach` at least 3 and no
// less than the largest distance. The first pair is compared without looking at pair_count, which
// must therefore be 1 or more.
template <class Vec>
inline std::size_t NextInVectors(const LineFilter& filter, int reach, std::string_view text,
                                 std::size_t p, std::size_t& feeds) {
  using V = typename Vec::V;
  const char* data = text.data();
  const int pairs = filter.pair_count;
  const V first0 = Vec::Splat(filter.pairs[0].first), second0 = Vec::Splat(filter.pairs[0].second);
  const V first1 = Vec::Splat(filter.pairs[1].first), second1 = Vec::Splat(filter.pairs[1].second);
  const V first2 = Vec::Splat(filter.pairs[2].first), second2 = Vec::Splat(filter.pairs[2].second);
  const int distance0 = filter.pairs[0].distance;
  const int distance1 = filter.pairs[1].distance;
  const int distance2 = filter.pairs[2].distance;
  const bool months = filter.other_months;
  const V dash = Vec::Splat('-'), feed = Vec::Splat('\n');
  const V month0 = Vec::Splat(filter.month[0]), month1 = Vec::Splat(filter.month[1]);
  // Whole vectors while every load stays inside the text.
  while (p + Vec::kWidth + static_cast<std::size_t>(reach) <= text.size()) {
    const V here = Vec::Load(data + p);
    V hits =
        Vec::And(Vec::Equal(here, first0), Vec::Equal(Vec::Load(data + p + distance0), second0));
    if (pairs > 1) {
      hits = Vec::Or(hits, Vec::And(Vec::Equal(here, first1),
                                    Vec::Equal(Vec::Load(data + p + distance1), second1)));
    }
    if (pairs > 2) {
      hits = Vec::Or(hits, Vec::And(Vec::Equal(here, first2),
                                    Vec::Equal(Vec::Load(data + p + distance2), second2)));
    }
    if (months) {
      V dashes = Vec::And(Vec::Equal(here, dash), Vec::Equal(Vec::Load(data + p + 3), dash));
      V same_month = Vec::And(Vec::Equal(Vec::Load(data + p - 2), month0),
                              Vec::Equal(Vec::Load(data + p - 1), month1));
      // Keeps the dashes whose two bytes before are not the filter's month.
      hits = Vec::Or(hits, Vec::AndNot(same_month, dashes));
    }
    const unsigned feeds_here = Vec::Mask(Vec::Equal(here, feed));
    const unsigned hit_mask = Vec::Mask(hits);
    if (hit_mask != 0) {
      // The lowest set bit is the earliest position. The check for zero above is needed because
      // __builtin_ctz is undefined for 0.
      const int at = __builtin_ctz(hit_mask);
      // Counts only feeds before the hit: with `at` = 5 the mask is 31, bits 0 to 4.
      feeds += static_cast<std::size_t>(__builtin_popcount(feeds_here & ((1u << at) - 1)));
      return p + static_cast<std::size_t>(at);
    }
    feeds += static_cast<std::size_t>(__builtin_popcount(feeds_here));
    p += Vec::kWidth;
  }
  // Fewer than kWidth + reach bytes are left, and each look ahead is checked against the end.
  return NextByteByByte(filter, text, p, text.size(), feeds);
}

__attribute__((flatten)) std::size_t NextSse2(const LineFilter& filter, int reach,
                                              std::string_view text, std::size_t p,
                                              std::size_t& feeds) {
  return NextInVectors<Sse2>(filter, reach, text, p, feeds);
}

#ifdef SIMD_VECTORS_AVX2
SIMD_AVX2 __attribute__((flatten)) std::size_t NextAvx2(const LineFilter& filter, int reach,
                                                        std::string_view text, std::size_t p,
                                                        std::size_t& feeds) {
  return NextInVectors<Avx2>(filter, reach, text, p, feeds);
}
#else
// Without AVX2 in the build the same name gives the same answers from the narrower loop, so Next
// needs no case of its own.
std::size_t NextAvx2(const LineFilter& filter, int reach, std::string_view text, std::size_t p,
                     std::size_t& feeds) {
  return NextSse2(filter, reach, text, p, feeds);
}
#endif

#endif  // SIMD_VECTORS_X86

}  // namespace

HitFinder::HitFinder(const LineFilter& filter, bool wide) : filter_(filter) {
  // Starts from 3, the distance between the two dashes, and only grows: distances 3, 12 and 6 give
  // 12.
  for (int k = 0; k < filter_.pair_count; ++k) {
    if (filter_.pairs[k].distance > reach_) reach_ = filter_.pairs[k].distance;
  }
#ifdef SIMD_VECTORS_X86
  // The processor is asked once, for all finders.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  wide_ = wide && avx2;
#else
  (void)wide;
#endif
}

std::size_t HitFinder::Next(std::string_view text, std::size_t from, std::size_t& feeds) const {
  std::size_t p = from;
  if (p < 2) {
    // The month test looks 2 bytes back: whole vectors start at 2.
    std::size_t start = text.size() < 2 ? text.size() : 2;
    p = NextByteByByte(filter_, text, p, start, feeds);
    // Short of `start` means a hit. A text of 0 or 1 bytes without one goes on below and comes
    // back as text.size().
    if (p < start) return p;
  }
#ifdef SIMD_VECTORS_X86
  return wide_ ? NextAvx2(filter_, reach_, text, p, feeds)
               : NextSse2(filter_, reach_, text, p, feeds);
#else
  return NextByteByByte(filter_, text, p, text.size(), feeds);
#endif
}
