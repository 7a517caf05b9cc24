#include "stacking/ContrastMap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/TaskPool.h"
#include "imaging/pixel/Grey.h"
#include "stacking/RowBands.h"

namespace qx {

namespace {

// round(s / den), halves to even, for an even den: the remainder test folds the tie into one compare.
inline std::uint16_t roundDivEven(std::uint16_t s, std::uint16_t den) {
  const std::uint16_t q = static_cast<std::uint16_t>(s / den);
  const std::uint16_t rem = static_cast<std::uint16_t>(s - q * den);
  return static_cast<std::uint16_t>(q + ((2 * rem + (q & 1)) > den));
}

inline std::uint8_t absDiff(std::uint8_t c, std::uint16_t m) {
  const int d = static_cast<int>(c) - static_cast<int>(m);
  return static_cast<std::uint8_t>(d < 0 ? -d : d);
}

// Circular buffer holding the last `rows` rows of one stage of the band pipeline.
class RowRing {
 public:
  RowRing(int rows, int width) : rows_(rows), width_(width), data_(static_cast<std::size_t>(rows) * std::max(width, 1)) {}
  std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y % rows_) * width_; }

 private:
  int rows_, width_;
  std::vector<std::uint8_t> data_;
};

// Ring contrast |C - round(m)| of one row; g[i] is grey row y - D + i. Columns outside D .. w-1-D are 0.
template <int D>
void ringRow(const std::uint8_t* const* g, std::uint8_t* out, int w) {
  std::memset(out, 0, static_cast<std::size_t>(w));
  if (w < 2 * D + 1) return;
  const std::uint8_t* c = g[D];
  if constexpr (D == 1) {
    const std::uint8_t *a = g[0], *b = g[2];
    for (int x = 1; x < w - 1; ++x) {
      const auto s = static_cast<std::uint16_t>(10 * (a[x] + c[x - 1] + c[x + 1] + b[x]) +
                                                7 * (a[x - 1] + a[x + 1] + b[x - 1] + b[x + 1]));
      out[x] = absDiff(c[x], roundDivEven(s, 68));
    }
  } else if constexpr (D == 2) {
    const std::uint8_t *a = g[0], *a1 = g[1], *b1 = g[3], *b = g[4];
    for (int x = 2; x < w - 2; ++x) {
      const auto s = static_cast<std::uint16_t>(7 * (a[x] + c[x - 2] + c[x + 2] + b[x]) +
                                                10 * (a1[x - 1] + a1[x + 1] + b1[x - 1] + b1[x + 1]));
      out[x] = absDiff(c[x], roundDivEven(s, 68));
    }
  } else {
    const std::uint8_t *a = g[0], *a2 = g[1], *b2 = g[5], *b = g[6];
    for (int x = 3; x < w - 3; ++x) {
      const auto s = static_cast<std::uint16_t>(a[x] + c[x - 3] + c[x + 3] + b[x] + a2[x - 2] + a2[x + 2] + b2[x - 2] +
                                                b2[x + 2]);
      out[x] = absDiff(c[x], roundDivEven(s, 8));
    }
  }
}

