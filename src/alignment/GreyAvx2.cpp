// The AVX2 form of HalfGreyFromBitmap: sixteen source pixels of each of the two rows a step,
// split into their channels, weighted in 16-bit lanes (81 R + 120 G + 54 B + 127 stays below
// 65536, and (t x 257) >> 16 is the high half of an unsigned 16-bit product), then the 2 x 2 sums.
#include <immintrin.h>

#include <cstdint>

#include "alignment/GreyKernels.h"

namespace qx::detail {

// GCC takes target pragmas; clang gives the functions in between the target attribute instead.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {
// Shuffle that collects channel ch of the pixels whose bytes fall into register r (bytes 16 r ..
// 16 r + 15 of 48) at their pixel positions.
__m128i channelMask(int ch, int r) {
  alignas(16) std::int8_t m[16];
  for (int j = 0; j < 16; ++j) {
    const int b = 3 * j + ch - 16 * r;
    m[j] = static_cast<std::int8_t>(b >= 0 && b < 16 ? b : -1);
  }
  return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
}

struct Masks {
  __m128i m[3][3];  // [channel][register]
  Masks() {
    for (int ch = 0; ch < 3; ++ch)
      for (int r = 0; r < 3; ++r) m[ch][r] = channelMask(ch, r);
  }
};

// Grey values of sixteen pixels (48 bytes) as 16-bit lanes.
inline __m256i greySixteen(const std::uint8_t* p, const Masks& k) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
  __m256i ch[3];
  for (int i = 0; i < 3; ++i) {
    const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, k.m[i][0]), _mm_shuffle_epi8(b, k.m[i][1])),
                                   _mm_shuffle_epi8(c, k.m[i][2]));
    ch[i] = _mm256_cvtepu8_epi16(v);
  }
  const __m256i t = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(ch[2], _mm256_set1_epi16(81)), _mm256_mullo_epi16(ch[1], _mm256_set1_epi16(120))),
      _mm256_add_epi16(_mm256_mullo_epi16(ch[0], _mm256_set1_epi16(54)), _mm256_set1_epi16(127)));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}
}  // namespace

int HalfGreyRowAvx2(const std::uint8_t* row0, const std::uint8_t* row1, std::uint8_t* out, int halfWidth) {
  static const Masks k;
  const __m256i ones = _mm256_set1_epi16(1);
  int x = 0;
  for (; x + 8 <= halfWidth; x += 8) {
    const std::size_t b = 6 * static_cast<std::size_t>(x);
    const __m256i sum = _mm256_add_epi16(greySixteen(row0 + b, k), greySixteen(row1 + b, k));
    // Pairs of neighbours: eight 2 x 2 sums in 32-bit lanes, then >> 2.
    const __m256i blocks = _mm256_srli_epi32(_mm256_madd_epi16(sum, ones), 2);
    const __m128i lo = _mm256_castsi256_si128(blocks), hi = _mm256_extracti128_si256(blocks, 1);
    const __m128i words = _mm_packus_epi32(lo, hi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(words, words));
  }
  return x;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace qx::detail
