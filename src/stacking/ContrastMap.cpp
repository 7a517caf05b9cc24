#include "stacking/ContrastMap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/CpuFeatures.h"
#include "imaging/TaskPool.h"
#include "imaging/pixel/Grey.h"
#include "imaging/pixel/RowBands.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qx {

namespace {

struct Job {
  const Picture* source = nullptr;  // grey rows are made from it when there is no reduction
  const Grey8* reduced = nullptr;   // the reduced grey picture when L > 0
  int w = 0, h = 0;                 // full size
  int wg = 0, hg = 0;               // size of the grey picture the ring works on
  const std::uint8_t* table = nullptr;     // compression by weighted sum S
  const std::uint32_t* table32 = nullptr;  // the same widened, for gathers
};

namespace contrast_base {
#include "stacking/ContrastKernels.inc"
}  // namespace contrast_base

#if defined(__x86_64__) || defined(__i386__)
// GCC takes target pragmas; clang gives the functions in between the target attribute instead.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2")
#endif
#define QX_KERNELS_AVX2
namespace contrast_avx2 {
#include "stacking/ContrastKernels.inc"
}  // namespace contrast_avx2
#undef QX_KERNELS_AVX2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#else
namespace contrast_avx2 = contrast_base;  // never chosen: useAvx2Kernels() is false here
#endif

// One bilinear doubling of the map in the top-left part of `plane` (EnlargeInPlace, factor 2), in
// the in-place order: rows from H-2 up to 0. `extent[n]` bounds row n's non-zero columns (all
// columns from extent[n] on are 0); rows whose sources and own contents are zero are skipped, which
// leaves the same bytes as computing them, and the extents are updated for the next doubling.
// Rows 0 and 1 read their own already enlarged values, which can carry a value along the whole row.
void enlargeTwice(Grey8& plane, std::vector<int>& extent) {
  const int w = plane.width(), h = plane.height();
  if (h < 2 || w < 3) return;
  const bool avx2 = useAvx2Kernels();
  for (int n = h - 2; n >= 2; --n) {
    const int a = n >> 1, b = a + 1;
    const int e = (n & 1) ? std::max(extent[a], extent[b]) : extent[a];
    const int end = std::min(w - 1, std::max(2 * e, extent[n]));
    if (end > 1) {
      if (avx2) contrast_avx2::enlargeRow(plane.row(n), plane.row(a), plane.row(b), n & 1, end);
      else contrast_base::enlargeRow(plane.row(n), plane.row(a), plane.row(b), n & 1, end);
    }
    // new non-zero columns: computed ones below 2e, plus the kept columns 0 and w-1
    extent[n] = extent[n] >= w ? w : std::max(std::min(w, 2 * e), std::min(extent[n], 1));
  }
  using contrast_base::avg2;
  using contrast_base::avg4;
  for (int n = std::min(1, h - 2); n >= 0; --n) {
    std::uint8_t* o = plane.row(n);
    const std::uint8_t* r0 = plane.row(0);
    const std::uint8_t* r1 = plane.row(1);  // row y + 1 = 1 for both rows (weight 0 for row 0)
    for (int i = 1; i <= w - 2; ++i) {
      const int x = i >> 1;
      if (n == 1)
        o[i] = (i & 1) ? avg4(r0[x], r0[x + 1], r1[x], r1[x + 1]) : avg2(r0[x], r1[x]);
      else
        o[i] = (i & 1) ? avg2(r0[x], r0[x + 1]) : r0[x];
    }
    extent[n] = w;
  }
}

// The grey picture reduced `levels` (>= 1) times; the first halving is fused with the conversion.
void reduceGrey(const Picture& source, int levels, Grey8& grey, TaskPool* pool) {
  const bool avx2 = useAvx2Kernels();
  Grey8 cur(std::max(0, (source.width() + 1) / 2 - 1), std::max(0, (source.height() + 1) / 2 - 1));
  forRowBands(pool, 0, cur.height(), [&](int lo, int hi) {
    if (avx2) contrast_avx2::greyHalveRows(source, cur, lo, hi);
    else contrast_base::greyHalveRows(source, cur, lo, hi);
  });
  for (int l = 1; l < levels; ++l) {
    Grey8 next(std::max(0, (cur.width() + 1) / 2 - 1), std::max(0, (cur.height() + 1) / 2 - 1));
    forRowBands(pool, 0, next.height(), [&](int lo, int hi) {
      if (avx2) contrast_avx2::halveRows(cur, next, lo, hi);
      else contrast_base::halveRows(cur, next, lo, hi);
    });
    cur = std::move(next);
  }
  grey = std::move(cur);
}

}  // namespace

void ComputeContrastScores(const Picture& source, Grey8& scores, double layerWeight, int radius, TaskPool* pool) {
  radius = std::clamp(radius, 1, 12);
  const int levels = (radius - 1) / 3;
  const int d = (radius - 1) % 3 + 1;
  const int w = source.width(), h = source.height();
  if (scores.width() != w || scores.height() != h) scores.reset(w, h);  // every row is rewritten below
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
  const std::vector<std::uint32_t> table32(table.begin(), table.end());
  job.table32 = table32.data();

  const bool avx2 = useAvx2Kernels();
  forRowBands(pool, 0, h, [&](int lo, int hi) {
    if (avx2) {
      if (d == 1) contrast_avx2::runBand<1>(job, lo, hi, scores);
      else if (d == 2) contrast_avx2::runBand<2>(job, lo, hi, scores);
      else contrast_avx2::runBand<3>(job, lo, hi, scores);
    } else {
      if (d == 1) contrast_base::runBand<1>(job, lo, hi, scores);
      else if (d == 2) contrast_base::runBand<2>(job, lo, hi, scores);
      else contrast_base::runBand<3>(job, lo, hi, scores);
    }
  });

  if (levels > 0) {
    // After smoothing, values can be non-zero only within 2 pixels of the reduced map.
    std::vector<int> extent(static_cast<std::size_t>(h), 0);
    for (int y = 0; y < std::min(h, job.hg + 2); ++y) extent[y] = std::min(w, job.wg + 2);
    for (int l = 0; l < levels; ++l) enlargeTwice(scores, extent);
  }
}

void ComputeContrastMap(const Picture& source, Picture& output, double layerWeight, int radius, bool replicate,
                        TaskPool* pool) {
  Grey8 scores;
  ComputeContrastScores(source, scores, layerWeight, radius, pool);
  const int w = source.width();
  if (!replicate || output.width() != w || output.height() != source.height()) output.reset(w, source.height());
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
