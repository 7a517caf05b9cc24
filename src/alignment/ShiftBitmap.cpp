#include <cstdlib>
#include <cstring>

#include "alignment/Correction.h"

namespace qx {

// Done in place: rows are visited in the order in which every source row is still unwritten when
// it is read (top-down when reading from below, bottom-up when reading from above), and memmove
// handles the overlap within a row; the result is that of working on a duplicate.
void ShiftBitmap(Picture& bitmap, int sx, int sy) {
  const int W = bitmap.width(), H = bitmap.height();
  if (sx == 0 && sy == 0) return;
  if (std::abs(static_cast<long long>(sx)) >= W || std::abs(static_cast<long long>(sy)) >= H) return;
  const int x0 = sx < 0 ? -sx : 0;        // first destination column with a source
  const int count = W - std::abs(sx);     // columns with a source
  auto moveRow = [&](int Y) {
    const int ys = Y + sy;
    if (ys < 0 || ys >= H) return;
    std::memmove(bitmap.row(Y) + 3 * static_cast<std::size_t>(x0),
                 bitmap.row(ys) + 3 * static_cast<std::size_t>(x0 + sx), 3 * static_cast<std::size_t>(count));
  };
  if (sy >= 0) {
    for (int Y = 0; Y < H; ++Y) moveRow(Y);
  } else {
    for (int Y = H - 1; Y >= 0; --Y) moveRow(Y);
  }
}

}  // namespace qx
