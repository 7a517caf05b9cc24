// Colour saturation of a picture, in place.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// Nothing happens when sat is 100. Otherwise per pixel (B, G, R):
// L = (11 B + 59 G + 30 R + 50) / 100, and each channel v becomes clamp(L + (v - L) x sat / 100)
// (the product first, the division truncating toward zero).
void setSaturation(Picture& picture, int sat);

}  // namespace qx
