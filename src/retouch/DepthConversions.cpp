/*
 * Rebuilds the session's depth record and colour-coded depth map from a plain picture. Both start
 * neutral; each qualifying pixel gets a depth in the record's red channel and the matching
 * DepthPalette colour in the map, which is returned once the exists flag is set.
 */
#include "retouch/DepthConversions.h"

#include <algorithm>

#include "imaging/Arith.h"
#include "stacking/DepthPalette.h"

namespace qx {

namespace {
void setPixel(Picture& p, int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  std::uint8_t* px = p.pixel(x, y);
  px[0] = b, px[1] = g, px[2] = r;
}
void setPalette(Picture& p, int x, int y, int entry) {
  const auto& c = DepthPalette()[static_cast<std::size_t>(entry)];
  setPixel(p, x, y, c[0], c[1], c[2]);
}
}  // namespace

Picture useAsDepthMap(Session& session, const Picture& displayed) {
  StackRecords& stack = session.stack;
  session.loaded.currentImage = displayed;
  const int w = displayed.width(), h = displayed.height();
  stack.depthMapImage.reset(w, h);
  stack.depthMapImage.fill(127, 127, 127);
  stack.depthRecord.reset(w, h);
  stack.depthRecord.fill(0, 127, 127);  // score 0, depth not established
  // y + 1 < h leaves the last row at the no-detail values.
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = displayed.pixel(x, y);
      const int m = std::min({p[0], p[1], p[2]});
      if (m > 63) continue;
      // The denominator is at least 64 since m <= 63. Example B 10, G 70, R 30: m = 10, 60 · 127 /
      // 117 = 65.1, so K = 65 and entry 190; the clamp keeps 255 - K a valid palette index.
      const int k = clampByte(roundHalfEven(static_cast<double>((p[1] - m) * 127) / (127 - m)));
      setPixel(stack.depthRecord, x, y, 127, 127, static_cast<std::uint8_t>(255 - k));
      setPalette(stack.depthMapImage, x, y, 255 - k);
    }
  stack.depthMapExists = true;
  return stack.depthMapImage;
}

Picture darknessToDepthMap(Session& session, const Picture& displayed) {
  StackRecords& stack = session.stack;
  const int w = displayed.width(), h = displayed.height();
  stack.depthMapImage.reset(w, h);
  stack.depthMapImage.fill(127, 127, 127);
  // Copying the grey map gives the record 127, 127, 127; the loop rewrites only blue and red, so
  // green stays 127.
  stack.depthRecord = stack.depthMapImage;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x + 2 < w; ++x) {
      const std::uint8_t* p = displayed.pixel(x, y);
      const int t = roundHalfEven(static_cast<double>(p[0] + p[1] + p[2]) / 3);
      stack.depthRecord.pixel(x, y)[0] = 127;
      stack.depthRecord.pixel(x, y)[2] = static_cast<std::uint8_t>(255 - t);
      setPalette(stack.depthMapImage, x, y, 255 - t);
      setPalette(stack.depthMapImage, x + 1, y, 255 - t);
    }
  stack.depthMapExists = true;
  return stack.depthMapImage;
}

}  // namespace qx
