#include "stacking/SmoothDepthByScore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "imaging/pixel/IntRound.h"
#include "imaging/pixel/RowBands.h"

// How the window histograms are kept (the result is that of building each window's histogram from
// scratch; only the bookkeeping is incremental):
//  - per image column, a histogram of the 2r + 1 window rows (256 fine bins, and per group of 16
//    bins the weight and the weight x depth), moved down one row at a time: two updates per pixel;
//  - per window, the 16 group sums, moved right one column at a time: 16 additions per side;
//  - the fine bins of a group only where a query needs them (the median's group and the groups at
//    the ends of the 65-bin range), brought up to date lazily from the column histograms.
// So a pixel costs a few dozen additions whatever the radius and however noisy the depths. The
// column histograms of a tile of 512 columns stay in the processor cache.

namespace qx {

namespace {

constexpr int kTileCols = 512;
constexpr int kNever = std::numeric_limits<int>::min() / 2;

class TileSmoother {
 public:
  TileSmoother(int w, int h, int r, const std::uint16_t* wt, const std::uint8_t* dep)
      : w_(w), h_(h), r_(r), wt_(wt), dep_(dep) {}

  // Rows lo .. hi-1, columns c0 .. c1-1; good pixels get their new depth in `res`.
  void run(int lo, int hi, int c0, int c1, std::uint8_t* res) {
    first_ = std::max(0, c0 - r_);
    last_ = std::min(w_ - 1, c1 - 1 + r_);
    const std::size_t n = static_cast<std::size_t>(last_ - first_ + 1);
    fine_.assign(n * 256, 0);
    coarse_.assign(n * 16, 0);
    coarseWB_.assign(n * 16, 0);
    columnTotal_.assign(n, 0);
    for (int y = std::max(0, lo - r_); y <= std::min(h_ - 1, lo + r_); ++y) rowIntoColumns(y, true);
    for (int a = lo; a < hi; ++a) {
      if (a > lo) {
        if (a + r_ < h_) rowIntoColumns(a + r_, true);
        if (a - r_ - 1 >= 0) rowIntoColumns(a - r_ - 1, false);
      }
      sweep(a, c0, c1, res + static_cast<std::size_t>(a) * w_);
    }
  }

 private:
  void rowIntoColumns(int y, bool adding) {
    const std::uint16_t* t = wt_ + static_cast<std::size_t>(y) * w_;
    const std::uint8_t* d = dep_ + static_cast<std::size_t>(y) * w_;
    for (int x = first_; x <= last_; ++x) {
      const std::uint32_t wt = t[x];
      if (wt == 0) continue;
      const unsigned b = d[x];
      const std::size_t i = static_cast<std::size_t>(x - first_);
      const std::uint32_t s = adding ? wt : 0u - wt, sb = s * b;
      fine_[i * 256 + b] += s;
      coarse_[i * 16 + (b >> 4)] += s;
      coarseWB_[i * 16 + (b >> 4)] += sb;
      columnTotal_[i] += s;
    }
  }

  const std::uint32_t* fineOf(int x) const { return fine_.data() + static_cast<std::size_t>(x - first_) * 256; }

  // The window's group sums move by one column: `in` enters, `out` leaves (either may be outside).
  void moveGroups(int in, int out) {
    if (in <= last_ && in >= first_) {
      const std::uint32_t* c = coarse_.data() + static_cast<std::size_t>(in - first_) * 16;
      const std::uint32_t* cb = coarseWB_.data() + static_cast<std::size_t>(in - first_) * 16;
      for (int g = 0; g < 16; ++g) winC_[g] += c[g], winCB_[g] += cb[g];
      total_ += columnTotal_[in - first_];
    }
    if (out >= first_ && out <= last_) {
      const std::uint32_t* c = coarse_.data() + static_cast<std::size_t>(out - first_) * 16;
      const std::uint32_t* cb = coarseWB_.data() + static_cast<std::size_t>(out - first_) * 16;
      for (int g = 0; g < 16; ++g) winC_[g] -= c[g], winCB_[g] -= cb[g];
      total_ -= columnTotal_[out - first_];
    }
  }

  // The fine bins of group g for the window around column j. The sums go through a local array
  // (kept in registers) and the entering and leaving columns are clipped once, not per column.
  const std::uint32_t* group(int g, int j) {
    std::uint32_t* f = winFine_[g];
    const int s = stamp_[g];
    if (s == j) return f;
    std::uint32_t acc[16];
    auto sumColumns = [&](int from, int to, bool adding) {
      from = std::max(from, first_), to = std::min(to, last_);
      for (int x = from; x <= to; ++x) {
        const std::uint32_t* src = fineOf(x) + 16 * g;
        if (adding)
          for (int k = 0; k < 16; ++k) acc[k] += src[k];
        else
          for (int k = 0; k < 16; ++k) acc[k] -= src[k];
      }
    };
    // Catching up costs two columns a step, a fresh sum 2r + 1 columns: take the cheaper.
    if (s == kNever || 2 * (j - s) > 2 * r_ + 1) {
      std::fill(std::begin(acc), std::end(acc), 0u);
      sumColumns(j - r_, j + r_, true);
    } else {
      std::memcpy(acc, f, sizeof acc);
      sumColumns(s + 1 + r_, j + r_, true);  // the columns that entered since column s
      sumColumns(s - r_, j - r_ - 1, false);  // and those that left
    }
    std::memcpy(f, acc, sizeof acc);
    stamp_[g] = j;
    return f;
  }

