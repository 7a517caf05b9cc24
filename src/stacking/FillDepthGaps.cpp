#include "stacking/FillDepthGaps.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

#include "imaging/pixel/RowBands.h"

namespace qx {

void FillDepthGaps(Picture& depthRecord, int minScore, TaskPool* pool) {
  const int w = depthRecord.width(), h = depthRecord.height();
  if (w < 21 || h < 21) return;
  // The samples are read from the record as it was. The copy is left uninitialised and filled
  // over the pool: a plain copy of a 24-megapixel record costs a serial memset's worth of page
  // faults and a serial memcpy.
  const std::size_t rowBytes = depthRecord.stride();
  const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[rowBytes * static_cast<std::size_t>(h)]);
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    std::memcpy(copy.get() + rowBytes * y0, depthRecord.row(y0), rowBytes * static_cast<std::size_t>(y1 - y0));
  });
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(rowBytes);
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
      const std::uint8_t* src = copy.get() + rowBytes * static_cast<std::size_t>(y);
      std::uint8_t* dst = depthRecord.row(y);
      for (int x = 10; x <= w - 11; ++x) {
        const std::uint8_t* p = src + 3 * x;
        int count = 0, sum = 0;
        for (int r = 0; r < 4 && count < 3; ++r) {
          for (std::ptrdiff_t off : rings[r]) {  // without branches: good samples are scattered
            const int good = p[off] > minScore;
            count += good;
            sum += good * p[off + 2];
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
