// The two row passes of ResizeAboutCentre, portable and AVX2 (internal to src/alignment).
#pragma once
#include <cstddef>
#include <cstdint>

#include "alignment/Bilinear.h"

namespace qx::detail {

// Horizontal pass of one source row for the byte positions k in [k0, k1) of a destination row:
// h[k] = src[idx[k]] * rest[k] + src[idx[k] + 3] * frac[k], where idx[k] = 3 x0 + channel and
// rest = 1 - frac belong to the destination column of k.
inline void resizeHorizontal(const std::uint8_t* src, const std::int32_t* idx, const double* frac, const double* rest,
                             double* h, std::size_t k0, std::size_t k1) {
  for (std::size_t k = k0; k < k1; ++k) h[k] = src[idx[k]] * rest[k] + src[idx[k] + 3] * frac[k];
}

// Vertical pass: out[k] = round(upper[k] * gy + lower[k] * fy) for k in [k0, k1).
void resizeVertical(const double* upper, const double* lower, double gy, double fy, std::uint8_t* out, std::size_t k0,
                    std::size_t k1);

// The byte table of a resize: per destination byte position k, the source byte position of its
// left sample and the two weights, in double (the exact formula) and in float (the fast rows).
struct ResizeTable {
  const std::int32_t* idx = nullptr;
  const double* frac = nullptr;
  const double* rest = nullptr;
  const float* fracF = nullptr;
  const float* restF = nullptr;
};

// The exact value of byte position k of a destination row between source rows row0 and row1:
// round((row0 bracket) gy + (row1 bracket) fy) in double, as the portable loops compute it.
inline std::uint8_t resizeExact(const std::uint8_t* row0, const std::uint8_t* row1, const ResizeTable& t, double gy,
                                double fy, std::size_t k) {
  const std::int32_t i = t.idx[k];
  const double h0 = row0[i] * t.rest[k] + row0[i + 3] * t.frac[k];
  const double h1 = row1[i] * t.rest[k] + row1[i + 3] * t.frac[k];
  return bilinear::roundToByte(h0 * gy + h1 * fy);
}

// Single-precision rows (AVX2 only). The horizontal bracket of one source row in float for all k
// in [k0, k1); then a destination row from two such rows: eight values a step in float wherever
// the float result lies more than 2^-12 from a half-way point (it differs from the double one by
// less than 1e-4: six roundings of 2^-24 on values up to 255), the rest by resizeExact. So the
// bytes equal those of the double loops.
void ResizeHorizontalAvx2F(const std::uint8_t* src, const ResizeTable& t, float* h, std::size_t k0, std::size_t k1);
void ResizeVerticalAvx2F(const float* upper, const float* lower, const std::uint8_t* row0, const std::uint8_t* row1,
                         const ResizeTable& t, double gy, double fy, std::uint8_t* out, std::size_t k0, std::size_t k1);

}  // namespace qx::detail
