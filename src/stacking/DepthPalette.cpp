/*
 * Builds the depth colour table once and hands out that same instance to every caller.
 */
#include "stacking/DepthPalette.h"

namespace qx {

DepthPaletteTable makeDepthPalette() {
  DepthPaletteTable p{};
  // In blue, green, red order, depth 0 is (0, 255, 255), 127 is (0, 128, 1) and 255 is (128, 0,
  // 0).
  for (int i = 0; i <= 127; ++i)
    p[i] = {0, static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(255 - 2 * i)};
  for (int i = 128; i <= 255; ++i)
    p[i] = {static_cast<std::uint8_t>(i - 127), static_cast<std::uint8_t>(255 - i), 0};
  p[256] = {127, 127, 127};
  return p;
}

const DepthPaletteTable& DepthPalette() {
  // Initialisation of the local static happens once and is thread-safe in C++11 and later.
  static const DepthPaletteTable palette = makeDepthPalette();
  return palette;
}

}  // namespace qx