// Weighted compression of one row; p[i] is score row y - D + i. The weighted sum goes through a
// 16-bit buffer (vectorised) and then through the table of round(256 A / (A + 128)).
template <int D>
void compressRow(const std::uint8_t* const* p, std::uint8_t* out, int w, const std::uint8_t* table, std::uint16_t* sums) {
  std::memset(out, 0, static_cast<std::size_t>(w));
  if (w < 2 * D + 1) return;
  const std::uint8_t* c = p[D];
  if constexpr (D == 1) {
    const std::uint8_t *a = p[0], *b = p[2];
    for (int x = 1; x < w - 1; ++x)
      sums[x] = static_cast<std::uint16_t>(4 * c[x] + 3 * (a[x] + b[x] + c[x - 1] + c[x + 1]) +
                                           2 * (a[x - 1] + a[x + 1] + b[x - 1] + b[x + 1]));
  } else if constexpr (D == 2) {
    const std::uint8_t *a = p[0], *b = p[4];
    for (int x = 2; x < w - 2; ++x)
      sums[x] = static_cast<std::uint16_t>(3 * c[x] + 2 * (a[x] + b[x] + c[x - 2] + c[x + 2]) +
                                           (a[x - 2] + a[x + 2] + b[x - 2] + b[x + 2]));
  } else {
    const std::uint8_t *a = p[0], *a2 = p[1], *b2 = p[5], *b = p[6];
    for (int x = 3; x < w - 3; ++x)
      sums[x] = static_cast<std::uint16_t>(3 * c[x] + a[x] + b[x] + c[x - 3] + c[x + 3] + a2[x - 2] + a2[x + 2] +
                                           b2[x - 2] + b2[x + 2]);
  }
  for (int x = D; x < w - D; ++x) out[x] = table[sums[x]];
}

// 5 x 5 smoothing (weights 0 1 2 1 0 / 1 4 6 4 1 / 2 6 9 6 2 / ..., sum 65) of one full-size row;
// q[i] is row y - 2 + i. Columns 0, 1, w-2, w-1 keep the centre row's values.
void smoothRow(const std::uint8_t* const* q, std::uint8_t* out, int w) {
  const std::uint8_t *r0 = q[0], *r1 = q[1], *r2 = q[2], *r3 = q[3], *r4 = q[4];
  if (w < 5) {
    std::memcpy(out, r2, static_cast<std::size_t>(w));
    return;
  }
  out[0] = r2[0];
  out[1] = r2[1];
  out[w - 2] = r2[w - 2];
  out[w - 1] = r2[w - 1];
  for (int x = 2; x < w - 2; ++x) {
    const auto s = static_cast<std::uint16_t>(
        (r0[x - 1] + 2 * r0[x] + r0[x + 1]) + (r4[x - 1] + 2 * r4[x] + r4[x + 1]) +
        (r1[x - 2] + 4 * r1[x - 1] + 6 * r1[x] + 4 * r1[x + 1] + r1[x + 2]) +
        (r3[x - 2] + 4 * r3[x - 1] + 6 * r3[x] + 4 * r3[x + 1] + r3[x + 2]) +
        (2 * r2[x - 2] + 6 * r2[x - 1] + 9 * r2[x] + 6 * r2[x + 1] + 2 * r2[x + 2]));
    out[x] = static_cast<std::uint8_t>((s + 32) / 65);  // 65 is odd: never exactly half-way
  }
}

struct Job {
  const Picture* source = nullptr;  // grey rows are made from it when there is no reduction
  const Grey8* reduced = nullptr;   // the reduced grey picture when L > 0
  int w = 0, h = 0;                 // full size
  int wg = 0, hg = 0;               // size of the grey picture the ring works on
  const std::uint8_t* table = nullptr;
};

