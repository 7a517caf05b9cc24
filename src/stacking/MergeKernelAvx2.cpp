#include "stacking/MergeKernelAvx2.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <array>

// Everything below is compiled for AVX2 and only called after the processor was checked.
// GCC takes target pragmas; clang gives the functions in between the target attribute instead.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace qx::detail {

namespace {

// Shuffle masks over a group of 16 BGR pixels (48 bytes, three 16-byte chunks). Byte j of chunk k
// is byte 16 k + j of the group: pixel (16 k + j) / 3, channel (16 k + j) % 3.
using Mask = std::array<std::int8_t, 16>;
// spread pixel values to the byte positions of one channel (-1: none), or to all positions
constexpr Mask spread(int chunk, int channel) {
  Mask m{};
  for (int j = 0; j < 16; ++j) {
    const int b = 16 * chunk + j;
    m[j] = static_cast<std::int8_t>(channel < 0 || b % 3 == channel ? b / 3 : -1);
  }
  return m;
}
// gather one channel's bytes of chunk `chunk` into their pixel positions 0..15 (-1: none)
constexpr Mask gather(int chunk, int channel) {
  Mask m{};
  for (int p = 0; p < 16; ++p) {
    const int b = 3 * p + channel;
    m[p] = static_cast<std::int8_t>(b / 16 == chunk ? b % 16 : -1);
  }
  return m;
}

struct Masks {
  __m128i blue[3], red[3];      // gather
  __m128i toB[3], toR[3], toAll[3];  // spread
};

inline __m128i load(const Mask& m) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.data()));
}

Masks makeMasks() {
  static constexpr Mask gB[3] = {gather(0, 0), gather(1, 0), gather(2, 0)};
  static constexpr Mask gR[3] = {gather(0, 2), gather(1, 2), gather(2, 2)};
  static constexpr Mask sB[3] = {spread(0, 0), spread(1, 0), spread(2, 0)};
  static constexpr Mask sR[3] = {spread(0, 2), spread(1, 2), spread(2, 2)};
  static constexpr Mask sA[3] = {spread(0, -1), spread(1, -1), spread(2, -1)};
  Masks m;
  for (int k = 0; k < 3; ++k) {
    m.blue[k] = load(gB[k]);
    m.red[k] = load(gR[k]);
    m.toB[k] = load(sB[k]);
    m.toR[k] = load(sR[k]);
    m.toAll[k] = load(sA[k]);
  }
  return m;
}

inline __m128i channelOf(const __m128i c[3], const __m128i g[3]) {
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c[0], g[0]), _mm_shuffle_epi8(c[1], g[1])),
                      _mm_shuffle_epi8(c[2], g[2]));
}

// a > b for unsigned bytes
inline __m128i greaterU8(__m128i a, __m128i b) {
  return _mm_xor_si128(_mm_cmpeq_epi8(_mm_max_epu8(a, b), b), _mm_set1_epi8(-1));
}

// (v + 127) / 255 for 16-bit lanes v + 127 < 65536: x / 255 = (x * 0x8081) >> 23.
inline __m128i div255(__m128i v) {
  return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(v, _mm_set1_epi16(127)), _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// (o a + (255 - o) b + 127) / 255 on 16 bytes, o given per byte.
inline __m128i mix(__m128i o, __m128i a, __m128i b) {
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
  const __m128i oL = _mm_unpacklo_epi8(o, zero), oH = _mm_unpackhi_epi8(o, zero);
  const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(oL, _mm_unpacklo_epi8(a, zero)),
                                   _mm_mullo_epi16(_mm_sub_epi16(c255, oL), _mm_unpacklo_epi8(b, zero)));
  const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(oH, _mm_unpackhi_epi8(a, zero)),
                                   _mm_mullo_epi16(_mm_sub_epi16(c255, oH), _mm_unpackhi_epi8(b, zero)));
  return _mm_packus_epi16(div255(lo), div255(hi));
}

