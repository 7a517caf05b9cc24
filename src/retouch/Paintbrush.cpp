// The paintbrush: a soft round tip that lays the brush colour on, stronger toward the centre.
#include "retouch/Brushes.h"

namespace qx {

void paintStroke(Picture& picture, int x, int y, int r, Bgr colour) {
  if (r < 1) return;
  const int q = brushInnerRadius(r);
  const std::uint8_t c0[3] = {colour.b, colour.g, colour.r};
  forEachBrushPixel(picture.width(), picture.height(), x, y, r, BrushColumns::OneShortOnTheRight,
                    [&](int px, int py, int d) {
                      if (d > q && q >= 4) return;
                      const double rel = static_cast<double>(d) / r;
                      const int w = roundHalfEven(32 * (rel * rel) + 3);
                      std::uint8_t* p = picture.pixel(px, py);
                      for (int c = 0; c < 3; ++c) p[c] = blendToward(p[c], c0[c], w);
                      // Close to the colour already: a quarter more, so repeated strokes reach it.
                      if (colourDistance(p, c0) < 24)
                        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((3 * p[c] + c0[c] + 2) / 4);
                    });
}

}  // namespace qx
