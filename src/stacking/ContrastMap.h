// Contrast measurement of one layer: a score 0..255 per pixel at a scale chosen by the radius.
#pragma once
#include "imaging/Picture.h"

namespace qx {

class TaskPool;

// The contrast map of `source` (24-bit) into `output`: output gets the source's size; its blue
// byte is the score, green and red are copies of blue when `replicate` is set, else 0.
// radius 1..12 (0 or less is taken as 1, above 12 as 12); layerWeight is LayerWeight of the layer.
// Steps: grey (ToGrey8), L = (radius - 1) / 3 halvings, ring contrast at distance
// ((radius - 1) % 3) + 1, weighted compression round(256 A / (A + 128)) with A = round(1.2 x
// layerWeight x S) as unsigned 16-bit, 5 x 5 smoothing over the full size, L enlargements.
// `pool` (may be nullptr = serial) splits the rows; the result never depends on it. Only the
// pictures passed in are touched, so several maps may run at once on pool threads.
void ComputeContrastMap(const Picture& source, Picture& output, double layerWeight, int radius, bool replicate,
                        TaskPool* pool = nullptr);

// The same measurement into an 8-bit buffer (the blue channel alone): what stacking uses, since
// its maps are replicated and MergeLayer reads the score only. A third of the memory traffic.
void ComputeContrastScores(const Picture& source, Grey8& scores, double layerWeight, int radius,
                           TaskPool* pool = nullptr);

}  // namespace qx