// o = round(64 s / w) for 16 pixels (w >= 1 where it matters; others give garbage that is masked).
inline __m128i ownerWeight(__m128i s, __m128i w) {
  const __m128i w1 = _mm_max_epu8(w, _mm_set1_epi8(1));
  const __m256 c64 = _mm256_set1_ps(64.0f);
  auto part = [&](__m128i sv, __m128i wv) {
    const __m256 q = _mm256_div_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(sv)), c64),
                                   _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(wv)));
    return _mm256_cvtps_epi32(q);  // nearest, halves to even (the default rounding mode)
  };
  const __m256i lo = part(s, w1), hi = part(_mm_srli_si128(s, 8), _mm_srli_si128(w1, 8));
  const __m256i p16 = _mm256_packus_epi32(lo, hi);  // 0-3 8-11 | 4-7 12-15
  const __m256i p16o = _mm256_permute4x64_epi64(p16, 0xD8);  // 0-7 | 8-15
  return _mm_packus_epi16(_mm256_castsi256_si128(p16o), _mm256_extracti128_si256(p16o, 1));
}

}  // namespace

int MergeRowAvx2(const std::uint8_t* img, const std::uint8_t* scores,
                                                  std::uint8_t* run, std::uint8_t* rec, std::uint8_t* top,
                                                  std::uint8_t* topRec, int x0, int x1, int t, int ms) {
  static const Masks m = makeMasks();
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i tv = _mm_set1_epi8(static_cast<char>(t));
  const __m128i msv = _mm_set1_epi8(static_cast<char>(ms < 0 ? 0 : ms > 255 ? 255 : ms));
  int x = x0;
  for (; x + 16 <= x1; x += 16) {
    const std::size_t b = 3 * static_cast<std::size_t>(x);
    auto ld = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto st = [](std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
    const __m128i w = ld(scores + x);
    const __m128i sr[3] = {ld(rec + b), ld(rec + b + 16), ld(rec + b + 32)};
    const __m128i tp[3] = {ld(topRec + b), ld(topRec + b + 16), ld(topRec + b + 32)};
    const __m128i s = channelOf(sr, m.blue);
    const __m128i tb = channelOf(tp, m.blue);
    const __m128i cond = greaterU8(w, s);  // s < w
    __m128i tcond = _mm_and_si128(greaterU8(w, tb), ms < 0 ? ones : ms > 254 ? _mm_setzero_si128() : greaterU8(w, msv));
    const bool merge = _mm_movemask_epi8(cond) != 0;
    const bool topHit = _mm_movemask_epi8(tcond) != 0;
    __m128i im[3];
    if (merge || topHit) im[0] = ld(img + b), im[1] = ld(img + b + 16), im[2] = ld(img + b + 32);

    // top-pixel record: blue = w everywhere, red = t where a top pixel is taken
    for (int k = 0; k < 3; ++k) {
      __m128i v = _mm_blendv_epi8(tp[k], _mm_shuffle_epi8(w, m.toB[k]), _mm_cmpgt_epi8(m.toB[k], ones));
      if (topHit) v = _mm_blendv_epi8(v, tv, _mm_shuffle_epi8(tcond, m.toR[k]));
      st(topRec + b + 16 * k, v);
    }
    if (topHit)
      for (int k = 0; k < 3; ++k)
        st(top + b + 16 * k, _mm_blendv_epi8(ld(top + b + 16 * k), im[k], _mm_shuffle_epi8(tcond, m.toAll[k])));
    if (!merge) continue;

    const __m128i o = ownerWeight(s, w);
    const __m128i r = channelOf(sr, m.red);
    const __m128i s2 = mix(o, s, w);   // new score
    const __m128i r2 = mix(o, r, tv);  // new depth
    for (int k = 0; k < 3; ++k) {
      const __m128i all = _mm_shuffle_epi8(cond, m.toAll[k]);
      const __m128i rr = ld(run + b + 16 * k);
      st(run + b + 16 * k, _mm_blendv_epi8(rr, mix(_mm_shuffle_epi8(o, m.toAll[k]), rr, im[k]), all));
      __m128i v = _mm_blendv_epi8(sr[k], _mm_shuffle_epi8(s2, m.toB[k]), _mm_shuffle_epi8(cond, m.toB[k]));
      v = _mm_blendv_epi8(v, _mm_shuffle_epi8(r2, m.toR[k]), _mm_shuffle_epi8(cond, m.toR[k]));
      st(rec + b + 16 * k, v);
    }
  }
  return x;
}

}  // namespace qx::detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

namespace qx::detail {
int MergeRowAvx2(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*,
                 int x0, int, int, int) {
  return x0;
}
}  // namespace qx::detail

#endif
