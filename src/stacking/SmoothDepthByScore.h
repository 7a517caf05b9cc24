// Post-processing step 5: edge-preserving, score-weighted median smoothing of the good depths.
#pragma once
#include "imaging/Picture.h"

namespace qx {

class TaskPool;

// Smoothing radius: min(100, smoothing factor x ContrastRadius).
int SmoothDepthRadius(int smoothingFactor, int contrastRadius);

// For every row a (independently; `pool` may spread the rows, nullptr = serial) a 256-bin histogram
// of 64-bit weights over the window rows max(0, a - r) .. min(h - 1, a + r), columns j - r .. j + r
// (clipped), slides left to right; each pixel with score > minScore adds score² to the bin of its
// depth. For every pixel with score > minScore: m = the smallest bin whose cumulative weight reaches
// (total + 1) / 2, and the new depth = round(sum(weight x bin) / sum(weight)) over bins
// max(0, m - 32) .. min(255, m + 32). Only the depths of good pixels are rewritten; everything is
// read from the record as it was before. radius <= 0 does nothing.
void SmoothDepthByScore(Picture& depthRecord, int minScore, int radius, TaskPool* pool = nullptr);

}  // namespace qx
