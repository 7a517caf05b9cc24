/*
 * Blends top-pixel depths into the depth record in two passes. A serial pass builds a coarse grid
 * of good-pixel counts and depth sums and widens each cell to its 7 x 7 neighbourhood. Row bands
 * then rewrite the red byte of interior pixels, and the grid is used only to judge low-score
 * pixels.
 */
#include "stacking/MixInDepth.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/pixel/RowBands.h"

namespace qx {

void MixInDepth(Picture& depthRecord, const Picture& topPixelRecord, int minScore, int mixInPercent, TaskPool* pool) {
  const int c = mixInPercent;
  if (c == 0) return;
  const int w = depthRecord.width(), h = depthRecord.height();
  if (w == 0 || h == 0) return;
  if (topPixelRecord.width() < w || topPixelRecord.height() < h)
    throw std::invalid_argument("MixInDepth: top-pixel record smaller than the depth record");
  // The block side grows with width: W = 6000 gives bs = 30 and a 200-column grid, while narrow
  // images keep 4.
  const int bs = std::max(4, w / 200);
  const int gw = (w + bs - 1) / bs, gh = (h + bs - 1) / bs;
  std::vector<std::int64_t> cnt(static_cast<std::size_t>(gw) * gh, 0), sum(cnt.size(), 0);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* p = depthRecord.row(y);
    const std::size_t base = static_cast<std::size_t>(y / bs) * gw;
    for (int x = 0; x < w; ++x)
      if (p[3 * x] > minScore) {
        ++cnt[base + x / bs];
        sum[base + x / bs] += p[3 * x + 2];
      }
  }
  // 7 x 7 block neighbourhoods, clipped at the grid: horizontal then vertical box sums.
  auto box = [&](const std::vector<std::int64_t>& in) {
    std::vector<std::int64_t> tmp(in.size(), 0), out(in.size(), 0);
    for (int j = 0; j < gh; ++j)
      for (int l = 0; l < gw; ++l)
        for (int k = std::max(0, l - 3); k <= std::min(gw - 1, l + 3); ++k) tmp[j * gw + l] += in[j * gw + k];
    for (int j = 0; j < gh; ++j)
      for (int l = 0; l < gw; ++l)
        for (int k = std::max(0, j - 3); k <= std::min(gh - 1, j + 3); ++k) out[j * gw + l] += tmp[k * gw + l];
    return out;
  };
  const std::vector<std::int64_t> cnt7 = box(cnt), sum7 = box(sum);
  // Each pixel writes only its own red byte and reads the finished grids, so row bands do not
  // interact.
  forRowBands(pool, 15, h - 15, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* p = depthRecord.row(y);
      const std::uint8_t* t = topPixelRecord.row(y);
      for (int x = 15; x <= w - 16; ++x) {
        const int v = t[3 * x + 2];
        // Red 0 marks that no top pixel was stored here.
        if (v == 0) continue;
        const int u = p[3 * x + 2];
        if (p[3 * x] > minScore) {
          if (std::abs(u - v) > 64) continue;
        } else {
          const std::size_t b = static_cast<std::size_t>(y / bs) * gw + x / bs;
          // The neighbourhood average is truncated. With no good pixel in the 7 x 7 blocks the
          // test is skipped and the pixel is blended.
          if (cnt7[b] > 0 && std::llabs(v - sum7[b] / cnt7[b]) > 64) {
            p[3 * x + 2] = 127;
            continue;
          }
        }
        // For example, u = 100, v = 200, c = 30 gives (7000 + 6000) / 100 = 130.
        p[3 * x + 2] = static_cast<std::uint8_t>(roundHalfEven64((u * (100 - c) + v * c) / 100.0));
      }
    }
  });
}

}  // namespace qx
