#include <cstring>
#include <utility>
#include <vector>

#include "alignment/Bilinear.h"
#include "alignment/Correction.h"
#include "alignment/CorrectionKernels.h"
#include "imaging/TaskPool.h"

namespace qx {

namespace {
bool nearOne(double f) { return f >= 0.9995 && f <= 1.0005; }

// Per destination index: the source index below the sample and the two weights. The source
// coordinate c + (d - c) / factor is monotone in d, so the destinations with a source (coordinate
// at least 0 and below size - 1) form one range [first, last).
struct Axis {
  std::vector<int> i0;
  std::vector<double> frac, rest;  // f and 1 - f
  int first = 0, last = 0;
};
Axis axisFor(int size, double factor) {
  Axis ax;
  ax.i0.assign(size, -1);
  ax.frac.assign(size, 0.0);
  ax.rest.assign(size, 1.0);
  const double c = size / 2.0;
  ax.first = size;
  for (int d = 0; d < size; ++d) {
    const double s = c + (d - c) / factor;
    if (!(s >= 0.0 && s < size - 1.0)) continue;
    ax.i0[d] = static_cast<int>(s);
    ax.frac[d] = s - ax.i0[d];
    ax.rest[d] = 1.0 - ax.frac[d];
    if (ax.first == size) ax.first = d;
    ax.last = d + 1;
  }
  if (ax.first == size) ax.first = ax.last = 0;
  return ax;
}

// One source row interpolated horizontally for every destination column with a source:
// h[3X + c] = p(x0, c) (1 - fx) + p(x0 + 1, c) fx, the inner bracket of the bilinear formula.
void horizontal(const std::uint8_t* src, const Axis& ax, double* h) {
  for (int X = ax.first; X < ax.last; ++X) {
    const std::uint8_t* p = src + 3 * static_cast<std::size_t>(ax.i0[X]);
    const double fx = ax.frac[X], gx = ax.rest[X];
    double* o = h + 3 * static_cast<std::size_t>(X);
    o[0] = p[0] * gx + p[3] * fx;
    o[1] = p[1] * gx + p[4] * fx;
    o[2] = p[2] * gx + p[5] * fx;
  }
}
}  // namespace

namespace detail {

void MatchSize(const Picture& src, Picture& dst) {
  if (dst.width() != src.width() || dst.height() != src.height()) dst.reset(src.width(), src.height());
}

// The bilinear value ((p00 gx + p01 fx) gy + (p10 gx + p11 fx) fy) is evaluated in the order
// written, with each source row's horizontal bracket computed once and shared by the destination
// rows that read it (the scale is near 1, so every source row serves about two destination rows).
bool ResizeAboutCentreInto(const Picture& src, Picture& dst, double fx, double fy) {
  if (nearOne(fx) && nearOne(fy)) return false;
  const int W = src.width(), H = src.height();
  if (W < 2 || H < 2) return false;  // no destination pixel can have a source
  const Axis ax = axisFor(W, fx), ay = axisFor(H, fy);
  if (ax.first == ax.last || ay.first == ay.last) return false;
  MatchSize(src, dst);

  const std::size_t rowBytes = 3 * static_cast<std::size_t>(W);
  const std::size_t b0 = 3 * static_cast<std::size_t>(ax.first), b1 = 3 * static_cast<std::size_t>(ax.last);
  TaskPool::shared().parallelFor(0, H, [&](int lo, int hi) {
    std::vector<double> upper(rowBytes), lower(rowBytes);
    int upperRow = -1, lowerRow = -1;
    for (int Y = lo; Y < hi; ++Y) {
      const std::uint8_t* same = src.row(Y);
      std::uint8_t* o = dst.row(Y);
      const int y0 = ay.i0[Y];
      if (y0 < 0) {
        std::memcpy(o, same, rowBytes);
        continue;
      }
      if (upperRow != y0) {
        if (lowerRow == y0) {
          std::swap(upper, lower);
          std::swap(upperRow, lowerRow);
        } else {
          horizontal(src.row(y0), ax, upper.data());
          upperRow = y0;
        }
      }
      if (lowerRow != y0 + 1) {
        horizontal(src.row(y0 + 1), ax, lower.data());
        lowerRow = y0 + 1;
      }
      const double wy = ay.frac[Y], gy = ay.rest[Y];
      const double* u = upper.data();
      const double* l = lower.data();
      std::memcpy(o, same, b0);
      for (std::size_t k = b0; k < b1; ++k) o[k] = bilinear::roundToByte(u[k] * gy + l[k] * wy);
      std::memcpy(o + b1, same + b1, rowBytes - b1);
    }
  }, 32);
  return true;
}

}  // namespace detail

void ResizeAboutCentre(Picture& bitmap, double fx, double fy) {
  Picture out;
  if (detail::ResizeAboutCentreInto(bitmap, out, fx, fy)) bitmap = std::move(out);
}

}  // namespace qx
