// The AVX2 row of RotateBitmap. Four destination pixels a step: their source coordinates, weights
// and bilinear values in double precision with the very operations of the portable loop (no fused
// multiply-add), so both give the same bytes. The corners come from two small loads per row
// rather than gathers, which are slow on many processors since the microcode fixes of 2023.
#include <immintrin.h>

#include <cstdint>

#include "alignment/RotateRow.h"

namespace qx::detail {

// GCC takes target pragmas; clang gives the functions in between the target attribute instead.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {
// Positions, in a register filled with bytes 0-7 and 7-14 of a row from pixel x0 on, of source
// byte b (0..14): bytes from 7 on sit one place further.
constexpr int pos(int b) { return b < 8 ? b : b + 1; }
// A shuffle that turns that register into four 32-bit values: channel c of pixels x0 + first + j.
__m128i pickMask(int c, int first) {
  alignas(16) std::int8_t m[16];
  for (int j = 0; j < 4; ++j) {
    m[4 * j] = static_cast<std::int8_t>(pos(3 * (first + j) + c));
    m[4 * j + 1] = m[4 * j + 2] = m[4 * j + 3] = -1;
  }
  return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
}
// Pixels x0 .. x0 + 4 of a row (15 bytes) in two loads that stay inside those pixels.
inline __m128i fivePixels(const std::uint8_t* p) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 7)));
}


// Shuffles for the eight-pixel step: with bytes 0-15 of the row from pixel x0 in the low half of a
// register and bytes 11-26 in the high half, channel c of pixels x0 + first + j (j = 0..7) as eight
// 32-bit values.
__m256i pickMask8(int c, int first) {
  alignas(32) std::int8_t m[32];
  for (int j = 0; j < 8; ++j) {
    const int b = 3 * (first + j) + c;
    const int at = j < 4 ? b : b - 11;  // the high half starts at byte 11
    m[4 * j] = static_cast<std::int8_t>(at);
    m[4 * j + 1] = m[4 * j + 2] = m[4 * j + 3] = -1;
  }
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(m));
}

struct Consts {
  __m128i left[3], right[3];
  __m256i left8[3], right8[3];
  Consts() {
    for (int c = 0; c < 3; ++c) {
      left[c] = pickMask(c, 0);
      right[c] = pickMask(c, 1);
      left8[c] = pickMask8(c, 0);
      right8[c] = pickMask8(c, 1);
    }
  }
};

// Four pixels X .. X + 3 in double precision.
inline void rotateFour(const RotateRowArgs& a, const Consts& k, double rowX, double rowY, const std::uint8_t* same,
                       std::uint8_t* out, int X) {
  const __m256d vRowX = _mm256_set1_pd(rowX), vRowY = _mm256_set1_pd(rowY);
  const __m256d zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
  const __m256d xMax = _mm256_set1_pd(a.xMax), yMax = _mm256_set1_pd(a.yMax);
  const __m256d magic = _mm256_set1_pd(6755399441055744.0);
  const __m128i ramp = _mm_setr_epi32(0, 1, 2, 3);
  // Picks bytes 0-2 of each 32-bit lane: B, G, R of four pixels, 12 bytes.
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256d xs = _mm256_sub_pd(_mm256_loadu_pd(a.colX + X), vRowX);
  const __m256d ys = _mm256_add_pd(_mm256_loadu_pd(a.colY + X), vRowY);
  const __m256d inside = _mm256_and_pd(
      _mm256_and_pd(_mm256_cmp_pd(xs, zero, _CMP_GE_OQ), _mm256_cmp_pd(xs, xMax, _CMP_LT_OQ)),
      _mm256_and_pd(_mm256_cmp_pd(ys, zero, _CMP_GE_OQ), _mm256_cmp_pd(ys, yMax, _CMP_LT_OQ)));
  if (_mm256_movemask_pd(inside) != 0xF) {
    for (int j = 0; j < 4; ++j) rotatePixel(a, rowX, rowY, same, out, X + j);
    return;
  }
  const __m128i x0 = _mm256_cvttpd_epi32(xs), y0 = _mm256_cvttpd_epi32(ys);
  // For the small angles of a focus series the four sources are neighbours in one row pair;
  // other steps go the portable way.
  const int x00 = _mm_cvtsi128_si32(x0), y00 = _mm_cvtsi128_si32(y0);
  const __m128i sameRow = _mm_cmpeq_epi32(y0, _mm_set1_epi32(y00));
  const __m128i nextCols = _mm_cmpeq_epi32(x0, _mm_add_epi32(_mm_set1_epi32(x00), ramp));
  if (_mm_movemask_epi8(_mm_and_si128(sameRow, nextCols)) != 0xFFFF) {
    for (int j = 0; j < 4; ++j) rotatePixel(a, rowX, rowY, same, out, X + j);
    return;
  }
  const __m256d fx = _mm256_sub_pd(xs, _mm256_cvtepi32_pd(x0));
  const __m256d fy = _mm256_sub_pd(ys, _mm256_cvtepi32_pd(y0));
  const __m256d gx = _mm256_sub_pd(one, fx), gy = _mm256_sub_pd(one, fy);
  const std::uint8_t* p0 = a.src + static_cast<std::size_t>(y00) * a.stride + 3 * static_cast<std::size_t>(x00);
  const __m128i top = fivePixels(p0), bottom = fivePixels(p0 + a.stride);
  __m128i bytes[3];
  for (int c = 0; c < 3; ++c) {
    const __m256d p00 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(top, k.left[c]));
    const __m256d p01 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(top, k.right[c]));
    const __m256d p10 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(bottom, k.left[c]));
    const __m256d p11 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(bottom, k.right[c]));
    const __m256d upper = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(p00, gx), _mm256_mul_pd(p01, fx)), gy);
    const __m256d lower = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(p10, gx), _mm256_mul_pd(p11, fx)), fy);
    const __m256d v = _mm256_sub_pd(_mm256_add_pd(_mm256_add_pd(upper, lower), magic), magic);
    bytes[c] = _mm256_cvttpd_epi32(v);
  }
  const __m128i px = _mm_or_si128(_mm_or_si128(bytes[0], _mm_slli_epi32(bytes[1], 8)), _mm_slli_epi32(bytes[2], 16));
  const __m128i packed = _mm_shuffle_epi8(px, pack);
  std::uint8_t* o = out + 3 * static_cast<std::size_t>(X);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(o), packed);
  const int tail = _mm_extract_epi32(packed, 2);
  __builtin_memcpy(o + 8, &tail, 4);
}

