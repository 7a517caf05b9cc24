// Whole-picture fills: one colour, or every pixel byte zero.
#pragma once
#include <cstdint>

#include "imaging/Picture.h"

namespace qx {

// Every pixel becomes (blue, green, red).
void FillBitmap(Picture& bitmap, std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// Every pixel byte (3 x width per row) becomes 0; row padding is left alone.
void ZeroBitmap(Picture& bitmap);

}  // namespace qx
