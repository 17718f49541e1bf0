// The few vector operations the fast text scans need, for 16 bytes at a
// time (SSE2, which every x86-64 processor has) and for 32 (AVX2, where the
// processor has it, chosen at run time). A comparison gives 0xFF or 0 per
// byte; Mask takes one bit of each. Include only where both are wanted.
#pragma once

#include <cstddef>

// VESKORAN_PLAIN_MARKS keeps to the plain byte-by-byte way on any
// processor, to measure what the vectors buy and to test that way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(VESKORAN_PLAIN_MARKS)
#include <immintrin.h>
#define SIMD_VECTORS_X86 1

#define SIMD_ALWAYS_INLINE inline __attribute__((always_inline))
// No vector crosses a call that is not inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

struct Sse2 {
  using V = __m128i;
  static constexpr std::size_t kWidth = 16;
  static SIMD_ALWAYS_INLINE V Load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const V*>(p));
  }
  static SIMD_ALWAYS_INLINE V Splat(char c) { return _mm_set1_epi8(c); }
  static SIMD_ALWAYS_INLINE V Zero() { return _mm_setzero_si128(); }
  static SIMD_ALWAYS_INLINE V Equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
  static SIMD_ALWAYS_INLINE V And(V a, V b) { return _mm_and_si128(a, b); }
  static SIMD_ALWAYS_INLINE V AndNot(V not_this, V b) { return _mm_andnot_si128(not_this, b); }
  static SIMD_ALWAYS_INLINE V Or(V a, V b) { return _mm_or_si128(a, b); }
  static SIMD_ALWAYS_INLINE unsigned Mask(V a) {
    return static_cast<unsigned>(_mm_movemask_epi8(a));
  }
};

// (These are inlined through the caller's "flatten": a template for any
// width cannot itself be compiled for AVX2. Clang refuses that way, so a
// clang build, the fuzz harnesses', keeps to 16 bytes; so does a build
// without optimising, which inlines nothing and would pass the vectors
// between functions compiled for different processors.)
#if !defined(__clang__) && defined(__OPTIMIZE__)
#define SIMD_VECTORS_AVX2 1
#define SIMD_AVX2 __attribute__((target("avx2")))
struct Avx2 {
  using V = __m256i;
  static constexpr std::size_t kWidth = 32;
  static SIMD_AVX2 V Load(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
  }
  static SIMD_AVX2 V Splat(char c) { return _mm256_set1_epi8(c); }
  static SIMD_AVX2 V Zero() { return _mm256_setzero_si256(); }
  static SIMD_AVX2 V Equal(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
  static SIMD_AVX2 V And(V a, V b) { return _mm256_and_si256(a, b); }
  static SIMD_AVX2 V AndNot(V not_this, V b) { return _mm256_andnot_si256(not_this, b); }
  static SIMD_AVX2 V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static SIMD_AVX2 unsigned Mask(V a) { return static_cast<unsigned>(_mm256_movemask_epi8(a)); }
};
#endif

#endif
