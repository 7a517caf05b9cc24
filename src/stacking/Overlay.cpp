/*
 * Builds the overlay in place. A banded pass greys each pixel of rows 1 .. H-2 and averages it
 * with the depth map. Four whole-picture filters then run in series, and they also reach the first
 * and last rows that were not greyed.
 */
#include "stacking/Overlay.h"

#include <stdexcept>

#include "imaging/pixel/IntRound.h"
#include "imaging/pixel/RowBands.h"
#include "imaging/pixel/Saturation.h"
#include "imaging/pixel/Sharpen.h"
#include "imaging/pixel/ToneCurve.h"

namespace qx {

void makeOverlay(Picture& overlay, const Picture& depthMapImage, TaskPool* pool) {
  const int w = overlay.width(), h = overlay.height();
  if (depthMapImage.width() < w || depthMapImage.height() < h)
    throw std::invalid_argument("makeOverlay: depth map smaller than the result");
  forRowBands(pool, 1, h - 1, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* z = overlay.row(y);
      const std::uint8_t* m = depthMapImage.row(y);
      for (int x = 0; x < w; ++x) {
        const int i = 3 * x;
        // The weights apply to blue, green and red in that order; white gives 25500 / 100 = 255.
        const int g = static_cast<int>(roundDivHalfEven(11 * z[i] + 59 * z[i + 1] + 30 * z[i + 2], 100));
        for (int c = 0; c < 3; ++c) z[i + c] = static_cast<std::uint8_t>((g + m[i + c]) >> 1);
      }
    }
  });
  ToneCurve(overlay, overlay, 20, 1);
  ToneCurve(overlay, overlay, 30, 2);
  SharpenBitmap(overlay, overlay, 2, 50);
  setSaturation(overlay, 120);
}

}  // namespace qx
