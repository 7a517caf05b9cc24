// Contrast curve on the bright or the dark half of a picture's bytes.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// With strength s = 0 nothing happens. Otherwise t[i] = clamp(i + (s (i - 127) + 63) / 127, 0, 255)
// and every byte of the target that is >= 128 (half 1, bright) or < 127 (half 2, dark) becomes
// t[source byte at the same position]; 127 never changes. Any other half does nothing. source and
// target may be the same picture; otherwise they must have the same size (std::invalid_argument).
void ToneCurve(const Picture& source, Picture& target, int strength, int half);

}  // namespace qx