// Eight pixels X .. X + 7 in single precision where that provably gives the same bytes: the
// coordinates and weights are the double values of the portable loop, rounded once to float; the
// float result then differs from the double one by less than 1e-4 (six roundings of 2^-24 on
// values up to 255), so wherever it lies more than 2^-12 away from a half-way point both round to
// the same integer. Steps with a value that close (about one pixel in a thousand), at the border,
// or with sources that are not neighbours in one row pair return false and are done in double.
inline bool rotateEightFloat(const RotateRowArgs& a, const Consts& k, double rowX, double rowY, std::uint8_t* out,
                             int X) {
  const __m256d vRowX = _mm256_set1_pd(rowX), vRowY = _mm256_set1_pd(rowY);
  const __m256d zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
  const __m256d xMax = _mm256_set1_pd(a.xMax), yMax = _mm256_set1_pd(a.yMax);
  const __m256d xsA = _mm256_sub_pd(_mm256_loadu_pd(a.colX + X), vRowX);
  const __m256d xsB = _mm256_sub_pd(_mm256_loadu_pd(a.colX + X + 4), vRowX);
  const __m256d ysA = _mm256_add_pd(_mm256_loadu_pd(a.colY + X), vRowY);
  const __m256d ysB = _mm256_add_pd(_mm256_loadu_pd(a.colY + X + 4), vRowY);
  const int insideA = _mm256_movemask_pd(_mm256_and_pd(
      _mm256_and_pd(_mm256_cmp_pd(xsA, zero, _CMP_GE_OQ), _mm256_cmp_pd(xsA, xMax, _CMP_LT_OQ)),
      _mm256_and_pd(_mm256_cmp_pd(ysA, zero, _CMP_GE_OQ), _mm256_cmp_pd(ysA, yMax, _CMP_LT_OQ))));
  const int insideB = _mm256_movemask_pd(_mm256_and_pd(
      _mm256_and_pd(_mm256_cmp_pd(xsB, zero, _CMP_GE_OQ), _mm256_cmp_pd(xsB, xMax, _CMP_LT_OQ)),
      _mm256_and_pd(_mm256_cmp_pd(ysB, zero, _CMP_GE_OQ), _mm256_cmp_pd(ysB, yMax, _CMP_LT_OQ))));
  if ((insideA & insideB) != 0xF) return false;
  const __m128i x0A = _mm256_cvttpd_epi32(xsA), x0B = _mm256_cvttpd_epi32(xsB);
  const __m128i y0A = _mm256_cvttpd_epi32(ysA), y0B = _mm256_cvttpd_epi32(ysB);
  const int x00 = _mm_cvtsi128_si32(x0A), y00 = _mm_cvtsi128_si32(y0A);
  const __m256i x0 = _mm256_set_m128i(x0B, x0A), y0 = _mm256_set_m128i(y0B, y0A);
  const __m256i nextCols = _mm256_cmpeq_epi32(x0, _mm256_add_epi32(_mm256_set1_epi32(x00), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
  const __m256i sameRow = _mm256_cmpeq_epi32(y0, _mm256_set1_epi32(y00));
  if (_mm256_movemask_epi8(_mm256_and_si256(nextCols, sameRow)) != -1) return false;

  // The weights as the portable loop has them (f = s - i, g = 1 - f in double), then in float.
  const __m256d fxA = _mm256_sub_pd(xsA, _mm256_cvtepi32_pd(x0A)), fxB = _mm256_sub_pd(xsB, _mm256_cvtepi32_pd(x0B));
  const __m256d fyA = _mm256_sub_pd(ysA, _mm256_cvtepi32_pd(y0A)), fyB = _mm256_sub_pd(ysB, _mm256_cvtepi32_pd(y0B));
  const __m256 fx = _mm256_set_m128(_mm256_cvtpd_ps(fxB), _mm256_cvtpd_ps(fxA));
  const __m256 gx = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(one, fxB)), _mm256_cvtpd_ps(_mm256_sub_pd(one, fxA)));
  const __m256 fy = _mm256_set_m128(_mm256_cvtpd_ps(fyB), _mm256_cvtpd_ps(fyA));
  const __m256 gy = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(one, fyB)), _mm256_cvtpd_ps(_mm256_sub_pd(one, fyA)));

  // Pixels x0 .. x0 + 8 of each row: bytes 0-15 and 11-26, all inside those nine pixels.
  const std::uint8_t* p0 = a.src + static_cast<std::size_t>(y00) * a.stride + 3 * static_cast<std::size_t>(x00);
  const std::uint8_t* p1 = p0 + a.stride;
  const __m256i top = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p0 + 11)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(p0)));
  const __m256i bottom = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + 11)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p1)));
  const __m256 nearHalf = _mm256_set1_ps(0.5f - 1.0f / 4096.0f);
  const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  __m256i bytes[3];
  __m256 risky = _mm256_setzero_ps();
  for (int c = 0; c < 3; ++c) {
    const __m256 p00 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(top, k.left8[c]));
    const __m256 p01 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(top, k.right8[c]));
    const __m256 p10 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(bottom, k.left8[c]));
    const __m256 p11 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(bottom, k.right8[c]));
    const __m256 upper = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(p00, gx), _mm256_mul_ps(p01, fx)), gy);
    const __m256 lower = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(p10, gx), _mm256_mul_ps(p11, fx)), fy);
    const __m256 v = _mm256_add_ps(upper, lower);
    bytes[c] = _mm256_cvtps_epi32(v);  // nearest, halves to even
    const __m256 off = _mm256_and_ps(_mm256_sub_ps(v, _mm256_cvtepi32_ps(bytes[c])), absMask);
    risky = _mm256_or_ps(risky, _mm256_cmp_ps(off, nearHalf, _CMP_GT_OQ));
  }
  if (_mm256_movemask_ps(risky) != 0) return false;
  const __m256i px = _mm256_or_si256(_mm256_or_si256(bytes[0], _mm256_slli_epi32(bytes[1], 8)),
                                     _mm256_slli_epi32(bytes[2], 16));
  const __m256i packed = _mm256_shuffle_epi8(
      px, _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13,
                           14, -1, -1, -1, -1));
  std::uint8_t* o = out + 3 * static_cast<std::size_t>(X);
  const __m128i lo = _mm256_castsi256_si128(packed), hi = _mm256_extracti128_si256(packed, 1);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(o), lo);
  int t = _mm_extract_epi32(lo, 2);
  __builtin_memcpy(o + 8, &t, 4);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 12), hi);
  t = _mm_extract_epi32(hi, 2);
  __builtin_memcpy(o + 20, &t, 4);
  return true;
}
}  // namespace

void RotateRowAvx2(const RotateRowArgs& a, double rowX, double rowY, const std::uint8_t* same, std::uint8_t* out,
                   int width) {
  static const Consts k;
  int X = 0;
  for (; X + 8 <= width; X += 8) {
    if (rotateEightFloat(a, k, rowX, rowY, out, X)) continue;
    rotateFour(a, k, rowX, rowY, same, out, X);
    rotateFour(a, k, rowX, rowY, same, out, X + 4);
  }
  for (; X + 4 <= width; X += 4) rotateFour(a, k, rowX, rowY, same, out, X);
  for (; X < width; ++X) rotatePixel(a, rowX, rowY, same, out, X);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace qx::detail
