#include "stacking/FillDepthGaps.h"

#include <array>
#include <cstddef>

#include "imaging/pixel/RowBands.h"

namespace qx {

void FillDepthGaps(Picture& depthRecord, int minScore, TaskPool* pool) {
  const int w = depthRecord.width(), h = depthRecord.height();
  if (w < 21 || h < 21) return;
  const Picture copy = depthRecord;
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(copy.stride());
  // Byte offsets of the eight samples of each ring.
  std::array<std::array<std::ptrdiff_t, 8>, 4> rings{};
  const int axis[4] = {2, 3, 6, 9}, diag[4] = {1, 2, 4, 6};
  for (int r = 0; r < 4; ++r) {
    const std::ptrdiff_t a = axis[r], d = diag[r];
    rings[r] = {-a * stride,        a * stride,        -3 * a, 3 * a, -d * stride - 3 * d, -d * stride + 3 * d,
                d * stride - 3 * d, d * stride + 3 * d};
  }
  const auto newScore = static_cast<std::uint8_t>(minScore + 1);
  forRowBands(pool, 10, h - 10, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* src = copy.row(y);
      std::uint8_t* dst = depthRecord.row(y);
      for (int x = 10; x <= w - 11; ++x) {
        const std::uint8_t* p = src + 3 * x;
        int count = 0, sum = 0;
        for (int r = 0; r < 4 && count < 3; ++r) {
          for (std::ptrdiff_t off : rings[r]) {
            if (p[off] > minScore) {
              ++count;
              sum += p[off + 2];
            }
          }
        }
        if (count >= 2) {
          dst[3 * x] = newScore;
          dst[3 * x + 2] = static_cast<std::uint8_t>(sum / count);
        }
      }
    }
  });
}

}  // namespace qx
