/*
 * Turns the score record into the depth record: each pixel's score (blue) is reweighted through a
 * 256 x 256 prefer table indexed by its depth (red), and the depth is kept. The running result is
 * copied unchanged as the result image.
 */
#include "stacking/CombineResult.h"

#include <algorithm>
#include <stdexcept>

#include "imaging/Arith.h"
#include "imaging/pixel/RowBands.h"

namespace qx {

std::vector<std::uint8_t> PreferTable(double preferFactor) {
  std::vector<std::uint8_t> t(256 * 256, 0);
  for (int i = 0; i < 256; ++i) {
    // For a positive factor the weight falls as depth rises; the 0.05 floor keeps the division
    // below finite.
    const double wd = std::max(0.05, 1 - preferFactor * (i - 127) / 255);
    for (int j = 1; j < 256; ++j) {
      // Column j = 0 stays 0. Each score j maps to e = 128 j / (256 - j) and back through 256 e /
      // (e + 128), so with wd = 1 the score is unchanged: j = 128 gives e = 128 and then 128.
      const double e = (128.0 * j / (256 - j)) / wd;
      t[i * 256 + j] = static_cast<std::uint8_t>(std::min<long long>(255, roundHalfEven64(256 * e / (e + 128))));
    }
  }
  return t;
}

void CombineResult(const Picture& runningResult, const Picture& scoreRecord, double preferFactor, Picture& resultImage,
                   Picture& depthRecord, TaskPool* pool) {
  if (scoreRecord.width() != runningResult.width() || scoreRecord.height() != runningResult.height())
    throw std::invalid_argument("CombineResult: score record and running result differ in size");
  resultImage = runningResult;
  const std::vector<std::uint8_t> table = PreferTable(preferFactor);
  const int w = scoreRecord.width(), h = scoreRecord.height();
  depthRecord.reset(w, h);
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* s = scoreRecord.row(y);
      std::uint8_t* d = depthRecord.row(y);
      for (int x = 0; x < w; ++x) {
        const int red = s[3 * x + 2];
        d[3 * x] = table[red * 256 + s[3 * x]];
        d[3 * x + 1] = 0;
        d[3 * x + 2] = static_cast<std::uint8_t>(red);
      }
    }
  });
}

}  // namespace qx
