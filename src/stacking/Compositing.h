// FinishStack: the depth-record steps after patching, colour coding, background blend, mix-in.
#pragma once
#include "imaging/Picture.h"

namespace qx {

class TaskPool;

// Second half of FinishStack (after MixInDepth), with ms = minScore, ms85 = ms x 85 / 100:
// 1. depthMapImage = resultImage's size, grey 127;
// 2. rows and columns 5 .. size - 6, o = score, d = depth: if o > ms or d = 255 the map pixel becomes
//    DepthPalette[d]; otherwise q = 0 for o <= ms85, else x = (o - ms85) / (ms - ms85) and
//    q = round(255 x x x (3 - 2x)); each result channel becomes round((R q + B (255 - q)) / 255)
//    with B the background channel, and the depth becomes 127 (the map stays grey);
// 3. if mixInPercent c != 0: every result pixel whose topPixelRecord depth is not 0 gets
//    round((R (100 - c) + T c) / 100) per channel, T from topPixelImage.
// background, topPixelRecord and topPixelImage must be at least as large as resultImage.
void ComposeStackResult(Picture& depthRecord, Picture& resultImage, const Picture& backgroundImage,
                        const Picture& topPixelRecord, const Picture& topPixelImage, int minScore, int mixInPercent,
                        Picture& depthMapImage, TaskPool* pool = nullptr);

struct FinishStackParams {
  int minScore = 15;        // minScore
  int smoothingFactor = 3;  // smoothing
  int contrastRadius = 3;   // ContrastRadius
  int mixInPercent = 0;     // MixInPercent
};

// FinishStack, both halves: the depth record takes resultImage's size if it differs (black);
// FillDepthGaps and BlockDepthFill when minScore > 5 (the latter also needs a window radius > 0),
// SmoothDepthByScore when its radius > 0, MixInDepth when mixInPercent != 0, then
// ComposeStackResult. Showing the result is the caller's business. `pool` (nullptr = serial)
// spreads the row loops that allow it; the result never depends on it.
void FinishStack(const FinishStackParams& params, Picture& depthRecord, Picture& resultImage,
                 const Picture& backgroundImage, const Picture& topPixelRecord, const Picture& topPixelImage,
                 Picture& depthMapImage, TaskPool* pool = nullptr);

}  // namespace qx
