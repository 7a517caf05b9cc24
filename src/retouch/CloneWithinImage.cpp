// Clone within image: copies from the picture as it was when the stroke began to a place shifted
// by the chosen offset, so a stroke never copies its own paint.
#include "retouch/Brushes.h"

namespace qx {

void cloneWithinStroke(Picture& picture, const Picture& backup, int x, int y, int r, int dx, int dy) {
  if (r < 1) return;
  const int q = brushInnerRadius(r);
  const int w = std::min(picture.width(), backup.width());
  const int h = std::min(picture.height(), backup.height());
  forEachBrushPixel(w, h, x, y, r, BrushColumns::OneShortOnTheRight, [&](int sx, int sy, int d) {
    if (d >= q) return;
    const int tx = sx - dx, ty = sy - dy;
    if (tx < 0 || ty < 0 || tx >= w || ty >= h) return;
    const int weight = roundHalfEven(13.0 * d / r + 4);
    const std::uint8_t* s = backup.pixel(sx, sy);
    std::uint8_t* t = picture.pixel(tx, ty);
    for (int c = 0; c < 3; ++c) t[c] = blendToward(t[c], s[c], weight);
    if (colourDistance(t, s) < 24)
      for (int c = 0; c < 3; ++c) t[c] = static_cast<std::uint8_t>((t[c] + s[c]) / 2);
  });
}

}  // namespace qx
