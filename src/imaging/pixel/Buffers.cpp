/*
 * Builds row-address tables that repeat the last row past the bottom edge, and per-row prefix
 * counts of low blue bytes. CountLowInRow reads any column interval from these counts with two
 * lookups.
 */
#include "imaging/pixel/Buffers.h"

#include <algorithm>

namespace qx {

RowPointerTable MakeRowPtrTable(const Picture& pic, int rows) {
  const int h = pic.height();
  RowPointerTable table(static_cast<std::size_t>(std::max(rows, h)));
  // An empty picture has no row to repeat, so every entry of the table is null.
  if (h == 0) return RowPointerTable(table.size(), nullptr);
  for (std::size_t y = 0; y < table.size(); ++y) table[y] = pic.row(std::min<int>(static_cast<int>(y), h - 1));
  return table;
}

void CountLowPrefix(const RowPointerTable& rows, int width, int height, int threshold, bool countZeros,
                    WordTable& result) {
  const std::size_t w1 = static_cast<std::size_t>(width) + 1;
  result.assign(static_cast<std::size_t>(height) * w1, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = rows[y];
    std::uint16_t* out = result.data() + y * w1;
    std::uint16_t count = 0;
    out[0] = 0;
    // p steps 3 bytes per pixel, so only the first (blue) byte of each pixel is tested.
    for (int x = 0; x < width; ++x, p += 3) {
      const int b = p[0];
      count = static_cast<std::uint16_t>(count + (b < threshold && (countZeros || b != 0)));
      out[x + 1] = count;
    }
  }
}

}  // namespace qx
