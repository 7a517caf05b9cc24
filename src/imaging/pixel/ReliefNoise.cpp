/*
 * Builds a relief texture from a depth picture. A green-only grey copy is optionally blended with
 * a grey copy of the target, shifted at random pixels by the green difference along the main
 * diagonal, then moved into the target and tone-corrected.
 */
#include "imaging/pixel/ReliefNoise.h"

#include "imaging/Arith.h"
#include "imaging/pixel/Blend.h"
#include "imaging/pixel/ToneCurve.h"

namespace qx {

void ReliefNoise(Picture& target, const Picture& source, int strength, int density, int greyMix, std::mt19937& random) {
  const int w = source.width(), h = source.height();
  Picture c(w, h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* s = source.row(y);
    std::uint8_t* d = c.row(y);
    for (int x = 0; x < w; ++x) d[3 * x] = d[3 * x + 1] = d[3 * x + 2] = s[3 * x + 1];
  }
  if (greyMix != 0) {
    // The grey copy has the target's size; if it is smaller than C, BlendBitmaps throws
    // std::invalid_argument.
    Picture grey(target.width(), target.height());
    for (int y = 0; y < target.height(); ++y) {
      const std::uint8_t* s = target.row(y);
      std::uint8_t* d = grey.row(y);
      for (int x = 0; x < target.width(); ++x) {
        const auto g = static_cast<std::uint8_t>((11 * s[3 * x] + 59 * s[3 * x + 1] + 30 * s[3 * x + 2] + 50) / 100);
        d[3 * x] = d[3 * x + 1] = d[3 * x + 2] = g;
      }
    }
    BlendBitmaps(c, grey, (100 - greyMix) / 100.0);
  }
  std::uniform_int_distribution<int> dice(0, 99);
  // The 3-pixel margin keeps samples at offsets of up to ±3 inside the source. Density 100 changes
  // every pixel, and density 0 changes none.
  for (int y = 3; y < h - 3; ++y) {
    std::uint8_t* d = c.row(y);
    for (int x = 3; x < w - 3; ++x) {
      if (dice(random) < 100 - density) continue;
      auto green = [&](int yy, int xx) { return static_cast<int>(source.pixel(xx, yy)[1]); };
      const int diff = green(y - 1, x - 1) + green(y - 3, x - 3) - green(y + 1, x + 1) - green(y + 3, x + 3);
      // Example: diff 40 with strength 25 gives a relief of 10.
      const long long relief = roundHalfEven64(static_cast<double>(diff) * strength / 100);
      const std::uint8_t v = clampByte(d[3 * x] - relief);
      d[3 * x] = d[3 * x + 1] = d[3 * x + 2] = v;
    }
  }
  target = std::move(c);
  ToneCurve(target, target, 50, 2);
}

}  // namespace qx
