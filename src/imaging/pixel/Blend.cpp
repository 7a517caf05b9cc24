/*
 * Blends a second picture into the first in fixed-point arithmetic, with the factor scaled to
 * 256ths.
 */
#include "imaging/pixel/Blend.h"

#include <cmath>
#include <stdexcept>

#include "imaging/Arith.h"

namespace qx {

void BlendBitmaps(Picture& c, const Picture& o, double f) {
  if (std::fabs(1 - f) < 0.1) return;
  if (o.width() < c.width() || o.height() < c.height())
    throw std::invalid_argument("BlendBitmaps: the blended picture is smaller than the target");
  // Example: f = 0.5 gives k = 128, so each byte becomes (128 p + 128 q) >> 8, the plain average
  // of the two.
  const int k = roundHalfEven(256 * f);
  const int n = 3 * c.width();
  for (int y = 1; y < c.height(); ++y) {
    std::uint8_t* p = c.row(y);
    const std::uint8_t* q = o.row(y);
    for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>((k * p[i] - q[i] * (k - 256)) >> 8);
  }
}

}  // namespace qx
