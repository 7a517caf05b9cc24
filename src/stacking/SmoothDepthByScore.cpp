#include "stacking/SmoothDepthByScore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/Arith.h"
#include "stacking/RowBands.h"

namespace qx {

namespace {

// The histogram of one window, with the weighted median m and the sums over the bins m - 32 ..
// m + 32 kept up to date as weights come and go, so a pixel's query costs only the few steps the
// median moves.
struct WindowHistogram {
  std::uint64_t h[256];
  std::uint64_t total, cum, winW, winWB;  // cum = weight of bins 0 .. m
  int m;

  void clear() {
    std::memset(h, 0, sizeof h);
    total = cum = winW = winWB = 0;
    m = 0;
  }
  void add(unsigned bin, std::uint64_t wt) {
    h[bin] += wt;
    total += wt;
    const int b = static_cast<int>(bin);
    if (b <= m) cum += wt;
    if (b >= m - 32 && b <= m + 32) {
      winW += wt;
      winWB += wt * bin;
    }
  }
  void remove(unsigned bin, std::uint64_t wt) {
    h[bin] -= wt;
    total -= wt;
    const int b = static_cast<int>(bin);
    if (b <= m) cum -= wt;
    if (b >= m - 32 && b <= m + 32) {
      winW -= wt;
      winWB -= wt * bin;
    }
  }
  // round(sum(weight x bin) / sum(weight)) over the bins m - 32 .. m + 32 around the weighted
  // median m (the smallest bin whose cumulative weight reaches (total + 1) div 2); -1 if empty.
  int smoothed() {
    if (total == 0) return -1;
    const std::uint64_t half = (total + 1) / 2;
    while (cum < half) up();
    while (m > 0 && cum - h[m] >= half) down();
    return roundHalfEven(static_cast<double>(winWB) / static_cast<double>(winW));
  }

 private:
  void up() {
    if (m - 32 >= 0) drop(m - 32);
    ++m;
    if (m + 32 <= 255) take(m + 32);
    cum += h[m];
  }
  void down() {
    cum -= h[m];
    if (m + 32 <= 255) drop(m + 32);
    --m;
    if (m - 32 >= 0) take(m - 32);
  }
  void take(int b) {
    winW += h[b];
    winWB += h[b] * static_cast<std::uint64_t>(b);
  }
  void drop(int b) {
    winW -= h[b];
    winWB -= h[b] * static_cast<std::uint64_t>(b);
  }
};

// One window column (2r + 1 packed entries: weight << 8 | depth). Neighbouring entries of the
// same depth are summed in a register first, so a smooth depth map costs one bin update per run.
template <bool Adding>
inline void applyColumn(WindowHistogram& hist, const std::uint32_t* c, int n) {
  unsigned bin = c[0] & 255;
  std::uint32_t wt = c[0] >> 8;
  for (int k = 1; k < n; ++k) {
    const unsigned b = c[k] & 255;
    if (b != bin) {
      if (wt) Adding ? hist.add(bin, wt) : hist.remove(bin, wt);
      bin = b;
      wt = 0;
    }
    wt += c[k] >> 8;
  }
  if (wt) Adding ? hist.add(bin, wt) : hist.remove(bin, wt);
}

constexpr int kBandRows = 32;

}  // namespace

int SmoothDepthRadius(int smoothingFactor, int contrastRadius) {
  return static_cast<int>(std::min<long long>(100, static_cast<long long>(smoothingFactor) * contrastRadius));
}

void SmoothDepthByScore(Picture& depthRecord, int minScore, int radius, TaskPool* pool) {
  const int r = radius, w = depthRecord.width(), h = depthRecord.height();
  if (r <= 0 || w == 0 || h == 0) return;
  // Everything is read from the record as it was before; the new depths of each band of rows are
  // kept until all bands are done.
  const Picture& in = depthRecord;
  std::vector<std::uint8_t> res(static_cast<std::size_t>(w) * h);
  forRowBands(pool, 0, h, [&](int lo, int hi) {
    WindowHistogram hist;
    std::vector<std::uint32_t> strip;
    for (int a0 = lo; a0 < hi; a0 += kBandRows) {
      const int a1 = std::min(hi, a0 + kBandRows);
      // Column-major strip of the rows a0 - r .. a1 - 1 + r, packed as weight << 8 | depth, where
      // weight = score² for good pixels and 0 for the others (and for rows outside the picture);
      // a weightless entry takes the depth above it so that it does not break a run.
      const int sh = (a1 - a0) + 2 * r;
      strip.assign(static_cast<std::size_t>(w) * sh, 0);
      for (int k = 0; k < sh; ++k) {
        const int y = a0 - r + k;
        std::uint32_t* col = strip.data() + k;
        if (y < 0 || y >= h) {
          if (k > 0)
            for (int x = 0; x < w; ++x) col[static_cast<std::size_t>(x) * sh] = col[static_cast<std::size_t>(x) * sh - 1] & 255;
          continue;
        }
        const std::uint8_t* p = in.row(y);
        for (int x = 0; x < w; ++x) {
          const std::uint32_t sc = p[3 * x];
          std::uint32_t& e = col[static_cast<std::size_t>(x) * sh];
          if (static_cast<int>(sc) > minScore) e = (sc * sc) << 8 | p[3 * x + 2];
          else e = k > 0 ? (col[static_cast<std::size_t>(x) * sh - 1] & 255) : p[3 * x + 2];
        }
      }
      for (int a = a0; a < a1; ++a) {
        // window rows max(0, a - r) .. min(h - 1, a + r): strip entries a - a0 .. a - a0 + 2r
        const std::uint32_t* base = strip.data() + (a - a0);
        const int n = 2 * r + 1;
        hist.clear();
        for (int x = 0; x < std::min(r, w); ++x) applyColumn<true>(hist, base + static_cast<std::size_t>(x) * sh, n);
        const std::uint8_t* p = in.row(a);
        std::uint8_t* out = res.data() + static_cast<std::size_t>(a) * w;
        for (int j = 0; j < w; ++j) {
          if (j + r < w) applyColumn<true>(hist, base + static_cast<std::size_t>(j + r) * sh, n);
          if (j - r - 1 >= 0) applyColumn<false>(hist, base + static_cast<std::size_t>(j - r - 1) * sh, n);
          if (p[3 * j] > minScore) {
            const int v = hist.smoothed();
            out[j] = static_cast<std::uint8_t>(v >= 0 ? v : p[3 * j + 2]);
          }
        }
      }
    }
  });
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = depthRecord.row(y);
    const std::uint8_t* o = res.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x)
      if (p[3 * x] > minScore) p[3 * x + 2] = o[x];
  }
}

}  // namespace qx
