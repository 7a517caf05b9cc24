// Clone to result image: paints pixels of the shown layer into the stacked result, where the stack
// chose a blurred layer, and marks the depth map with that layer's depth colour as it goes.
#include "retouch/Brushes.h"
#include "stacking/DepthPalette.h"

namespace qx {

int layerDepthEntry(int k, int n) {
  if (n <= 0) return 0;
  return std::clamp(k * 255 / n, 0, 255);
}

std::optional<Bgr> layerDepthColour(int stackImageCount, int k, int n) {
  if (stackImageCount == 0 || n <= 0) return std::nullopt;
  const auto& entry = DepthPalette()[static_cast<std::size_t>(layerDepthEntry(k, n))];
  return Bgr{entry[0], entry[1], entry[2]};
}

void cloneToResultStroke(const Picture& layer, Picture& result, Picture* depthMap, std::optional<Bgr> layerColour,
                         int x, int y, int r, int dx, int dy) {
  if (r < 1) return;
  const int q = brushInnerRadius(r);
  const bool marking = layerColour && depthMap && !depthMap->empty();
  const std::uint8_t mark[3] = {layerColour ? layerColour->b : std::uint8_t(0),
                                layerColour ? layerColour->g : std::uint8_t(0),
                                layerColour ? layerColour->r : std::uint8_t(0)};
  forEachBrushPixel(layer.width(), layer.height(), x, y, r, BrushColumns::OneShortOnTheRight,
                    [&](int sx, int sy, int d) {
                      if (d >= q) return;
                      const int tx = sx + dx, ty = sy + dy;
                      if (tx < 0 || ty < 0 || tx >= result.width() || ty >= result.height()) return;
                      const int w = roundHalfEven(13.0 * d / r + 4);
                      const std::uint8_t* s = layer.pixel(sx, sy);
                      std::uint8_t* t = result.pixel(tx, ty);
                      for (int c = 0; c < 3; ++c) t[c] = blendToward(t[c], s[c], w);
                      // The depth map lies over the result, so the pixel to mark is the one the
                      // brush just changed (the target), not the layer position it came from.
                      std::uint8_t* m = nullptr;
                      if (marking && tx < depthMap->width() && ty < depthMap->height()) {
                        m = depthMap->pixel(tx, ty);
                        for (int c = 0; c < 3; ++c) m[c] = blendToward(m[c], mark[c] + 1, w);
                      }
                      if (colourDistance(t, s) < 24) {
                        for (int c = 0; c < 3; ++c) t[c] = s[c];
                        if (m)
                          for (int c = 0; c < 3; ++c) m[c] = static_cast<std::uint8_t>((m[c] + mark[c] + 1) / 2);
                      }
                    });
}

}  // namespace qx
