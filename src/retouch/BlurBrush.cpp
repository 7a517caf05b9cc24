// The blur brush: random samples inside the tip, each averaged with eight neighbours at fixed
// and at random distances, so repeated strokes soften without a visible kernel pattern.
#include <random>

#include "retouch/Brushes.h"

namespace qx {

RandomBelow systemRandom() {
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  return [engine](int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(*engine);
  };
}

void blurStroke(Picture& picture, int x, int y, int r, const RandomBelow& random) {
  if (r < 1) return;
  if (!(r < y && y < picture.height() - r && r < x && x < picture.width() - r)) return;
  const int s = brushInnerRadius(r);
  const int half = s / 2;
  const int samples = blurSampleCount(r);
  for (int n = 0; n < samples; ++n) {
    // The order of the four draws is part of the brush: a scripted generator depends on it.
    const int yy = y + random(s) - half;
    const int xx = x + random(s) - half;
    const int oy = random(s) - half;
    const int ox = random(s) - half;
    std::uint8_t* centre = picture.pixel(xx, yy);
    for (int c = 0; c < 3; ++c) {
      const auto at = [&](int px, int py) { return static_cast<int>(picture.pixel(px, py)[c]); };
      const int sum = 4 * centre[c] + at(xx - 2, yy - 2) + at(xx + 2, yy - 2) + at(xx - 2, yy + 2) +
                      at(xx + 2, yy + 2) + at(xx + ox - 2, yy - oy) + at(xx + ox + 2, yy - oy) +
                      at(xx + ox - 2, yy + oy) + at(xx + ox + 2, yy + oy) + 6;
      centre[c] = static_cast<std::uint8_t>(sum / 12);
    }
  }
}

}  // namespace qx
