#include <cmath>
#include <numbers>
#include <vector>

#include "alignment/Bilinear.h"
#include "alignment/Correction.h"
#include "imaging/TaskPool.h"

namespace qx {

void RotateBitmap(Picture& bitmap, double cx, double cy, double degrees) {
  const int W = bitmap.width(), H = bitmap.height();
  if (W < 2 || H < 2) return;  // no source pixel has a right or lower neighbour
  const double a = degrees * (std::numbers::pi / 180.0);
  const double c = std::cos(a), s = std::sin(a);
  // Column terms of the two source coordinates; each row then subtracts or adds its own term,
  // which evaluates cx + (X - cx) cos a - (Y - cy) sin a exactly as written.
  std::vector<double> colX(W), colY(W);
  for (int X = 0; X < W; ++X) {
    colX[X] = cx + (X - cx) * c;
    colY[X] = cy + (X - cx) * s;
  }
  const Picture src = bitmap;
  const double xMax = W - 1.0, yMax = H - 1.0;
  TaskPool::shared().parallelFor(0, H, [&](int lo, int hi) {
    for (int Y = lo; Y < hi; ++Y) {
      const double rowX = (Y - cy) * s, rowY = (Y - cy) * c;
      std::uint8_t* out = bitmap.row(Y);
      for (int X = 0; X < W; ++X) {
        const double xs = colX[X] - rowX;
        const double ys = colY[X] + rowY;
        // The integer part must lie in 0 .. size - 2 so that the right and lower neighbours exist.
        if (!(xs >= 0.0 && xs < xMax && ys >= 0.0 && ys < yMax)) continue;
        const int x0 = static_cast<int>(xs), y0 = static_cast<int>(ys);
        const double fx = xs - x0, fy = ys - y0;
        const std::uint8_t* r0 = src.row(y0) + 3 * x0;
        bilinear::mixPixel(out + 3 * X, r0, src.row(y0 + 1) + 3 * x0, fx, 1.0 - fx, fy, 1.0 - fy);
      }
    }
  }, 16);
}

}  // namespace qx
