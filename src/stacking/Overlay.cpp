#include "stacking/Overlay.h"

#include <stdexcept>

#include "imaging/pixel/IntRound.h"
#include "imaging/pixel/RowBands.h"
#include "imaging/pixel/Saturation.h"
#include "imaging/pixel/Sharpen.h"
#include "imaging/pixel/ToneCurve.h"

namespace qx {

void makeOverlay(Picture& bmoverlay, const Picture& depthMapImage, TaskPool* pool) {
  const int w = bmoverlay.width(), h = bmoverlay.height();
  if (depthMapImage.width() < w || depthMapImage.height() < h)
    throw std::invalid_argument("makeoverlay: depth map smaller than the result");
  forRowBands(pool, 1, h - 1, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* z = bmoverlay.row(y);
      const std::uint8_t* m = depthMapImage.row(y);
      for (int x = 0; x < w; ++x) {
        const int i = 3 * x;
        const int g = static_cast<int>(roundDivHalfEven(11 * z[i] + 59 * z[i + 1] + 30 * z[i + 2], 100));
        for (int c = 0; c < 3; ++c) z[i + c] = static_cast<std::uint8_t>((g + m[i + c]) >> 1);
      }
    }
  });
  ToneCurve(bmoverlay, bmoverlay, 20, 1);
  ToneCurve(bmoverlay, bmoverlay, 30, 2);
  SharpenBitmap(bmoverlay, bmoverlay, 2, 50);
  setSaturation(bmoverlay, 120);
}

}  // namespace qx
