// Post-processing step 6: blends the depth of the sharp top pixels into the depth record.
#pragma once
#include "imaging/Picture.h"

namespace qx {
class TaskPool;
}

namespace qx {

// c = MixInPercent. Blocks of bs = max(4, W / 200) pixels square (grid ceil(W / bs) x ceil(H / bs));
// good pixels (score > minScore) give each block a count and a depth sum, summed over the 7 x 7
// blocks around it (clipped). For every pixel at rows and columns 15 .. size - 16, with u its depth
// and v the red byte of topPixelRecord: v = 0: unchanged; good and |u - v| > 64: unchanged; low with
// a 7 x 7 count > 0 and |v - sum / count| > 64: depth 127; otherwise depth = round((u (100 - c) +
// v c) / 100) (low byte). c = 0 does nothing. topPixelRecord must be at least as large.
void MixInDepth(Picture& depthRecord, const Picture& topPixelRecord, int minScore, int mixInPercent,
                TaskPool* pool = nullptr);

}  // namespace qx
