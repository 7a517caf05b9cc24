// The grey-value buffer of the alignment search and the conversions that fill it.
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/Picture.h"

namespace qx {

// w x h grey values, row by row from the top, rows following each other without gaps.
struct GreyBuffer {
  std::int32_t w = 0;
  std::int32_t h = 0;
  std::vector<std::uint8_t> pix;

  std::uint8_t at(int x, int y) const { return pix[static_cast<std::size_t>(y) * w + x]; }
};

// grey = ((81 R + 120 G + 54 B + 127) * 257) >> 16, a rounded division of the weighted sum by 255.
void GreyFromBitmap(const Picture& bitmap, GreyBuffer& grey);

// 2 x 2 reduction to (w / 2) x (h / 2), each value the truncated mean of its block; an odd
// last column or row is dropped.
void HalveGrey(const GreyBuffer& grey, GreyBuffer& half);

// HalveGrey(GreyFromBitmap(bitmap)) in one pass, without the full-size grey buffer: the same
// values, but a large picture is walked once.
void HalfGreyFromBitmap(const Picture& bitmap, GreyBuffer& half);

}  // namespace qx
