// Depth smoothing of the relief model: a median pass over the foreground depth values, then a mean
// pass over the medians.
#pragma once
#include <cstdint>
#include <vector>

namespace qx {

// The smoothed depth of every grid point of a w x h grid for radius R >= 1:
// 1. for each foreground point, the median m of the depth values of the foreground points in the
//    (2R + 1) x (2R + 1) window (clipped): the smallest bin whose running count reaches
//    (count + 1) div 2;
// 2. the mean of 127 - m over the foreground points of the (2h + 1) x (2h + 1) window (clipped),
//    h = (R + 1) div 2, divided by 255.
// Background points keep their raw depth. The sums are whole numbers, so the result does not depend
// on the order they are formed in.
std::vector<float> smoothedDepths(int width, int height, const std::vector<std::uint8_t>& foreground,
                                  const std::vector<std::uint8_t>& depthValue, const std::vector<float>& rawDepth,
                                  int radius);

}  // namespace qx
