#include "stacking/SmoothDepthByScore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/pixel/IntRound.h"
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
  int m = 0;

  void clear() {
    std::memset(hIn, 0, sizeof hIn);
    std::memset(hOut, 0, sizeof hOut);
    total = cum = winW = winWB = 0;  // consistent with any m: the median search starts from the last one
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

constexpr int kStripRows = 32;

// The exact histogram walk for the pixels that need it: a column-major strip of 32 rows (plus the
// window's reach above and below), packed as weight << 8 | depth with weight = score² for good
// pixels and 0 for the others and for rows outside the picture, built when first needed; the
// window histogram slides to the asked column, or is rebuilt when that is cheaper.
class HistogramWalk {
 public:
  HistogramWalk(const Picture& in, int minScore, int r)
      : in_(in), ms_(minScore), r_(r), w_(in.width()), h_(in.height()), zeros_(2 * static_cast<std::size_t>(r) + 1, 0) {}

  int at(int a, int j) {
    const int n = 2 * r_ + 1;
    if (a < stripRow_ || a >= stripRow_ + kStripRows) buildStrip(a);
    if (a != row_) {
      row_ = a;
      col_ = -1;
    }
    const std::uint32_t* base = strip_.data() + (a - stripRow_);
    auto column = [&](int x) {
      return x >= 0 && x < w_ ? base + static_cast<std::size_t>(x) * stripHeight_ : zeros_.data();
    };
    if (col_ < 0 || j - col_ > n) {
      hist_.clear();
      for (int x = j - r_; x <= j + r_; ++x) hist_.slide(column(x), zeros_.data(), n);
    } else {
      for (int x = col_ + 1; x <= j; ++x) hist_.slide(column(x + r_), column(x - r_ - 1), n);
    }
    col_ = j;
    return hist_.smoothed();
  }

 private:
  void buildStrip(int a) {
    stripRow_ = a;
    stripHeight_ = kStripRows + 2 * r_;
    strip_.assign(static_cast<std::size_t>(w_) * stripHeight_, 0);
    for (int k = 0; k < stripHeight_; ++k) {
      const int y = a - r_ + k;
      if (y < 0 || y >= h_) continue;
      const std::uint8_t* p = in_.row(y);
      std::uint32_t* col = strip_.data() + k;
      for (int x = 0; x < w_; ++x) {
        const std::uint32_t sc = p[3 * x];
        if (static_cast<int>(sc) > ms_) col[static_cast<std::size_t>(x) * stripHeight_] = (sc * sc) << 8 | p[3 * x + 2];
      }
    }
    row_ = -1;
  }

  const Picture& in_;
  int ms_, r_, w_, h_;
  std::vector<std::uint32_t> zeros_;  // an empty window column
  std::vector<std::uint32_t> strip_;
  int stripRow_ = -1 - kStripRows, stripHeight_ = 0;
  int row_ = -1, col_ = -1;  // the window the histogram holds
  WindowHistogram hist_;
};

}  // namespace

int SmoothDepthRadius(int smoothingFactor, int contrastRadius) {
  return static_cast<int>(std::min<long long>(100, static_cast<long long>(smoothingFactor) * contrastRadius));
}

// Rows lo .. hi-1 of the smoothing (see SmoothDepthByScore). Plain parameters, so that no store
// can alias a size and the loops over rows vectorise.
// Adds (or takes away) one row's weights and weighted depths to the per-column window sums.
static void columnSums(std::uint32_t* __restrict colW, std::uint32_t* __restrict colWB, const std::uint16_t* __restrict t,
                       const std::uint8_t* __restrict d, int w, bool adding) {
  if (adding)
    for (int x = 0; x < w; ++x) colW[x] += t[x], colWB[x] += static_cast<std::uint32_t>(t[x]) * d[x];
  else
    for (int x = 0; x < w; ++x) colW[x] -= t[x], colWB[x] -= static_cast<std::uint32_t>(t[x]) * d[x];
}

// Running maximum and minimum: mx = max(mx, u), mn = min(mn, v).
static void maxMin(std::uint8_t* __restrict mx, std::uint8_t* __restrict mn, const std::uint8_t* __restrict u,
                   const std::uint8_t* __restrict v, int w) {
  for (int x = 0; x < w; ++x) {
    mx[x] = u[x] > mx[x] ? u[x] : mx[x];
    mn[x] = v[x] < mn[x] ? v[x] : mn[x];
  }
}

