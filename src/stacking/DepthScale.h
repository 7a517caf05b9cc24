// The depth-value scale of a stack and the per-layer weight of the prefer setting.
#pragma once
#include "imaging/Arith.h"

namespace qx {

// Depth value t(k) of layer k (1 .. n in list order): round(k x d) with d = 255 / n as a double.
// The last marked entry gets 255; depth 0 belongs to no layer.
inline int LayerDepthValue(int k, int n) { return roundHalfEven(k * (255.0 / n)); }

// PreferFactor from the prefer value (-100 .. 100): prefer x 0.02 - 0.03.
inline double PreferFactorFor(int preferValue) { return preferValue * 0.02 - 0.03; }

// LayerWeight of a layer with depth value t: 1 - PreferFactor x (t - 127) / 255.
inline double LayerWeight(double preferFactor, int depthValue) { return 1 - preferFactor * (depthValue - 127) / 255; }

}  // namespace qx
