#include <cmath>
#include <vector>

#include "alignment/Bilinear.h"
#include "alignment/Correction.h"
#include "imaging/TaskPool.h"

namespace qx {

namespace {
bool nearOne(double f) { return f >= 0.9995 && f <= 1.0005; }

// Per destination index: the source index below the sample and its weight, or -1 when the
// source coordinate is below 0 or not below size - 1 (NaN and infinity included).
struct Axis {
  std::vector<int> i0;
  std::vector<double> frac;
};
Axis axisFor(int size, double factor) {
  Axis ax;
  ax.i0.assign(size, -1);
  ax.frac.assign(size, 0.0);
  const double c = size / 2.0;
  for (int d = 0; d < size; ++d) {
    const double s = c + (d - c) / factor;
    if (!(s >= 0.0 && s < size - 1.0)) continue;
    ax.i0[d] = static_cast<int>(s);
    ax.frac[d] = s - ax.i0[d];
  }
  return ax;
}
}  // namespace

void ResizeAboutCentre(Picture& bitmap, double fx, double fy) {
  if (nearOne(fx) && nearOne(fy)) return;
  const int W = bitmap.width(), H = bitmap.height();
  if (W < 2 || H < 2) return;  // no destination pixel can have a source
  const Axis ax = axisFor(W, fx), ay = axisFor(H, fy);
  const Picture src = bitmap;
  TaskPool::shared().parallelFor(0, H, [&](int lo, int hi) {
    for (int Y = lo; Y < hi; ++Y) {
      const int y0 = ay.i0[Y];
      if (y0 < 0) continue;
      const double wy = ay.frac[Y], gy = 1.0 - wy;
      const std::uint8_t* r0 = src.row(y0);
      const std::uint8_t* r1 = src.row(y0 + 1);
      std::uint8_t* out = bitmap.row(Y);
      for (int X = 0; X < W; ++X) {
        const int x0 = ax.i0[X];
        if (x0 < 0) continue;
        const double wx = ax.frac[X];
        bilinear::mixPixel(out + 3 * X, r0 + 3 * x0, r1 + 3 * x0, wx, 1.0 - wx, wy, gy);
      }
    }
  }, 16);
}

}  // namespace qx