static void smoothRows(const Picture& in, int minScore, int r, const std::uint16_t* wt, const std::uint8_t* dep,
                const std::uint8_t* dmax, const std::uint8_t* dmin, std::uint8_t* res, int lo, int hi) {
  const int w = in.width(), h = in.height();
  HistogramWalk walk(in, minScore, r);
  // columns padded by r on both sides with neutral values
  std::vector<std::uint8_t> cmax(static_cast<std::size_t>(w) + 2 * r, 0), cmin(cmax.size(), 255);
  std::vector<std::uint8_t> wmax(w), wmin(w);
  std::vector<std::uint32_t> colW(w, 0), colWB(w, 0);  // sums over the window rows, per column
  auto addRow = [&](int y, bool adding) {
    const std::size_t o = static_cast<std::size_t>(y) * w;
    columnSums(colW.data(), colWB.data(), wt + o, dep + o, w, adding);
  };
  for (int y = std::max(0, lo - r); y <= std::min(h - 1, lo + r); ++y) addRow(y, true);
  for (int a = lo; a < hi; ++a) {
    if (a > lo) {
      if (a + r < h) addRow(a + r, true);
      if (a - r - 1 >= 0) addRow(a - r - 1, false);
    }
    // vertical then horizontal sliding maximum and minimum of the good depths
    const int y0 = std::max(0, a - r), y1 = std::min(h - 1, a + r);
    std::uint8_t* __restrict cx = cmax.data() + r;
    std::uint8_t* __restrict cn = cmin.data() + r;
    std::copy_n(dmax + static_cast<std::size_t>(y0) * w, w, cx);
    std::copy_n(dmin + static_cast<std::size_t>(y0) * w, w, cn);
    for (int y = y0 + 1; y <= y1; ++y)
      maxMin(cx, cn, dmax + static_cast<std::size_t>(y) * w, dmin + static_cast<std::size_t>(y) * w, w);
    std::copy_n(cmax.data(), w, wmax.data());
    std::copy_n(cmin.data(), w, wmin.data());
    for (int d = 1; d <= 2 * r; ++d) maxMin(wmax.data(), wmin.data(), cmax.data() + d, cmin.data() + d, w);
    // sweep: window sums over columns j - r .. j + r
    std::uint64_t sw = 0, swb = 0;
    for (int x = 0; x < std::min(r, w); ++x) sw += colW[x], swb += colWB[x];
    const std::uint8_t* p = in.row(a);
    std::uint8_t* out = res + static_cast<std::size_t>(a) * w;
    for (int j = 0; j < w; ++j) {
      if (j + r < w) sw += colW[j + r], swb += colWB[j + r];
      if (j - r - 1 >= 0) sw -= colW[j - r - 1], swb -= colWB[j - r - 1];
      if (p[3 * j] <= minScore) continue;
      int v;
      if (wmax[j] - wmin[j] <= 32 && sw > 0)
        v = static_cast<int>(roundHalfEvenSmall(static_cast<double>(swb) / static_cast<double>(sw)));
      else
        v = walk.at(a, j);
      out[j] = static_cast<std::uint8_t>(v >= 0 ? v : p[3 * j + 2]);
    }
  }
}

// Where the good depths of a window span at most 32 values, the bins m - 32 .. m + 32 around the
// weighted median hold all of the window's weight, so the result is simply the score²-weighted
// mean of the window: box sums, O(1) per pixel. Only windows with a wider span (depth edges) walk
// the histogram. The span test uses sliding minimum and maximum of the good depths.
void SmoothDepthByScore(Picture& depthRecord, int minScore, int radius, TaskPool* pool) {
  const int r = radius, w = depthRecord.width(), h = depthRecord.height();
  if (r <= 0 || w == 0 || h == 0) return;
  const Picture& in = depthRecord;  // read as it was before; the new depths wait in `res`
  const std::size_t size = static_cast<std::size_t>(w) * h;
  // Row-major planes: weight (score² or 0), depth for the maximum (0 if not good), depth for the
  // minimum (255 if not good).
  std::vector<std::uint16_t> wt(size);
  std::vector<std::uint8_t> dep(size), dmax(size), dmin(size), res(size);
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* p = in.row(y);
      const std::size_t o = static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const int sc = p[3 * x], d = p[3 * x + 2];
        const bool good = sc > minScore;
        wt[o + x] = static_cast<std::uint16_t>(good ? sc * sc : 0);
        dep[o + x] = static_cast<std::uint8_t>(d);
        dmax[o + x] = static_cast<std::uint8_t>(good ? d : 0);
        dmin[o + x] = static_cast<std::uint8_t>(good ? d : 255);
      }
    }
  });

  forRowBands(pool, 0, h, [&](int lo, int hi) {
    smoothRows(in, minScore, r, wt.data(), dep.data(), dmax.data(), dmin.data(), res.data(), lo, hi);
  });
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = depthRecord.row(y);
    const std::uint8_t* o = res.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x)
      if (p[3 * x] > minScore) p[3 * x + 2] = o[x];
  }
}

}  // namespace qx

