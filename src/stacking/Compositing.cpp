/*
 * Finishes a stack in two halves. FinishStack first runs the depth-record repair steps in order:
 * gap filling, block fill, smoothing and mix-in. ComposeStackResult then colour-codes reliable
 * depths into the depth map, blends unreliable result pixels toward the background, and finally
 * mixes in top-pixel colours. In the depth record the score is the blue byte and the depth the red
 * byte.
 */
#include "stacking/Compositing.h"

#include <stdexcept>

#include "imaging/Arith.h"
#include "imaging/pixel/IntRound.h"
#include "imaging/pixel/RowBands.h"
#include "stacking/BlockDepthFill.h"
#include "stacking/DepthPalette.h"
#include "stacking/FillDepthGaps.h"
#include "stacking/MixInDepth.h"
#include "stacking/SmoothDepthByScore.h"

namespace qx {

void ComposeStackResult(Picture& depthRecord, Picture& resultImage, const Picture& backgroundImage,
                        const Picture& topPixelRecord, const Picture& topPixelImage, int minScore, int mixInPercent,
                        Picture& depthMapImage, TaskPool* pool) {
  const int w = resultImage.width(), h = resultImage.height();
  auto atLeast = [&](const Picture& p) { return p.width() >= w && p.height() >= h; };
  if (!atLeast(depthRecord) || !atLeast(backgroundImage))
    throw std::invalid_argument("FinishStack: depth record or background smaller than the result");
  // ms85 truncates: ms = 15 gives 12, so scores 13 to 15 fade in.
  const int ms = minScore, ms85 = ms * 85 / 100;
  depthMapImage.reset(w, h);
  depthMapImage.fill(127, 127, 127);

  // q by score for the weak pixels (ms85 < o <= ms), as a table.
  int q[256] = {};
  // Smoothstep over the weak band; the o < 256 bound keeps the index valid. The loop is empty when
  // ms85 = ms, so it never divides by zero. With ms = 15, ms85 = 12 and o = 14: x = 2/3 and q =
  // round(255 x 4/9 x 5/3) = 189.
  for (int o = ms85 + 1; o <= ms && o < 256; ++o) {
    const double x = static_cast<double>(o - ms85) / (ms - ms85);
    q[o] = roundHalfEven(255 * x * x * (3 - 2 * x));
  }
  const DepthPaletteTable& pal = DepthPalette();
  // A 5-pixel border on every side is left alone: the map stays grey there and the result is not
  // blended.
  forRowBands(pool, 5, h - 5, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* rec = depthRecord.row(y);
      std::uint8_t* res = resultImage.row(y);
      std::uint8_t* map = depthMapImage.row(y);
      const std::uint8_t* bg = backgroundImage.row(y);
      for (int x = 5; x <= w - 6; ++x) {
        const int i = 3 * x;
        const int o = rec[i], d = rec[i + 2];
        // A depth of 255 counts as reliable whatever its score.
        if (o > ms || d == 255) {
          map[i] = pal[d][0];
          map[i + 1] = pal[d][1];
          map[i + 2] = pal[d][2];
          continue;
        }
        const int qq = o <= ms85 ? 0 : q[o];
        for (int c = 0; c < 3; ++c)
          res[i + c] = static_cast<std::uint8_t>((res[i + c] * qq + bg[i + c] * (255 - qq) + 127) / 255);
        // The record's depth becomes 127, while the map pixel keeps its grey fill.
        rec[i + 2] = 127;
      }
    }
  });

  const int c = mixInPercent;
  // With no mix-in the top-pixel pictures are never read, so their sizes are not checked.
  if (c == 0) return;
  if (!atLeast(topPixelRecord) || !atLeast(topPixelImage))
    throw std::invalid_argument("FinishStack: top-pixel pictures smaller than the result");
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* res = resultImage.row(y);
      const std::uint8_t* tr = topPixelRecord.row(y);
      const std::uint8_t* ti = topPixelImage.row(y);
      for (int x = 0; x < w; ++x) {
        // Only pixels with a non-zero depth in the top-pixel record are mixed; c = 30 gives 70 %
        // result and 30 % top pixel.
        if (tr[3 * x + 2] == 0) continue;
        for (int k = 3 * x; k < 3 * x + 3; ++k)
          res[k] = static_cast<std::uint8_t>(roundHalfEven64((res[k] * (100 - c) + ti[k] * c) / 100.0));
      }
    }
  });
}

void FinishStack(const FinishStackParams& params, Picture& depthRecord, Picture& resultImage,
                 const Picture& backgroundImage, const Picture& topPixelRecord, const Picture& topPixelImage,
                 Picture& depthMapImage, TaskPool* pool) {
  // A record of the wrong size is replaced by a fresh one and its contents are lost, so every
  // later step sees matching sizes.
  if (depthRecord.width() != resultImage.width() || depthRecord.height() != resultImage.height())
    depthRecord.reset(resultImage.width(), resultImage.height());
  const int ms = params.minScore;
  // Gap filling and block fill run only above score 5; the block radius is capped at 150 and is 0
  // when either factor is 0.
  if (ms > 5) {
    FillDepthGaps(depthRecord, ms, pool);
    const int a = BlockDepthFillRadius(params.smoothingFactor, params.contrastRadius);
    if (a > 0) BlockDepthFill(depthRecord, ms, a, pool);
  }
  const int r = SmoothDepthRadius(params.smoothingFactor, params.contrastRadius);
  if (r > 0) SmoothDepthByScore(depthRecord, ms, r, pool);
  // MixInDepth works on the smoothed record; the same percent then drives the colour mix at the
  // end of ComposeStackResult.
  if (params.mixInPercent != 0) MixInDepth(depthRecord, topPixelRecord, ms, params.mixInPercent, pool);
  ComposeStackResult(depthRecord, resultImage, backgroundImage, topPixelRecord, topPixelImage, ms, params.mixInPercent,
                     depthMapImage, pool);
}

}  // namespace qx
