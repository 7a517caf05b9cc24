#include "imaging/pixel/BackgroundStats.h"

#include <algorithm>
#include <stdexcept>

namespace qx {

void AccumulateBackground(const Picture& image, Picture& darkest, Picture& brightest, BackgroundSums& sums,
                          int index, int divisor) {
  if (divisor < 1) throw std::invalid_argument("AccumulateBackground: divisor must be at least 1");
  const int w = image.width(), h = image.height();
  const std::size_t n = static_cast<std::size_t>(3) * w;
  if (index == 0) {
    darkest = image;
    brightest = image;
    sums.width = w;
    sums.height = h;
    sums.sums.assign(n * h, 0);
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* p = image.row(y);
      std::uint16_t* s = sums.sums.data() + n * y;
      for (std::size_t k = 0; k < n; ++k) s[k] = static_cast<std::uint16_t>(p[k] / divisor);
    }
    return;
  }
  if (sums.width != w || sums.height != h || darkest.width() != w || darkest.height() != h ||
      brightest.width() != w || brightest.height() != h)
    throw std::invalid_argument("AccumulateBackground: picture size differs from the first picture");
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* p = image.row(y);
    std::uint8_t* lo = darkest.row(y);
    std::uint8_t* hi = brightest.row(y);
    std::uint16_t* s = sums.sums.data() + n * y;
    if (divisor == 1) {
      for (std::size_t k = 0; k < n; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
        s[k] = static_cast<std::uint16_t>(s[k] + p[k]);
      }
    } else {
      for (std::size_t k = 0; k < n; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
        s[k] = static_cast<std::uint16_t>(s[k] + p[k] / divisor);
      }
    }
  }
}

void FinishMean(BackgroundSums& sums, int count, int divisor, Picture& mean) {
  const int w = sums.width, h = sums.height;
  mean.reset(w, h);
  if (count > 0) {
    const std::size_t n = static_cast<std::size_t>(3) * w;
    for (int y = 0; y < h; ++y) {
      const std::uint16_t* s = sums.sums.data() + n * y;
      std::uint8_t* p = mean.row(y);
      for (std::size_t k = 0; k < n; ++k) p[k] = static_cast<std::uint8_t>(divisor * ((count / 2 + s[k]) / count));
    }
  }
  sums = BackgroundSums{};
}

}  // namespace qx
