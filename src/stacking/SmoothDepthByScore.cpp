#include "stacking/SmoothDepthByScore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/Arith.h"
#include "stacking/RowBands.h"

namespace qx {

namespace {

// The sliding histogram of one row, with the weighted median m and the sums over the bins
// m - 32 .. m + 32 kept up to date as weights come and go, so a pixel costs O(1) bins.
class SlidingHistogram {
 public:
  void add(int bin, std::uint64_t wt) {
    h_[bin] += wt;
    total_ += wt;
    if (bin <= m_) cum_ += wt;
    if (bin >= m_ - 32 && bin <= m_ + 32) {
      winW_ += wt;
      winWB_ += wt * static_cast<std::uint64_t>(bin);
    }
  }
  void remove(int bin, std::uint64_t wt) {
    h_[bin] -= wt;
    total_ -= wt;
    if (bin <= m_) cum_ -= wt;
    if (bin >= m_ - 32 && bin <= m_ + 32) {
      winW_ -= wt;
      winWB_ -= wt * static_cast<std::uint64_t>(bin);
    }
  }
  // round(sum(weight x bin) / sum(weight)) over the bins around the weighted median; -1 for an
  // empty window.
  int smoothed() {
    if (total_ == 0) return -1;
    const std::uint64_t half = (total_ + 1) / 2;
    while (cum_ < half) up();
    while (m_ > 0 && cum_ - h_[m_] >= half) down();
    return roundHalfEven(static_cast<double>(winWB_) / static_cast<double>(winW_));
  }

 private:
  void up() {
    if (m_ - 32 >= 0) drop(m_ - 32);
    ++m_;
    if (m_ + 32 <= 255) take(m_ + 32);
    cum_ += h_[m_];
  }
  void down() {
    cum_ -= h_[m_];
    if (m_ + 32 <= 255) drop(m_ + 32);
    --m_;
    if (m_ - 32 >= 0) take(m_ - 32);
  }
  void take(int b) {
    winW_ += h_[b];
    winWB_ += h_[b] * static_cast<std::uint64_t>(b);
  }
  void drop(int b) {
    winW_ -= h_[b];
    winWB_ -= h_[b] * static_cast<std::uint64_t>(b);
  }

  std::uint64_t h_[256] = {};
  std::uint64_t total_ = 0, cum_ = 0, winW_ = 0, winWB_ = 0;
  int m_ = 0;  // window of bins: max(0, m - 32) .. min(255, m + 32)
};

}  // namespace

int SmoothDepthRadius(int smoothingFactor, int contrastRadius) {
  return static_cast<int>(std::min<long long>(100, static_cast<long long>(smoothingFactor) * contrastRadius));
}

void SmoothDepthByScore(Picture& depthRecord, int minScore, int radius, TaskPool* pool) {
  const int r = radius, w = depthRecord.width(), h = depthRecord.height();
  if (r <= 0 || w == 0 || h == 0) return;
  // Column-major copies (sc, d of the description): a window column is then contiguous.
  // wt = score² for good pixels, 0 for the others.
  std::vector<std::uint16_t> wt(static_cast<std::size_t>(w) * h);
  std::vector<std::uint8_t> dep(static_cast<std::size_t>(w) * h);
  std::vector<std::uint8_t> good(static_cast<std::size_t>(w) * h);  // row-major: score > minScore
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* p = depthRecord.row(y);
    for (int x = 0; x < w; ++x) {
      const int s = p[3 * x];
      const std::size_t t = static_cast<std::size_t>(x) * h + y;
      wt[t] = static_cast<std::uint16_t>(s > minScore ? s * s : 0);
      dep[t] = p[3 * x + 2];
      good[static_cast<std::size_t>(y) * w + x] = s > minScore;
    }
  }
  std::vector<std::uint8_t> res(static_cast<std::size_t>(w) * h);
  forRowBands(pool, 0, h, [&](int lo, int hi) {
    for (int a = lo; a < hi; ++a) {
      const int y0 = std::max(0, a - r), y1 = std::min(h - 1, a + r);
      SlidingHistogram hist;
      auto column = [&](int x, bool adding) {
        const std::uint16_t* cw = wt.data() + static_cast<std::size_t>(x) * h;
        const std::uint8_t* cd = dep.data() + static_cast<std::size_t>(x) * h;
        for (int y = y0; y <= y1; ++y)
          if (cw[y]) {
            if (adding) hist.add(cd[y], cw[y]);
            else hist.remove(cd[y], cw[y]);
          }
      };
      for (int x = 0; x < std::min(r, w); ++x) column(x, true);
      const std::uint8_t* g = good.data() + static_cast<std::size_t>(a) * w;
      std::uint8_t* out = res.data() + static_cast<std::size_t>(a) * w;
      for (int j = 0; j < w; ++j) {
        if (j + r < w) column(j + r, true);
        if (j - r - 1 >= 0) column(j - r - 1, false);
        if (g[j]) {
          const int v = hist.smoothed();
          out[j] = static_cast<std::uint8_t>(v >= 0 ? v : dep[static_cast<std::size_t>(j) * h + a]);
        }
      }
    }
  });
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = depthRecord.row(y);
    const std::uint8_t* g = good.data() + static_cast<std::size_t>(y) * w;
    const std::uint8_t* o = res.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x)
      if (g[x]) p[3 * x + 2] = o[x];
  }
}

}  // namespace qx
