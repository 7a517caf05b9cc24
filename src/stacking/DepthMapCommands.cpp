/*
 * Pixel work for two depth-map commands. One inverts the depth byte (red) of the record and
 * recolours the coloured pixels of the depth map to match; the other exports the inverted depth as
 * a grey picture.
 */
#include "stacking/DepthMapCommands.h"

#include <algorithm>
#include <cstdlib>

#include "stacking/DepthPalette.h"

namespace qx {

void FlipDepthMap(Picture& depthRecord, Picture& depthMapImage) {
  const DepthPaletteTable& pal = DepthPalette();
  const int w = depthRecord.width(), h = depthRecord.height();
  // The map may be smaller than the record: every record pixel is flipped, but only the overlap is
  // recoloured.
  const int mw = std::min(w, depthMapImage.width()), mh = std::min(h, depthMapImage.height());
  for (int y = 0; y < h; ++y) {
    std::uint8_t* r = depthRecord.row(y);
    std::uint8_t* m = y < mh ? depthMapImage.row(y) : nullptr;
    for (int x = 0; x < w; ++x) {
      const int nd = 255 - r[3 * x + 2];
      r[3 * x + 2] = static_cast<std::uint8_t>(nd);
      if (!m || x >= mw) continue;
      std::uint8_t* p = m + 3 * x;
      // Grey test: pixels of the 127 grey fill differ by 0 and keep their colour, while a palette
      // colour such as (0, 255, 255) differs by 255.
      if (std::abs(p[0] - p[1]) + std::abs(p[2] - p[1]) > 40) {
        p[0] = pal[nd][0];
        p[1] = pal[nd][1];
        p[2] = pal[nd][2];
      }
    }
  }
}

Picture DepthRecordToGrey(const Picture& depthRecord) {
  Picture out(depthRecord.width(), depthRecord.height());
  for (int y = 0; y < depthRecord.height(); ++y) {
    const std::uint8_t* r = depthRecord.row(y);
    std::uint8_t* o = out.row(y);
    for (int x = 0; x < depthRecord.width(); ++x)
      o[3 * x] = o[3 * x + 1] = o[3 * x + 2] = static_cast<std::uint8_t>(255 - r[3 * x + 2]);
  }
  return out;
}

}  // namespace qx
