// Post-processing step 2: sharp areas grow or shrink by the patch value in pixels.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// Reads a copy of the depth record, writes the record. m(k) = largest m <= |p| with k² + m² <= p².
// Shrink (p < 0): pixels with 0 < score < minScore are counted (CountLowPrefix); every pixel with
// score >= minScore at rows and columns |p| .. size - |p| - 1 that has a counted pixel within the
// disc of radius |p| becomes score 0, depth 127.
// Widen (p > 0): every pixel with score <= minScore at rows and columns p .. size - p - 1 sums, over
// the disc of radius p, the pixels with score >= minScore: Sw = sum of scores, Sd = sum of
// score x depth; if Sw > 0 it becomes score minScore + 1 (low byte) and depth (Sw / 2 + Sd) / Sw.
// p = 0 does nothing. Called only when minScore > 3.
void PatchResize(Picture& depthRecord, int patch, int minScore);

}  // namespace qx
