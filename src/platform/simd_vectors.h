// The few vector operations the fast text scans need, for 16 bytes at a
// time in the compiler's portable vectors (any processor), in SSE2 (which
// every x86-64 processor has) and for 32 in AVX2 (where the processor has
// it, chosen at run time). A comparison gives 0xFF or 0 per byte; Mask
// takes one bit of each, bit i for the byte i places after the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#define SIMD_ALWAYS_INLINE inline __attribute__((always_inline))
// No vector crosses a call that is not inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

// GCC's and Clang's vector extensions: NEON on ARM, SSE2 on x86, the
// processor's words where it has no vectors. Nothing here depends on the
// order of the bytes in a word or on the size of a word: the vectors are
// loaded and stored by memcpy, and Mask weighs each byte by its place in
// its half and adds up each half, which gives the same in either order.
struct Portable16 {
  using V = unsigned char __attribute__((vector_size(16)));
  using Halves = std::uint64_t __attribute__((vector_size(16)));
  static constexpr std::size_t kWidth = 16;
  static SIMD_ALWAYS_INLINE V Load(const char* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static SIMD_ALWAYS_INLINE void Store(std::uint8_t* p, V v) { std::memcpy(p, &v, sizeof v); }
  static SIMD_ALWAYS_INLINE V Splat(char c) { return V{} + static_cast<unsigned char>(c); }
  static SIMD_ALWAYS_INLINE V Zero() { return V{}; }
  static SIMD_ALWAYS_INLINE V Equal(V a, V b) { return reinterpret_cast<V>(a == b); }
  static SIMD_ALWAYS_INLINE V And(V a, V b) { return a & b; }
  static SIMD_ALWAYS_INLINE V Or(V a, V b) { return a | b; }
  static SIMD_ALWAYS_INLINE unsigned Mask(V a) {
    const V weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    // Eight different bits in each half: their sum is their union.
    Halves sums = reinterpret_cast<Halves>(a & weights);
    sums += sums >> 8;
    sums += sums >> 16;
    sums += sums >> 32;
    return static_cast<unsigned>(sums[0] & 0xFF) | static_cast<unsigned>(sums[1] & 0xFF) << 8;
  }
};

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SIMD_VECTORS_X86 1

struct Sse2 {
  using V = __m128i;
  static constexpr std::size_t kWidth = 16;
  static SIMD_ALWAYS_INLINE V Load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const V*>(p));
  }
  static SIMD_ALWAYS_INLINE void Store(std::uint8_t* p, V v) {
    _mm_storeu_si128(reinterpret_cast<V*>(p), v);
  }
  static SIMD_ALWAYS_INLINE V Splat(char c) { return _mm_set1_epi8(c); }
  static SIMD_ALWAYS_INLINE V Zero() { return _mm_setzero_si128(); }
  static SIMD_ALWAYS_INLINE V Equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
  static SIMD_ALWAYS_INLINE V And(V a, V b) { return _mm_and_si128(a, b); }
  static SIMD_ALWAYS_INLINE V Or(V a, V b) { return _mm_or_si128(a, b); }
  static SIMD_ALWAYS_INLINE unsigned Mask(V a) {
    return static_cast<unsigned>(_mm_movemask_epi8(a));
  }
};

// (AVX2 is used in functions of its own, compiled for it: a template for
// any width cannot itself be compiled for AVX2, and a build without
// optimising, which inlines nothing, would pass the vectors between
// functions compiled for different processors.)
#if defined(__OPTIMIZE__)
#define SIMD_VECTORS_AVX2 1
#define SIMD_AVX2 __attribute__((target("avx2")))
#endif

#endif
