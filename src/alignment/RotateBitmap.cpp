#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "alignment/Bilinear.h"
#include "alignment/Correction.h"
#include "alignment/CorrectionKernels.h"
#include "alignment/RotateRow.h"
#include "imaging/CpuFeatures.h"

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
  RotateRowArgs args;
  args.src = src.data();
  args.stride = src.stride();
  args.colX = colX.data();
  args.colY = colY.data();
  args.xMax = W - 1.0;
  args.yMax = H - 1.0;
  const bool avx2 = useAvx2Kernels();
  auto body = [&](int lo, int hi) {
    for (int Y = lo; Y < hi; ++Y) {
      const double rowX = (Y - cy) * s, rowY = (Y - cy) * c;
      if (avx2) {
        RotateRowAvx2(args, rowX, rowY, src.row(Y), dst.row(Y), W);
      } else {
        for (int X = 0; X < W; ++X) rotatePixel(args, rowX, rowY, src.row(Y), dst.row(Y), X);
      }
    }
  };
  // On the calling thread: the stacking pipeline aligns in the main thread while every pool
  // worker computes contrast maps, and a pool loop would wait there for a worker to come free.
  body(0, H);
  return true;
}

}  // namespace detail

void RotateBitmap(Picture& bitmap, double cx, double cy, double degrees) {
  Picture out;
  if (detail::RotateBitmapInto(bitmap, out, cx, cy, degrees)) bitmap = std::move(out);
}

}  // namespace qx
