// Unsharp mask with a sampled 7 x 7 kernel.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// Radius r is clamped to 1..10 (0 counts as 1), amount a is in percent. The target first becomes a
// copy of the source; with a = 0 nothing more happens. Every pixel at least 3r pixels from each
// border is recomputed per channel: B = (sum of the samples at offsets (dy r, dx r), dy, dx in
// -3..3, with the weights 288 / 237 / 195 / 109 / 90 / 42 / 29 / 24 / 11 by offset class) / 3736,
// new value = clamp(round(J - (a / 100) (B - J))), J the centre value. Pixels nearer to a border
// keep the copied value.
// When source and target are the same picture the work is done in place in reading order, so
// pixels already recomputed above and to the left feed the later ones.
void SharpenBitmap(const Picture& source, Picture& target, int radius, int amount);

}  // namespace qx
