// Grey conversion of 24-bit pictures and box reduction of grey buffers.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// target = 8-bit picture of source's size;
// grey = (20817 x red + 30840 x green + 13878 x blue + 32639) shr 16 (weights add up to 65535).
void ToGrey8(const Picture& source, Grey8& target);

// One grey row: `width` pixels of BGR bytes into `width` grey bytes (the hot loop of ToGrey8,
// shared with the contrast measurement).
void GreyRow(const std::uint8_t* bgr, std::uint8_t* grey, int width);

// Box reduction by factor f = 2 or 3: target is (ceil(W / f) - 1) x (ceil(H / f) - 1) (never
// negative), pixel (x, y) = round(mean of the f x f source pixels whose top-left is (f x, f y)).
// Other factors throw std::invalid_argument. source and target must be different buffers.
void HalveGrey8(const Grey8& source, Grey8& target, int factor);

}  // namespace qx
