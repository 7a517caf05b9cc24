#include <cstring>
#include <utility>
#include <vector>

#include "alignment/Bilinear.h"
#include "alignment/Correction.h"
#include "alignment/CorrectionKernels.h"
#include "alignment/ResizeRows.h"
#include "imaging/CpuFeatures.h"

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

// Per byte position k = 3 X + c of a destination row: the source byte position 3 x0 + c and the
// weights of X, for the positions with a source.
struct ByteTable {
  std::vector<std::int32_t> idx;
  std::vector<double> frac, rest;
  std::vector<float> fracF, restF;
  detail::ResizeTable view() const {
    return {idx.data(), frac.data(), rest.data(), fracF.data(), restF.data()};
  }
};
ByteTable byteTableFor(const Axis& ax) {
  ByteTable t;
  const std::size_t n = 3 * ax.i0.size();
  t.idx.assign(n, 0);
  t.frac.assign(n, 0.0);
  t.rest.assign(n, 1.0);
  for (int X = ax.first; X < ax.last; ++X)
    for (int c = 0; c < 3; ++c) {
      const std::size_t k = 3 * static_cast<std::size_t>(X) + c;
      t.idx[k] = 3 * ax.i0[X] + c;
      t.frac[k] = ax.frac[X];
      t.rest[k] = ax.rest[X];
    }
  t.fracF.assign(t.frac.begin(), t.frac.end());
  t.restF.assign(t.rest.begin(), t.rest.end());
  return t;
}
}  // namespace

namespace detail {

void resizeVertical(const double* upper, const double* lower, double gy, double fy, std::uint8_t* out, std::size_t k0,
                    std::size_t k1) {
  for (std::size_t k = k0; k < k1; ++k) out[k] = bilinear::roundToByte(upper[k] * gy + lower[k] * fy);
}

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
  const ByteTable bt = byteTableFor(ax);
  const ResizeTable table = bt.view();

  // Destination rows lo .. hi-1. Each source row's horizontal bracket is computed once into
  // `upper` or `lower` and serves the destination rows that read it.
  auto rows = [&](auto zero, auto horizontal, auto vertical, int lo, int hi) {
    using T = decltype(zero);
    std::vector<T> upper(rowBytes), lower(rowBytes);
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
          horizontal(src.row(y0), upper.data());
          upperRow = y0;
        }
      }
      if (lowerRow != y0 + 1) {
        horizontal(src.row(y0 + 1), lower.data());
        lowerRow = y0 + 1;
      }
      std::memcpy(o, same, b0);
      vertical(upper.data(), lower.data(), src.row(y0), src.row(y0 + 1), ay.rest[Y], ay.frac[Y], o);
      std::memcpy(o + b1, same + b1, rowBytes - b1);
    }
  };
  const bool avx2 = useAvx2Kernels();
  auto body = [&](int lo, int hi) {
    if (avx2) {
      rows(
          0.0f, [&](const std::uint8_t* row, float* h) { ResizeHorizontalAvx2F(row, table, h, b0, b1); },
          [&](const float* u, const float* l, const std::uint8_t* r0, const std::uint8_t* r1, double gy, double wy,
              std::uint8_t* o) { ResizeVerticalAvx2F(u, l, r0, r1, table, gy, wy, o, b0, b1); },
          lo, hi);
    } else {
      rows(
          0.0,
          [&](const std::uint8_t* row, double* h) {
            resizeHorizontal(row, bt.idx.data(), bt.frac.data(), bt.rest.data(), h, b0, b1);
          },
          [&](const double* u, const double* l, const std::uint8_t*, const std::uint8_t*, double gy, double wy,
              std::uint8_t* o) { resizeVertical(u, l, gy, wy, o, b0, b1); },
          lo, hi);
    }
  };
  // On the calling thread: the stacking pipeline aligns in the main thread while every pool
  // worker computes contrast maps, and a pool loop would wait there for a worker to come free.
  body(0, H);
  return true;
}

}  // namespace detail

void ResizeAboutCentre(Picture& bitmap, double fx, double fy) {
  Picture out;
  if (detail::ResizeAboutCentreInto(bitmap, out, fx, fy)) bitmap = std::move(out);
}

}  // namespace qx
