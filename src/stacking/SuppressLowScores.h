// Post-processing step 1: low-score pixels take a weighted mean of their neighbours at distance 2.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// In place on the depth record (blue = score, red = depth), rows 3 .. H-4 from the top and columns
// 3 .. W-4 from the left, so values already changed above and to the left feed later pixels.
// For a pixel with score < minScore (strictly): score and depth each become
// (2 x (four diagonal samples at (±2, ±2)) + 3 x (four samples at (0, ±2), (±2, 0)) + 4 x centre) / 24.
// Called only when minScore > 0.
void SuppressLowScores(Picture& depthRecord, int minScore);

}  // namespace qx
