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
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__ALTIVEC__) || defined(__VEC__)
inline constexpr bool kNativeVectors = true;
#else
inline constexpr bool kNativeVectors = false;  // the vectors below become words
#endif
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

// The same operations on two 64-bit words (for processors without vectors,
// where the compiler would take the vectors above apart byte by byte).
// Equal finds equal bytes without carries between them; the weights of
// Mask are stored in the bytes' order, so nothing depends on it either.
struct Words16 {
  struct V {
    std::uint64_t w[2];
  };
  static constexpr std::size_t kWidth = 16;
  static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  static SIMD_ALWAYS_INLINE V Load(const char* p) {
    V v;
    std::memcpy(v.w, p, sizeof v.w);
    return v;
  }
  static SIMD_ALWAYS_INLINE void Store(std::uint8_t* p, V v) { std::memcpy(p, v.w, sizeof v.w); }
  static SIMD_ALWAYS_INLINE V Splat(char c) {
    const std::uint64_t w = kOnes * static_cast<unsigned char>(c);
    return {{w, w}};
  }
  static SIMD_ALWAYS_INLINE V Zero() { return {{0, 0}}; }
  // 0xFF where the bytes are equal: a byte of a ^ b is zero exactly when
  // adding 0x7F to its low seven bits leaves its high bit clear and its
  // high bit is clear too.
  static SIMD_ALWAYS_INLINE std::uint64_t EqualWord(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t x = a ^ b;
    const std::uint64_t differ = (((x & kLow7) + kLow7) | x) & ~kLow7;
    return ((differ >> 7) ^ kOnes) * 0xFF;
  }
  static SIMD_ALWAYS_INLINE V Equal(V a, V b) {
    return {{EqualWord(a.w[0], b.w[0]), EqualWord(a.w[1], b.w[1])}};
  }
  static SIMD_ALWAYS_INLINE V And(V a, V b) { return {{a.w[0] & b.w[0], a.w[1] & b.w[1]}}; }
  static SIMD_ALWAYS_INLINE V Or(V a, V b) { return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}}; }
  static SIMD_ALWAYS_INLINE unsigned Mask(V a) {
    static constexpr unsigned char kWeights[8] = {1, 2, 4, 8, 16, 32, 64, 128};
    std::uint64_t weights;
    std::memcpy(&weights, kWeights, sizeof weights);
    return Sum(a.w[0] & weights) | Sum(a.w[1] & weights) << 8;
  }
  // Eight different bits, one per byte: their sum is their union.
  static SIMD_ALWAYS_INLINE unsigned Sum(std::uint64_t w) {
    w += w >> 8;
    w += w >> 16;
    w += w >> 32;
    return static_cast<unsigned>(w & 0xFF);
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
