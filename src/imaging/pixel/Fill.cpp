/*
 * Sets every pixel of a picture to one colour through Picture::fill, or to zero bytes with one
 * memset per row.
 */
#include "imaging/pixel/Fill.h"

#include <cstring>

namespace qx {

void FillBitmap(Picture& bitmap, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  bitmap.fill(blue, green, red);
}

void ZeroBitmap(Picture& bitmap) {
  const std::size_t n = static_cast<std::size_t>(bitmap.width()) * 3;
  for (int y = 0; y < bitmap.height(); ++y) std::memset(bitmap.row(y), 0, n);
}

}  // namespace qx
