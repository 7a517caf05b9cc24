// Blending one picture into another with a fixed factor.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// C becomes f x C + (1 - f) x O: if |1 - f| < 0.1 nothing happens; otherwise k = round(256 f) and,
// for rows 1 .. H-1 (row 0 stays), every byte becomes (k C - O (k - 256)) shr 8, low byte kept.
// O must be at least as large as C (std::invalid_argument otherwise).
void BlendBitmaps(Picture& c, const Picture& o, double f);

}  // namespace qx
