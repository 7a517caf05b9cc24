#include "imaging/pixel/Sharpen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imaging/Arith.h"

namespace qx {

namespace {

// Weight of the sample at (dy, dx) (units of the radius), by the sorted pair (|dy|, |dx|).
int kernelWeight(int dy, int dx) {
  int a = std::abs(dy), b = std::abs(dx);
  if (a > b) std::swap(a, b);
  static const int w[4][4] = {{288, 237, 109, 29}, {237, 195, 90, 24}, {109, 90, 42, 11}, {29, 24, 11, 0}};
  return w[a][b];
}

}  // namespace

void SharpenBitmap(const Picture& source, Picture& target, int radius, int amount) {
  const bool inPlace = &source == &target;
  if (!inPlace) target = source;
  if (amount == 0) return;
  const int r = std::clamp(radius, 1, 10);
  const int w = target.width(), h = target.height();
  const int m = 3 * r;
  if (w - 2 * m <= 0 || h - 2 * m <= 0) return;
  const double factor = amount / 100.0;

  // In place, the reads go to the target itself (rows above and bytes to the left already new);
  // otherwise to the untouched source.
  const Picture& in = inPlace ? target : source;
  const int x0 = 3 * m, x1 = 3 * (w - m);  // byte range of the recomputed pixels
  std::vector<std::int32_t> other(static_cast<std::size_t>(3 * w));
  for (int y = m; y < h - m; ++y) {
    // Samples from the other six rows first: they do not change while this row is written.
    std::fill(other.begin() + x0, other.begin() + x1, 0);
    for (int dy = -3; dy <= 3; ++dy) {
      if (dy == 0) continue;
      const std::uint8_t* src = in.row(y + dy * r);
      for (int dx = -3; dx <= 3; ++dx) {
        const int wt = kernelWeight(dy, dx);
        if (wt == 0) continue;
        const std::uint8_t* s = src + 3 * dx * r;
        for (int k = x0; k < x1; ++k) other[k] += wt * s[k];
      }
    }
    const std::uint8_t* same = in.row(y);
    std::uint8_t* out = target.row(y);
    const int o1 = 3 * r, o2 = 6 * r, o3 = 9 * r;
    for (int k = x0; k < x1; ++k) {
      const int j = same[k];
      const int sum = other[k] + 288 * j + 237 * (same[k - o1] + same[k + o1]) + 109 * (same[k - o2] + same[k + o2]) +
                      29 * (same[k - o3] + same[k + o3]);
      const double b = sum / 3736.0;
      out[k] = clampByte(roundHalfEven64(j - factor * (b - j)));
    }
  }
}

}  // namespace qx
