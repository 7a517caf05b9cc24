/*
 * Scales each pixel's distance from its weighted brightness by sat percent. With sat = 0 every
 * pixel becomes grey; with sat above 100 the colours strengthen and are clamped to bytes.
 */
#include "imaging/pixel/Saturation.h"

#include "imaging/Arith.h"

namespace qx {

void setSaturation(Picture& picture, int sat) {
  if (sat == 100) return;
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* p = picture.row(y);
    for (int x = 0; x < picture.width(); ++x, p += 3) {
      const int b = p[0], g = p[1], r = p[2];
      const int l = (11 * b + 59 * g + 30 * r + 50) / 100;
      p[0] = clampByte(l + (b - l) * sat / 100);
      p[1] = clampByte(l + (g - l) * sat / 100);
      p[2] = clampByte(l + (r - l) * sat / 100);
    }
  }
}

}  // namespace qx
