// Shared inner pieces of the alignment's bilinear resampling (internal to src/alignment).
#pragma once
#include <cstdint>

namespace qx::bilinear {

// Round half to even of a value known to lie in 0 .. 255: adding and removing 1.5 * 2^52 leaves
// the nearest integer under the default rounding mode, exactly as nearbyint would, without a call.
inline std::uint8_t roundToByte(double v) {
  constexpr double kMagic = 6755399441055744.0;
  return static_cast<std::uint8_t>(static_cast<int>((v + kMagic) - kMagic));
}

// ((p00 (1 - fx) + p01 fx) (1 - fy) + (p10 (1 - fx) + p11 fx) fy) for the three channels of one
// pixel; p0 points at the upper-left source pixel of row y0, p1 at the same column of row y0 + 1.
inline void mixPixel(std::uint8_t* dst, const std::uint8_t* p0, const std::uint8_t* p1, double fx, double gx,
                     double fy, double gy) {
  for (int c = 0; c < 3; ++c)
    dst[c] = roundToByte((p0[c] * gx + p0[c + 3] * fx) * gy + (p1[c] * gx + p1[c + 3] * fx) * fy);
}

}  // namespace qx::bilinear