// Output rows b0 .. b1-1 of the smoothed map, streaming grey, ring and compression rows through
// small circular buffers so that a band's working set stays in cache.
template <int D>
void runBand(const Job& job, int b0, int b1, Grey8& out) {
  const int w = job.w, h = job.h, wg = job.wg, hg = job.hg;
  RowRing grey(2 * D + 1, wg), ring(2 * D + 1, wg), comp(5, w);
  std::vector<std::uint16_t> sums(static_cast<std::size_t>(std::max(wg, 1)));
  int nextComp = std::max(0, b0 - 2);
  int nextRing = std::max(0, nextComp - D);
  int nextGrey = std::max(0, nextRing - D);

  auto greyRow = [&](int y) -> const std::uint8_t* { return job.reduced ? job.reduced->row(y) : grey.row(y); };
  auto ensureGrey = [&](int y) {
    if (job.reduced) return;
    for (; nextGrey <= y; ++nextGrey) GreyRow(job.source->row(nextGrey), grey.row(nextGrey), wg);
  };
  auto ensureRing = [&](int y) {
    for (; nextRing <= y; ++nextRing) {
      std::uint8_t* o = ring.row(nextRing);
      if (nextRing < D || nextRing > hg - 1 - D) {
        std::memset(o, 0, static_cast<std::size_t>(wg));
        continue;
      }
      ensureGrey(nextRing + D);
      const std::uint8_t* g[2 * D + 1];
      for (int i = 0; i <= 2 * D; ++i) g[i] = greyRow(nextRing - D + i);
      ringRow<D>(g, o, wg);
    }
  };
  auto ensureComp = [&](int y) {
    for (; nextComp <= y; ++nextComp) {
      std::uint8_t* o = comp.row(nextComp);
      if (nextComp < D || nextComp > hg - 1 - D) {
        std::memset(o, 0, static_cast<std::size_t>(w));
        continue;
      }
      ensureRing(nextComp + D);
      const std::uint8_t* p[2 * D + 1];
      for (int i = 0; i <= 2 * D; ++i) p[i] = ring.row(nextComp - D + i);
      compressRow<D>(p, o, wg, job.table, sums.data());
      if (w > wg) std::memset(o + wg, 0, static_cast<std::size_t>(w - wg));
    }
  };

  for (int y = b0; y < b1; ++y) {
    std::uint8_t* o = out.row(y);
    if (y >= 2 && y <= h - 3) {
      ensureComp(y + 2);
      const std::uint8_t* q[5] = {comp.row(y - 2), comp.row(y - 1), comp.row(y), comp.row(y + 1), comp.row(y + 2)};
      smoothRow(q, o, w);
    } else {
      ensureComp(y);
      std::memcpy(o, comp.row(y), static_cast<std::size_t>(w));
    }
  }
}

// One bilinear doubling of the map in the top-left part of `plane` (EnlargeInPlace with factor 2).
// Rows 2 .. H-2 read only rows above themselves that the in-place walk has not reached yet, so
// they are computed from the unchanged picture into `work`, in parallel; rows 1 and 0, which read
// their own already enlarged values, follow in the in-place order.
void enlargeTwice(Grey8& plane, Grey8& work, TaskPool* pool) {
  const int w = plane.width(), h = plane.height();
  if (h < 2 || w < 3) return;
  work.reset(w, h);
  auto avg2 = [](unsigned a, unsigned b) {
    const unsigned s = a + b, q = s >> 1;
    return static_cast<std::uint8_t>(q + (s & q & 1));
  };
  auto avg4 = [](unsigned a, unsigned b, unsigned c, unsigned d) {
    const unsigned s = a + b + c + d, q = s >> 2;
    return static_cast<std::uint8_t>(q + ((2 * (s & 3) + (q & 1)) > 4));
  };
  forRowBands(pool, 2, h - 1, [&](int lo, int hi) {
    for (int n = lo; n < hi; ++n) {
      const std::uint8_t* r0 = plane.row(n >> 1);
      const std::uint8_t* r1 = plane.row((n >> 1) + 1);
      std::uint8_t* o = work.row(n);
      o[0] = plane.row(n)[0];
      o[w - 1] = plane.row(n)[w - 1];
      // i = 2x (x >= 1) and i = 2x + 1 (x >= 0), for i in 1 .. w-2
      if (n & 1) {
        for (int x = 0; 2 * x + 1 <= w - 2; ++x) o[2 * x + 1] = avg4(r0[x], r0[x + 1], r1[x], r1[x + 1]);
        for (int x = 1; 2 * x <= w - 2; ++x) o[2 * x] = avg2(r0[x], r1[x]);
      } else {
        for (int x = 0; 2 * x + 1 <= w - 2; ++x) o[2 * x + 1] = avg2(r0[x], r0[x + 1]);
        for (int x = 1; 2 * x <= w - 2; ++x) o[2 * x] = r0[x];
      }
    }
  });
  for (int n : {0, 1, h - 1})
    if (n < h) std::memcpy(work.row(n), plane.row(n), static_cast<std::size_t>(w));
  std::swap(plane, work);
  for (int n = std::min(1, h - 2); n >= 0; --n) {
    std::uint8_t* o = plane.row(n);
    const std::uint8_t* r1 = plane.row(1);  // row y + 1 = 1 for both rows (weight 0 for row 0)
    for (int i = 1; i <= w - 2; ++i) {
      const int x = i >> 1;
      const std::uint8_t* r0 = plane.row(0);
      if (n == 1)
        o[i] = (i & 1) ? avg4(r0[x], r0[x + 1], r1[x], r1[x + 1]) : avg2(r0[x], r1[x]);
      else
        o[i] = (i & 1) ? avg2(r0[x], r0[x + 1]) : r0[x];
    }
  }
}

