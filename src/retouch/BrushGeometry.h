// The brush of the retouch tools: which pixels a stroke at (x, y) covers, their distance from the
// centre, and the width field's arrow rule.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>

#include "imaging/Arith.h"
#include "imaging/Picture.h"

namespace qx {

// A colour as the picture stores it.
struct Bgr {
  std::uint8_t b = 0, g = 0, r = 0;
  friend bool operator==(const Bgr&, const Bgr&) = default;
};
inline Bgr pixelColour(const Picture& p, int x, int y) {
  const std::uint8_t* px = p.pixel(x, y);
  return {px[0], px[1], px[2]};
}

// Width limits of the brush-width field.
inline constexpr int kMinBrushRadius = 1;
inline constexpr int kMaxBrushRadius = 999;
inline constexpr int kDefaultBrushRadius = 8;

// q = 3r / 4: the inner radius most brushes act within. Below 4 a brush is too small for a round
// tip, and the whole square is used instead.
constexpr int brushInnerRadius(int r) { return 3 * r / 4; }
// d = round(sqrt(i² + j²)).
inline int brushDistance(int i, int j) { return roundHalfEven(std::sqrt(static_cast<double>(i * i + j * j))); }

// Most brushes cover columns x - r .. x + r - 1 (one short on the right, as they always have);
// the clean-background brush covers x - r .. x + r.
enum class BrushColumns { OneShortOnTheRight, Whole };

// Calls fn(px, py, d) for the covered pixels that lie inside a w x h picture: rows y - r .. y + r
// from the top, each row's columns from the left.
template <class Fn>
void forEachBrushPixel(int w, int h, int x, int y, int r, BrushColumns columns, Fn&& fn) {
  const int lastJ = columns == BrushColumns::Whole ? r : r - 1;
  for (int i = -r; i <= r; ++i) {
    const int py = y + i;
    if (py < 0 || py >= h) continue;
    for (int j = -r; j <= lastJ; ++j) {
      const int px = x + j;
      if (px < 0 || px >= w) continue;
      fn(px, py, brushDistance(i, j));
    }
  }
}

// The up arrow doubles the width while it is below 256; the down arrow halves it while above 1.
constexpr int brushWidthUp(int r) { return r < 256 ? 2 * r : r; }
constexpr int brushWidthDown(int r) { return r > 1 ? r / 2 : r; }

// Sum of the channel differences, the brushes' "close to" measure.
inline int colourDistance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// round(((w - 1) c + s) / w): moves c a w-th of the way toward s.
inline std::uint8_t blendToward(int c, int s, int w) {
  return static_cast<std::uint8_t>(roundHalfEven(static_cast<double>((w - 1) * c + s) / w));
}

}  // namespace qx
