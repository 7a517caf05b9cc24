#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "alignment/Bilinear.h"
#include "alignment/Correction.h"
#include "alignment/CorrectionKernels.h"
#include "imaging/TaskPool.h"

namespace qx {

namespace detail {

bool RotateBitmapInto(const Picture& src, Picture& dst, double cx, double cy, double degrees) {
  const int W = src.width(), H = src.height();
  if (W < 2 || H < 2) return false;  // no source pixel has a right and a lower neighbour
  const double a = degrees * (std::numbers::pi / 180.0);
  const double c = std::cos(a), s = std::sin(a);
  // Column terms of the two source coordinates; each row then subtracts or adds its own term,
  // which evaluates cx + (X - cx) cos a - (Y - cy) sin a exactly as written.
  std::vector<double> colX(W), colY(W);
  for (int X = 0; X < W; ++X) {
    colX[X] = cx + (X - cx) * c;
    colY[X] = cy + (X - cx) * s;
  }
  MatchSize(src, dst);
  const double xMax = W - 1.0, yMax = H - 1.0;
  const std::size_t stride = src.stride();
  const std::uint8_t* base = src.data();
  TaskPool::shared().parallelFor(0, H, [&](int lo, int hi) {
    for (int Y = lo; Y < hi; ++Y) {
      const double rowX = (Y - cy) * s, rowY = (Y - cy) * c;
      const std::uint8_t* same = src.row(Y);
      std::uint8_t* out = dst.row(Y);
      for (int X = 0; X < W; ++X) {
        const double xs = colX[X] - rowX;
        const double ys = colY[X] + rowY;
        std::uint8_t* o = out + 3 * X;
        // The integer part must lie in 0 .. size - 2 so that the right and lower neighbours exist;
        // elsewhere the pixel keeps its value.
        if (!(xs >= 0.0 && xs < xMax && ys >= 0.0 && ys < yMax)) {
          o[0] = same[3 * X];
          o[1] = same[3 * X + 1];
          o[2] = same[3 * X + 2];
          continue;
        }
        const int x0 = static_cast<int>(xs), y0 = static_cast<int>(ys);
        const double fx = xs - x0, fy = ys - y0;
        const std::uint8_t* p0 = base + static_cast<std::size_t>(y0) * stride + 3 * static_cast<std::size_t>(x0);
        bilinear::mixPixel(o, p0, p0 + stride, fx, 1.0 - fx, fy, 1.0 - fy);
      }
    }
  }, 32);
  return true;
}

}  // namespace detail

void RotateBitmap(Picture& bitmap, double cx, double cy, double degrees) {
  Picture out;
  if (detail::RotateBitmapInto(bitmap, out, cx, cy, degrees)) bitmap = std::move(out);
}

}  // namespace qx