void reduceGrey(const Picture& source, int levels, Grey8& grey, TaskPool* pool) {
  Grey8 full(source.width(), source.height());
  forRowBands(pool, 0, source.height(), [&](int lo, int hi) {
    for (int y = lo; y < hi; ++y) GreyRow(source.row(y), full.row(y), source.width());
  });
  for (int l = 0; l < levels; ++l) {
    HalveGrey8(full, grey, 2);
    std::swap(full, grey);
  }
  grey = std::move(full);
}

}  // namespace

void ComputeContrastScores(const Picture& source, Grey8& scores, double layerWeight, int radius, TaskPool* pool) {
  radius = std::clamp(radius, 1, 12);
  const int levels = (radius - 1) / 3;
  const int d = (radius - 1) % 3 + 1;
  const int w = source.width(), h = source.height();
  scores.reset(w, h);
  if (w == 0 || h == 0) return;

  Grey8 reduced;
  Job job;
  job.w = w;
  job.h = h;
  if (levels > 0) {
    reduceGrey(source, levels, reduced, pool);
    job.reduced = &reduced;
    job.wg = reduced.width();
    job.hg = reduced.height();
  } else {
    job.source = &source;
    job.wg = w;
    job.hg = h;
  }

  // Compression table over every weighted sum S the ring distance can produce.
  const int maxSum = 255 * (d == 1 ? 24 : d == 2 ? 15 : 11);
  std::vector<std::uint8_t> table(static_cast<std::size_t>(maxSum) + 1);
  const double a = 1.2 * layerWeight;
  for (int s = 0; s <= maxSum; ++s) {
    const auto big = static_cast<std::uint16_t>(roundHalfEven64(a * s));  // kept as unsigned 16-bit
    table[s] = static_cast<std::uint8_t>(roundHalfEven64(256.0 * big / (big + 128.0)));
  }
  job.table = table.data();

  forRowBands(pool, 0, h, [&](int lo, int hi) {
    if (d == 1) runBand<1>(job, lo, hi, scores);
    else if (d == 2) runBand<2>(job, lo, hi, scores);
    else runBand<3>(job, lo, hi, scores);
  });

  if (levels > 0) {
    Grey8 work;
    for (int l = 0; l < levels; ++l) enlargeTwice(scores, work, pool);
  }
}

void ComputeContrastMap(const Picture& source, Picture& output, double layerWeight, int radius, bool replicate,
                        TaskPool* pool) {
  Grey8 scores;
  ComputeContrastScores(source, scores, layerWeight, radius, pool);
  output.reset(source.width(), source.height());
  const int w = source.width();
  forRowBands(pool, 0, source.height(), [&](int lo, int hi) {
    for (int y = lo; y < hi; ++y) {
      const std::uint8_t* s = scores.row(y);
      std::uint8_t* o = output.row(y);
      if (replicate)
        for (int x = 0; x < w; ++x) o[3 * x] = o[3 * x + 1] = o[3 * x + 2] = s[x];
      else
        for (int x = 0; x < w; ++x) o[3 * x] = s[x];
    }
  });
}

}  // namespace qx
