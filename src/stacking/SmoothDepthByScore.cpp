#include "stacking/SmoothDepthByScore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/pixel/RowBands.h"

namespace qx {

namespace {

// The histogram of one window, with the weighted median m and the sums over the bins m - 32 ..
// m + 32 kept up to date as weights come and go, so a pixel's query costs only the few steps the
// median moves.
struct WindowHistogram {
  // bin weight = hIn - hOut (modulo 2^64): entering and leaving weights go to separate arrays so
  // that a run of one depth does not chain every update through the same memory word.
  std::uint64_t hIn[256], hOut[256];
  std::uint64_t total, cum, winW, winWB;  // cum = weight of bins 0 .. m
  int m;

  void clear() {
    std::memset(hIn, 0, sizeof hIn);
    std::memset(hOut, 0, sizeof hOut);
    total = cum = winW = winWB = 0;
    m = 0;
  }
  // One step of the window to the right: the window column `in` enters, `out` leaves (2r + 1
  // packed entries each: weight << 8 | depth). Branch-free: depths change from pixel to pixel
  // in real depth maps, so tests on them would be mispredicted most of the time.
  void slide(const std::uint32_t* __restrict in, const std::uint32_t* __restrict out, int n) {
    const int lo = m - 32, hi = m + 32;
    std::uint64_t t = total, c = cum, ww = winW, wb = winWB;
    for (int k = 0; k < n; ++k) {
      const unsigned bi = in[k] & 255, bo = out[k] & 255;
      const std::uint64_t wi = in[k] >> 8, wo = out[k] >> 8;
      hIn[bi] += wi;
      hOut[bo] += wo;
      t += wi - wo;
      c += (static_cast<int>(bi) <= m ? wi : 0) - (static_cast<int>(bo) <= m ? wo : 0);
      const bool ii = static_cast<int>(bi) >= lo && static_cast<int>(bi) <= hi;
      const bool io = static_cast<int>(bo) >= lo && static_cast<int>(bo) <= hi;
      ww += (ii ? wi : 0) - (io ? wo : 0);
      wb += (ii ? wi * bi : 0) - (io ? wo * bo : 0);
    }
    total = t;
    cum = c;
    winW = ww;
    winWB = wb;
  }
  // round(sum(weight x bin) / sum(weight)) over the bins m - 32 .. m + 32 around the weighted
  // median m (the smallest bin whose cumulative weight reaches (total + 1) div 2); -1 if empty.
  int smoothed() {
    if (total == 0) return -1;
    const std::uint64_t half = (total + 1) / 2;
    while (cum < half) up();
    while (m > 0 && cum - h(m) >= half) down();
    return roundHalfEven(static_cast<double>(winWB) / static_cast<double>(winW));
  }

 private:
  void up() {
    if (m - 32 >= 0) drop(m - 32);
    ++m;
    if (m + 32 <= 255) take(m + 32);
    cum += h(m);
  }
  void down() {
    cum -= h(m);
    if (m + 32 <= 255) drop(m + 32);
    --m;
    if (m - 32 >= 0) take(m - 32);
  }
  std::uint64_t h(int b) const { return hIn[b] - hOut[b]; }
  void take(int b) {
    winW += h(b);
    winWB += h(b) * static_cast<std::uint64_t>(b);
  }
  void drop(int b) {
    winW -= h(b);
    winWB -= h(b) * static_cast<std::uint64_t>(b);
  }
};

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
    const std::vector<std::uint32_t> zeros(2 * static_cast<std::size_t>(r) + 1, 0);  // an empty window column
    for (int a0 = lo; a0 < hi; a0 += kBandRows) {
      const int a1 = std::min(hi, a0 + kBandRows);
      // Column-major strip of the rows a0 - r .. a1 - 1 + r, packed as weight << 8 | depth, where
      // weight = score² for good pixels and 0 for the others (and for rows outside the picture).
      const int sh = (a1 - a0) + 2 * r;
      strip.assign(static_cast<std::size_t>(w) * sh, 0);
      for (int k = 0; k < sh; ++k) {
        const int y = a0 - r + k;
        std::uint32_t* col = strip.data() + k;
        if (y < 0 || y >= h) continue;
        const std::uint8_t* p = in.row(y);
        for (int x = 0; x < w; ++x) {
          const std::uint32_t sc = p[3 * x];
          std::uint32_t& e = col[static_cast<std::size_t>(x) * sh];
          if (static_cast<int>(sc) > minScore) e = (sc * sc) << 8 | p[3 * x + 2];
          else e = 0;
        }
      }
      for (int a = a0; a < a1; ++a) {
        // window rows max(0, a - r) .. min(h - 1, a + r): strip entries a - a0 .. a - a0 + 2r
        const std::uint32_t* base = strip.data() + (a - a0);
        const int n = 2 * r + 1;
        hist.clear();
        auto column = [&](int x) { return x >= 0 && x < w ? base + static_cast<std::size_t>(x) * sh : zeros.data(); };
        for (int x = 0; x < std::min(r, w); ++x) hist.slide(column(x), zeros.data(), n);
        const std::uint8_t* p = in.row(a);
        std::uint8_t* out = res.data() + static_cast<std::size_t>(a) * w;
        for (int j = 0; j < w; ++j) {
          hist.slide(column(j + r), column(j - r - 1), n);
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
