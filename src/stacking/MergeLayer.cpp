/*
 * Folds one layer into the stack records. Both overloads check sizes against runningResult, then
 * row bands over rows 3 .. H-3 run mergeRow on columns 3 .. W-4. mergeRow blends the pixel when
 * the new score is stronger and tracks the top pixels. The Grey8 overload lets the AVX2 kernel
 * take the leading columns first; the 24-bit one builds a per-row score lambda through mergeAll.
 */
#include "stacking/MergeLayer.h"

#include <stdexcept>

#include "imaging/CpuFeatures.h"
#include "imaging/pixel/IntRound.h"
#include "stacking/MergeKernelAvx2.h"
#include "imaging/pixel/RowBands.h"

namespace qx {

namespace {

// Every size is compared with runningResult's. The contrast map's size comes in as plain numbers
// so both overloads can share the check.
void checkSizes(const Picture& image, int mapW, int mapH, const MergeTargets& t) {
  const int w = t.runningResult.width(), h = t.runningResult.height();
  auto same = [&](int pw, int ph) { return pw == w && ph == h; };
  if (!same(image.width(), image.height()) || !same(mapW, mapH) || !same(t.scoreRecord.width(), t.scoreRecord.height()) ||
      !same(t.topPixelImage.width(), t.topPixelImage.height()) ||
      !same(t.topPixelRecord.width(), t.topPixelRecord.height()))
    throw std::invalid_argument("MergeLayer: all pictures must have the size of the first processed image");
}

// One row; score(x) gives (w, D) of the map at column x.
template <class ScoreFn>
void mergeRow(const std::uint8_t* img, std::uint8_t* run, std::uint8_t* rec, std::uint8_t* top, std::uint8_t* topRec,
              int x0, int x1, int t, int ms, ScoreFn score) {
  for (int x = x0; x < x1; ++x) {
    const int i = 3 * x;
    int w, d;
    score(x, w, d);
    const int s = rec[i];
    // Only a stronger score takes over, and s < w forces w >= 1, so the division never sees zero.
    // o is the old share, in 0 .. 64 (s = 254, w = 255 rounds 63.75 up to 64). Since o + nw = 255,
    // each blend is a weighted mean, and s = 0 copies the image exactly, as (255 I + 127) / 255 =
    // I.
    if (s < w) {
      const int o = static_cast<int>(roundDivHalfEven(64 * s, w));
      const int nw = 255 - o;
      run[i] = static_cast<std::uint8_t>((o * run[i] + nw * img[i] + 127) / 255);
      run[i + 1] = static_cast<std::uint8_t>((o * run[i + 1] + nw * img[i + 1] + 127) / 255);
      run[i + 2] = static_cast<std::uint8_t>((o * run[i + 2] + nw * img[i + 2] + 127) / 255);
      rec[i] = static_cast<std::uint8_t>((o * s + nw * w + 127) / 255);
      rec[i + 2] = static_cast<std::uint8_t>((o * rec[i + 2] + nw * t + 127) / 255);
    }
    // The comparison is with the D this pixel got from the previous layer, not with the best so
    // far, because the blue byte below is overwritten on every layer.
    if (d > ms && d > topRec[i]) {
      top[i] = img[i];
      top[i + 1] = img[i + 1];
      top[i + 2] = img[i + 2];
      topRec[i + 2] = static_cast<std::uint8_t>(t);
    }
    topRec[i] = static_cast<std::uint8_t>(d);
  }
}

template <class RowScore>
void mergeAll(const Picture& image, int depthValue, int minScore, const MergeTargets& t, TaskPool* pool, RowScore rowScore) {
  const int w = t.runningResult.width(), h = t.runningResult.height();
  forRowBands(pool, 3, h - 2, [&](int lo, int hi) {
    for (int y = lo; y < hi; ++y)
      mergeRow(image.row(y), t.runningResult.row(y), t.scoreRecord.row(y), t.topPixelImage.row(y),
               t.topPixelRecord.row(y), 3, w - 3, depthValue, minScore, rowScore(y));
  });
}

}  // namespace

void MergeLayer(const Picture& image, const Grey8& scores, int depthValue, int minScore, const MergeTargets& targets,
                TaskPool* pool) {
  checkSizes(image, scores.width(), scores.height(), targets);
  const int w = targets.runningResult.width(), h = targets.runningResult.height();
  const bool avx2 = useAvx2Kernels();
  forRowBands(pool, 3, h - 2, [&](int lo, int hi) {
    for (int y = lo; y < hi; ++y) {
      const std::uint8_t* m = scores.row(y);
      const std::uint8_t* img = image.row(y);
      std::uint8_t* run = targets.runningResult.row(y);
      std::uint8_t* rec = targets.scoreRecord.row(y);
      std::uint8_t* top = targets.topPixelImage.row(y);
      std::uint8_t* topRec = targets.topPixelRecord.row(y);
      int x = 3;
      // Without AVX2, x stays 3, so the portable loop then covers the whole row.
      if (avx2) x = detail::MergeRowAvx2(img, m, run, rec, top, topRec, x, w - 3, depthValue, minScore);
      mergeRow(img, run, rec, top, topRec, x, w - 3, depthValue, minScore, [m](int xx, int& sc, int& d) { sc = d = m[xx]; });
    }
  });
}

void MergeLayer(const Picture& image, const Picture& contrastMap, int depthValue, int minScore,
                const MergeTargets& targets, TaskPool* pool) {
  checkSizes(image, contrastMap.width(), contrastMap.height(), targets);
  mergeAll(image, depthValue, minScore, targets, pool, [&](int y) {
    const std::uint8_t* m = contrastMap.row(y);
    return [m](int x, int& w, int& d) {
      w = m[3 * x];
      // For example, blue 10 and green 11 give (20 + 11 + 1) / 3 = 10, since 31 / 3 = 10.33; green
      // 12 gives 33 / 3 = 11, since 32 / 3 = 10.67.
      d = (2 * m[3 * x] + m[3 * x + 1] + 1) / 3;  // (2 b + g) / 3 is never half-way
    };
  });
}

}  // namespace qx
