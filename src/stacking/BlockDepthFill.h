// Post-processing step 4: remaining low pixels take block means of good depths over a large window.
#pragma once
#include "imaging/Picture.h"

namespace qx {

class TaskPool;

// Window radius a of BlockDepthFill: min(150, smoothing factor x 6 x ContrastRadius).
int BlockDepthFillRadius(int smoothingFactor, int contrastRadius);

// Blocks of 4 x 4 pixels (bw = (W + 3) / 4, bh = (H + 3) / 4), window radius rb = (a + 3) / 4
// blocks. Good pixels (score > minScore) add 1 to their block's count and their depth to its sum;
// for each block the window (clipped to the grid) holds c good pixels among N image pixels; it is
// valid when c >= 1 and 100 c >= 60 N, with mean = window depth sum / c. Every low pixel
// (score <= minScore) of a valid block becomes score minScore + 1 and depth = the mean.
// Nothing happens when a <= 0 or minScore = 255. Called only when minScore > 5.
void BlockDepthFill(Picture& depthRecord, int minScore, int windowRadius, TaskPool* pool = nullptr);

}  // namespace qx
