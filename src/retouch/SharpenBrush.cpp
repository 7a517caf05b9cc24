// The sharpen brush: paints from a sharpened copy of the picture made when the tool was chosen.
#include "imaging/pixel/Sharpen.h"
#include "retouch/Brushes.h"

namespace qx {

Picture makeSharpenSource(const Picture& displayed) {
  Picture sharpened;
  SharpenBitmap(displayed, sharpened, 2, 90);
  return sharpened;
}

void sharpenStroke(Picture& picture, const Picture& sharpened, int x, int y, int r) {
  if (r < 1) return;
  const int q = brushInnerRadius(r);
  const int w = std::min(picture.width(), sharpened.width());
  const int h = std::min(picture.height(), sharpened.height());
  forEachBrushPixel(w, h, x, y, r, BrushColumns::OneShortOnTheRight, [&](int px, int py, int d) {
    if (d >= r && q >= 4) return;
    const double rel = static_cast<double>(d) / r;
    const int weight = roundHalfEven(20 * (rel * rel) + 16);
    std::uint8_t* p = picture.pixel(px, py);
    const std::uint8_t* s = sharpened.pixel(px, py);
    for (int c = 0; c < 3; ++c) p[c] = blendToward(p[c], s[c], weight);
  });
}

}  // namespace qx