  // Weight and weight x bin of bins from .. to of group g (window around column j), summing
  // whichever is shorter: the bins themselves, or the group's totals less the bins left out.
  void partial(int g, int from, int to, int j, std::uint64_t& sw, std::uint64_t& swb) {
    const int base = 16 * g;
    if (winC_[g] == 0) return;  // an empty group at the range's end needs no fine bins
    if (from == base && to == base + 15) {
      sw += winC_[g], swb += winCB_[g];
      return;
    }
    const std::uint32_t* f = group(g, j);
    if (to - from + 1 <= 8) {
      for (int b = from; b <= to; ++b) sw += f[b - base], swb += static_cast<std::uint64_t>(f[b - base]) * b;
      return;
    }
    std::uint64_t w = winC_[g], wb = winCB_[g];
    for (int b = base; b < from; ++b) w -= f[b - base], wb -= static_cast<std::uint64_t>(f[b - base]) * b;
    for (int b = to + 1; b < base + 16; ++b) w -= f[b - base], wb -= static_cast<std::uint64_t>(f[b - base]) * b;
    sw += w, swb += wb;
  }

  // round(sum(weight x bin) / sum(weight)) over the bins m - 32 .. m + 32 around the weighted
  // median m (the smallest bin whose cumulative weight reaches (total + 1) / 2); -1 if empty.
  int query(int j) {
    if (total_ == 0) return -1;
    const std::uint64_t half = (total_ + 1) / 2;
    std::uint64_t acc = 0;
    int g = 0;
    while (acc + winC_[g] < half) acc += winC_[g++];
    const std::uint32_t* f = group(g, j);
    int k = 0;
    while (acc + f[k] < half) acc += f[k++];
    const int m = 16 * g + k;
    const int lo = std::max(0, m - 32), hi = std::min(255, m + 32);
    const int glo = lo >> 4, ghi = hi >> 4;  // glo < ghi: the range is wider than a group
    std::uint64_t sw = 0, swb = 0;
    for (int gg = glo + 1; gg < ghi; ++gg) sw += winC_[gg], swb += winCB_[gg];
    partial(glo, lo, 16 * glo + 15, j, sw, swb);
    partial(ghi, 16 * ghi, hi, j, sw, swb);
    // Both sums stay far below 2^63, where the signed conversion is a single instruction.
    return static_cast<int>(roundHalfEvenSmall(static_cast<double>(static_cast<std::int64_t>(swb)) /
                                               static_cast<double>(static_cast<std::int64_t>(sw))));
  }

  void sweep(int a, int c0, int c1, std::uint8_t* out) {
    std::fill(std::begin(winC_), std::end(winC_), 0u);
    std::fill(std::begin(winCB_), std::end(winCB_), 0u);
    std::fill(std::begin(stamp_), std::end(stamp_), kNever);
    total_ = 0;
    for (int x = c0 - r_; x <= c0 + r_; ++x) moveGroups(x, -1);
    const std::uint16_t* t = wt_ + static_cast<std::size_t>(a) * w_;
    for (int j = c0; j < c1; ++j) {
      if (j > c0) moveGroups(j + r_, j - r_ - 1);
      if (t[j] == 0) continue;  // not a good pixel
      const int v = query(j);
      if (v >= 0) out[j] = static_cast<std::uint8_t>(v);
    }
  }

  int w_, h_, r_;
  const std::uint16_t* wt_;
  const std::uint8_t* dep_;
  int first_ = 0, last_ = -1;  // the tile's columns, with the window's reach
  std::vector<std::uint32_t> fine_, coarse_, coarseWB_, columnTotal_;
  std::uint64_t total_ = 0;  // the window's weight
  std::uint32_t winC_[16] = {};
  std::uint64_t winCB_[16] = {};
  std::uint32_t winFine_[16][16] = {};
  int stamp_[16] = {};
};

}  // namespace

int SmoothDepthRadius(int smoothingFactor, int contrastRadius) {
  return static_cast<int>(std::min<long long>(100, static_cast<long long>(smoothingFactor) * contrastRadius));
}

void SmoothDepthByScore(Picture& depthRecord, int minScore, int radius, TaskPool* pool) {
  const int r = radius, w = depthRecord.width(), h = depthRecord.height();
  if (r <= 0 || w == 0 || h == 0) return;
  // Read from the record as it was: weight (score² for good pixels, 0 for the others) and depth.
  const std::size_t size = static_cast<std::size_t>(w) * h;
  // Left uninitialised: the first pass below fills them over the pool (zero-filling 96 MB
  // first would be a serial pass of its own).
  const std::unique_ptr<std::uint16_t[]> wtBuf(new std::uint16_t[size]);
  const std::unique_ptr<std::uint8_t[]> depBuf(new std::uint8_t[size]), resBuf(new std::uint8_t[size]);
  std::uint16_t* const wt = wtBuf.get();
  std::uint8_t* const dep = depBuf.get();
  std::uint8_t* const res = resBuf.get();
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* p = depthRecord.row(y);
      const std::size_t o = static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const int sc = p[3 * x];
        wt[o + x] = static_cast<std::uint16_t>(sc > minScore ? sc * sc : 0);
        dep[o + x] = p[3 * x + 2];
        res[o + x] = p[3 * x + 2];  // kept where a window is empty
      }
    }
  });
  forRowBands(pool, 0, h, [&](int lo, int hi) {
    TileSmoother smoother(w, h, r, wt, dep);
    for (int c0 = 0; c0 < w; c0 += kTileCols) smoother.run(lo, hi, c0, std::min(w, c0 + kTileCols), res);
  });
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* p = depthRecord.row(y);
      const std::uint8_t* o = res + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x)
        if (p[3 * x] > minScore) p[3 * x + 2] = o[x];
    }
  });
}

}  // namespace qx
