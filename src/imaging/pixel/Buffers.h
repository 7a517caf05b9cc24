// Table types shared by the pixel routines: 16-bit count tables and row-address tables.
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/Picture.h"

namespace qx {

// A row-major table of unsigned 16-bit values (per-row prefix counts, see CountLowPrefix).
using WordTable = std::vector<std::uint16_t>;

// Row addresses of one picture, indexed by row. It may be longer than the picture is high: the
// extra entries repeat the address of the last row, so readers can run past the bottom edge.
using RowPointerTable = std::vector<const std::uint8_t*>;

// Row table of `rows` entries (at least the picture's height) over `pic`.
RowPointerTable MakeRowPtrTable(const Picture& pic, int rows);

// Per-row prefix counts of low-score pixels of a 24-bit record: `result` gets height x (width + 1)
// entries; entry (y, j) counts the pixels among columns 0 .. j-1 of row y whose blue byte b has
// b < threshold and (countZeros or b != 0). Entry (y, 0) is 0. Counts wrap modulo 65536 like the
// table's type; a difference of two entries of one row, taken in 16 bits, is still exact for
// intervals shorter than 65536 pixels.
void CountLowPrefix(const RowPointerTable& rows, int width, int height, int threshold, bool countZeros,
                    WordTable& result);

// Count of such pixels in columns a .. b of row y (two lookups).
inline int CountLowInRow(const WordTable& table, int width, int y, int a, int b) {
  const std::uint16_t* row = table.data() + static_cast<std::size_t>(y) * (width + 1);
  return static_cast<std::uint16_t>(row[b + 1] - row[a]);
}

}  // namespace qx
