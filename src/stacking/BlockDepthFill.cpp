/*
 * Fills low-score depth pixels with a windowed average of good depths computed on a 4 x 4 block
 * grid. Good pixels are binned into per-block counts and depth sums, which become summed-area
 * tables so each window total costs four lookups. Blocks whose window is at least 60 % good get a
 * mean, and the low pixels inside them take it. The score is the blue byte and the depth the red
 * byte of each pixel.
 */
#include "stacking/BlockDepthFill.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/pixel/RowBands.h"

namespace qx {

int BlockDepthFillRadius(int smoothingFactor, int contrastRadius) {
  // The product is widened to 64 bits before clamping, so large factors cannot overflow: 3 x 6 x 3
  // = 54, while 5 x 6 x 6 = 180 becomes 150.
  return static_cast<int>(std::min<long long>(150, static_cast<long long>(smoothingFactor) * 6 * contrastRadius));
}

void BlockDepthFill(Picture& depthRecord, int minScore, int windowRadius, TaskPool* pool) {
  if (windowRadius <= 0 || minScore >= 255) return;
  const int w = depthRecord.width(), h = depthRecord.height();
  if (w == 0 || h == 0) return;
  // Ceiling divisions: a 10 x 6 picture gives 3 x 2 blocks, and a radius of 54 pixels becomes 14
  // blocks.
  const int bw = (w + 3) / 4, bh = (h + 3) / 4, rb = (windowRadius + 3) / 4;
  // Summed-area tables of counts (32-bit) and depth sums (64-bit), (bh + 1) x (bw + 1).
  const std::size_t sw = static_cast<std::size_t>(bw) + 1;
  std::vector<std::uint32_t> cnt(sw * (bh + 1), 0);
  std::vector<std::uint64_t> sum(sw * (bh + 1), 0);
  // Spread over block rows: the four pixel rows of a block row add to the same entries.
  forRowBands(pool, 0, bh, [&](int j0, int j1) {
    for (int y = 4 * j0; y < std::min(h, 4 * j1); ++y) {
      const std::uint8_t* p = depthRecord.row(y);
      // Row 0 and column 0 of each table stay zero, so the prefix sums below need no edge checks;
      // block (j, l) lives at (j + 1, l + 1).
      const std::size_t base = (y / 4 + 1) * sw + 1;
      for (int x = 0; x < w; ++x)
        if (p[3 * x] > minScore) {
          ++cnt[base + x / 4];
          sum[base + x / 4] += p[3 * x + 2];
        }
    }
  }, 8);
  // Turns the per-block totals into inclusive prefix sums in row-major order, which needs each
  // left and upper entry to be final already.
  for (int j = 1; j <= bh; ++j)
    for (int l = 1; l <= bw; ++l) {
      const std::size_t i = j * sw + l;
      cnt[i] += cnt[i - 1] + cnt[i - sw] - cnt[i - sw - 1];
      sum[i] += sum[i - 1] + sum[i - sw] - sum[i - sw - 1];
    }
  std::vector<int> mean(static_cast<std::size_t>(bw) * bh, -1);  // -1: block not valid
  for (int j = 0; j < bh; ++j) {
    const int j0 = std::max(0, j - rb), j1 = std::min(bh - 1, j + rb);
    // Counts the pixel rows the clipped window really covers, since the last block row may be
    // partial: h = 6 with j0 = 0 and j1 = 1 gives min(6, 8) - 0 = 6 rows.
    const long long rows = std::min(h, 4 * (j1 + 1)) - 4 * j0;
    for (int l = 0; l < bw; ++l) {
      const int l0 = std::max(0, l - rb), l1 = std::min(bw - 1, l + rb);
      const long long cols = std::min(w, 4 * (l1 + 1)) - 4 * l0;
      auto rect = [&](const auto& t) { return t[(j1 + 1) * sw + l1 + 1] - t[j0 * sw + l1 + 1] - t[(j1 + 1) * sw + l0] + t[j0 * sw + l0]; };
      const long long c = rect(cnt);
      // Integer test for at least 60 % good pixels; the mean is truncated, not rounded.
      if (c >= 1 && 100 * c >= 60 * rows * cols) mean[j * bw + l] = static_cast<int>(rect(sum) / c);
    }
  }
  // Filled pixels get a score just above minScore, so ComposeStackResult treats them as reliable
  // (o > ms).
  const auto newScore = static_cast<std::uint8_t>(minScore + 1);
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* p = depthRecord.row(y);
      const int* m = mean.data() + (y / 4) * bw;
      for (int x = 0; x < w; ++x)
        if (p[3 * x] <= minScore && m[x / 4] >= 0) {
          p[3 * x] = newScore;
          p[3 * x + 2] = static_cast<std::uint8_t>(m[x / 4]);
        }
    }
  });
}

}  // namespace qx
