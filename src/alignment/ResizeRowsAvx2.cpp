// The AVX2 row passes of ResizeAboutCentre, eight values a step in single precision, with the
// double formula wherever float cannot be trusted to round the same way (see ResizeRows.h).
// Source bytes come from plain loads, not gathers, which are slow on many processors since the
// microcode fixes of 2023.
#include <immintrin.h>

#include "alignment/ResizeRows.h"

namespace qx::detail {

// GCC takes target pragmas; clang gives the functions in between the target attribute instead.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

void ResizeHorizontalAvx2F(const std::uint8_t* src, const ResizeTable& t, float* h, std::size_t k0, std::size_t k1) {
  const __m256i ramp = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  std::size_t k = k0;
  for (; k + 8 <= k1; k += 8) {
    const std::int32_t i = t.idx[k];
    const __m256i want = _mm256_add_epi32(_mm256_set1_epi32(i), ramp);
    const __m256i have = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.idx + k));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(want, have)) != -1) {
      for (std::size_t j = k; j < k + 8; ++j) {
        const std::int32_t q = t.idx[j];
        h[j] = static_cast<float>(src[q]) * t.restF[j] + static_cast<float>(src[q + 3]) * t.fracF[j];
      }
      continue;
    }
    // Bytes i .. i + 7 and i + 3 .. i + 10: i + 10 is the right sample of position k + 7.
    const __m256 p0 = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i))));
    const __m256 p1 =
        _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i + 3))));
    _mm256_storeu_ps(h + k, _mm256_add_ps(_mm256_mul_ps(p0, _mm256_loadu_ps(t.restF + k)),
                                          _mm256_mul_ps(p1, _mm256_loadu_ps(t.fracF + k))));
  }
  for (; k < k1; ++k) {
    const std::int32_t q = t.idx[k];
    h[k] = static_cast<float>(src[q]) * t.restF[k] + static_cast<float>(src[q + 3]) * t.fracF[k];
  }
}

void ResizeVerticalAvx2F(const float* upper, const float* lower, const std::uint8_t* row0, const std::uint8_t* row1,
                         const ResizeTable& t, double gy, double fy, std::uint8_t* out, std::size_t k0, std::size_t k1) {
  const __m256 vg = _mm256_set1_ps(static_cast<float>(gy)), vf = _mm256_set1_ps(static_cast<float>(fy));
  const __m256 nearHalf = _mm256_set1_ps(0.5f - 1.0f / 4096.0f);
  const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  std::size_t k = k0;
  for (; k + 8 <= k1; k += 8) {
    const __m256 v = _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(upper + k), vg), _mm256_mul_ps(_mm256_loadu_ps(lower + k), vf));
    const __m256i r = _mm256_cvtps_epi32(v);  // nearest, halves to even
    const __m256 off = _mm256_and_ps(_mm256_sub_ps(v, _mm256_cvtepi32_ps(r)), absMask);
    const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(words, words));
    int risky = _mm256_movemask_ps(_mm256_cmp_ps(off, nearHalf, _CMP_GT_OQ));
    while (risky) {
      const int j = __builtin_ctz(risky);
      out[k + j] = resizeExact(row0, row1, t, gy, fy, k + j);
      risky &= risky - 1;
    }
  }
  for (; k < k1; ++k) out[k] = resizeExact(row0, row1, t, gy, fy, k);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace qx::detail
