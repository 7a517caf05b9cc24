// Sampling the stacked picture and its depth record on the relief model's grid.
#pragma once
#include <cstdint>

#include "imaging/Picture.h"

namespace qx {

struct ReliefModel;

// The depth value of a foreground grid point at source pixel (x, y) when the grid step is `step`
// (2 or more): the median of the red bytes of all pixels with a score above `threshold` in the
// window of step div 2 pixels around it, clipped to the picture. The median is the first value at
// which the running count of a 256-bin histogram reaches (count + 1) div 2 (searched in 0..254,
// else 255), which is the ((count + 1) div 2)-th smallest value. `scratch` holds at least
// (2 (step div 2) + 1)^2 bytes. With no pixel counted (never at a foreground point, which counts
// itself) the first bin already reaches 0, so 0.
std::uint8_t windowMedianDepth(const Picture& depthRecord, int x, int y, int step, int threshold,
                               std::uint8_t* scratch);

// Fills the per-point arrays of `model` (gridWidth, gridHeight and step already set): foreground,
// depthValue, rawDepth, depth, baseColour, backgroundColour and the x, y of positions.
void sampleReliefGrid(const Picture& colour, const Picture& depthRecord, const Picture* stackBackground,
                      int threshold, ReliefModel& model);

}  // namespace qx
