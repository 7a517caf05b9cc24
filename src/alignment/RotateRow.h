// One row of RotateBitmap: the portable pixel loop and the AVX2 form (internal to src/alignment).
#pragma once
#include <cstddef>
#include <cstdint>

#include "alignment/Bilinear.h"

namespace qx::detail {

// Everything a row needs: source pixels, the per-column terms of the two source coordinates
// (colX[X] = cx + (X - cx) cos a, colY[X] = cy + (X - cx) sin a) and the picture bounds.
struct RotateRowArgs {
  const std::uint8_t* src = nullptr;  // first byte of the source picture
  std::size_t stride = 0;
  const double* colX = nullptr;
  const double* colY = nullptr;
  double xMax = 0.0, yMax = 0.0;      // width - 1, height - 1
};

// Destination pixel X of a row whose row terms are rowX = (Y - cy) sin a, rowY = (Y - cy) cos a:
// the bilinear value at (colX - rowX, colY + rowY), or the pixel of the same place (`same`) when
// the integer part of the coordinate does not lie in 0 .. size - 2. A coordinate between -1 and 0
// counts as outside: truncated to 0 it would extrapolate past the border with a negative weight.
inline void rotatePixel(const RotateRowArgs& a, double rowX, double rowY, const std::uint8_t* same, std::uint8_t* out,
                        int X) {
  const double xs = a.colX[X] - rowX;
  const double ys = a.colY[X] + rowY;
  std::uint8_t* o = out + 3 * static_cast<std::size_t>(X);
  if (!(xs >= 0.0 && xs < a.xMax && ys >= 0.0 && ys < a.yMax)) {
    const std::uint8_t* s = same + 3 * static_cast<std::size_t>(X);
    o[0] = s[0];
    o[1] = s[1];
    o[2] = s[2];
    return;
  }
  const int x0 = static_cast<int>(xs), y0 = static_cast<int>(ys);
  const double fx = xs - x0, fy = ys - y0;
  const std::uint8_t* p0 = a.src + static_cast<std::size_t>(y0) * a.stride + 3 * static_cast<std::size_t>(x0);
  bilinear::mixPixel(o, p0, p0 + a.stride, fx, 1.0 - fx, fy, 1.0 - fy);
}

// Columns 0 .. width-1 of one row, four pixels a step with the same double arithmetic as
// rotatePixel (so the same bytes), falling back to rotatePixel for steps that touch the border.
void RotateRowAvx2(const RotateRowArgs& a, double rowX, double rowY, const std::uint8_t* same, std::uint8_t* out,
                   int width);

}  // namespace qx::detail
