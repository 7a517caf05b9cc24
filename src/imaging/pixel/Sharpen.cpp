#include "imaging/pixel/Sharpen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/CpuFeatures.h"
#include "imaging/pixel/IntRound.h"

namespace qx {

namespace {

// Weight of the sample at (dy, dx) (units of the radius), by the sorted pair (|dy|, |dx|).
int kernelWeight(int dy, int dx) {
  int a = std::abs(dy), b = std::abs(dx);
  if (a > b) std::swap(a, b);
  static const int w[4][4] = {{288, 237, 109, 29}, {237, 195, 90, 24}, {109, 90, 42, 11}, {29, 24, 11, 0}};
  return w[a][b];
}

// Sum of the six other sample rows (y ± r, y ± 2r, y ± 3r) for the bytes x0 .. x1-1 of a row.
// Symmetric rows and columns share a weight, so they are added in pairs first.
[[gnu::always_inline]] inline void otherRowsLoop(const std::uint8_t* const* up, const std::uint8_t* const* down, int r,
                                                 int x0, int x1, std::int32_t* __restrict other,
                                                 std::uint16_t* __restrict pair) {
  const int reach = 9 * r;
  for (int k = x0; k < x1; ++k) other[k] = 0;
  for (int dy = 1; dy <= 3; ++dy) {
    const std::uint8_t* __restrict a = up[dy - 1];
    const std::uint8_t* __restrict b = down[dy - 1];
    for (int k = x0 - reach; k < x1 + reach; ++k) pair[k] = static_cast<std::uint16_t>(a[k] + b[k]);
    const int w0 = kernelWeight(dy, 0), w1 = kernelWeight(dy, 1), w2 = kernelWeight(dy, 2), w3 = kernelWeight(dy, 3);
    const int o1 = 3 * r, o2 = 6 * r, o3 = 9 * r;
    for (int k = x0; k < x1; ++k)
      other[k] += w0 * pair[k] + w1 * (pair[k - o1] + pair[k + o1]) + w2 * (pair[k - o2] + pair[k + o2]) +
                  w3 * (pair[k - o3] + pair[k + o3]);
  }
}

// The centre row's share that does not depend on the order of writing: the centre and the three
// samples to the right.
[[gnu::always_inline]] inline void centreRightLoop(const std::uint8_t* __restrict same, int r, int x0, int x1,
                                                   std::int32_t* __restrict acc) {
  const int o1 = 3 * r, o2 = 6 * r, o3 = 9 * r;
  for (int k = x0; k < x1; ++k) acc[k] += 288 * same[k] + 237 * same[k + o1] + 109 * same[k + o2] + 29 * same[k + o3];
}

// Both loops of one row, compiled for the baseline and for AVX2.
void rowSumsPlain(const std::uint8_t* const* up, const std::uint8_t* const* down, const std::uint8_t* same, int r,
                  int x0, int x1, std::int32_t* acc, std::uint16_t* pair) {
  otherRowsLoop(up, down, r, x0, x1, acc, pair);
  centreRightLoop(same, r, x0, x1, acc);
}

QX_AVX2_COPY void rowSumsAvx2(const std::uint8_t* const* up, const std::uint8_t* const* down,
                              const std::uint8_t* same, int r, int x0, int x1, std::int32_t* acc,
                              std::uint16_t* pair) {
  otherRowsLoop(up, down, r, x0, x1, acc, pair);
  centreRightLoop(same, r, x0, x1, acc);
}

}  // namespace


void SharpenBitmap(const Picture& source, Picture& target, int radius, int amount) {
  const bool inPlace = &source == &target;
  if (!inPlace) target = source;
  if (amount == 0) return;
  const int r = std::clamp(radius, 1, 10);
  const int w = target.width(), h = target.height();
  const int m = 3 * r;
  if (w - 2 * m <= 0 || h - 2 * m <= 0) return;
  const double factor = amount / 100.0;

  // In place, the reads go to the target itself (rows above and bytes to the left already new);
  // otherwise to the untouched source.
  const Picture& in = inPlace ? target : source;
  const int x0 = 3 * m, x1 = 3 * (w - m);  // byte range of the recomputed pixels
  std::vector<std::int32_t> acc(static_cast<std::size_t>(3 * w));
  std::vector<std::uint16_t> pair(static_cast<std::size_t>(3 * w));
  const int o1 = 3 * r, o2 = 6 * r, o3 = 9 * r;
  const auto rowSums = useAvx2Kernels() ? rowSumsAvx2 : rowSumsPlain;
  for (int y = m; y < h - m; ++y) {
    // The other six rows and the right-hand samples do not change while this row is written.
    const std::uint8_t* up[3] = {in.row(y - r), in.row(y - 2 * r), in.row(y - 3 * r)};
    const std::uint8_t* down[3] = {in.row(y + r), in.row(y + 2 * r), in.row(y + 3 * r)};
    const std::uint8_t* same = in.row(y);
    rowSums(up, down, same, r, x0, x1, acc.data(), pair.data());
    // The left-hand samples: already rewritten when working in place.
    std::uint8_t* out = target.row(y);
    const std::uint8_t* left = inPlace ? out : same;
    for (int k = x0; k < x1; ++k) {
      const int j = same[k];
      const int sum = acc[k] + 237 * left[k - o1] + 109 * left[k - o2] + 29 * left[k - o3];
      const double b = sum / 3736.0;
      out[k] = clampByte(roundHalfEvenSmall(j - factor * (b - j)));
    }
  }
}

}  // namespace qx
