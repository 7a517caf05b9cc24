#include "imaging/pixel/BackgroundStats.h"

#include <algorithm>
#include <stdexcept>

#include "imaging/CpuFeatures.h"
#include "imaging/pixel/RowBands.h"

namespace qx {

namespace {

// Series of more than 255 layers add each byte divided by the group divisor d. A division by a
// number known only at run time is one scalar division per byte: it kept the loop below from
// being vectorised and made every layer of such a series more than twice as dear. For a byte p
// and d >= 2, p / d = (p x m) >> 16 with m = ceil(65536 / d), one 16-bit high multiplication:
// with m = 65536 / d + e (0 <= e < 1), p x m / 65536 = p / d + p x e / 65536. The fraction of p / d
// is at most (d - 1) / d, so the whole part stays while p x e / 65536 < 1 / d, that is while
// p x e x d < 65536, which holds for d <= 257 (255 x 257 = 65535). From d = 256 on both sides are
// 0 (m <= 256, so p x m < 65536).
std::uint16_t quotientMultiplier(int divisor) {
  return static_cast<std::uint16_t>((65536 + divisor - 1) / divisor);
}

[[gnu::always_inline]] inline std::uint16_t byteQuotient(std::uint8_t p, std::uint16_t multiplier) {
  return static_cast<std::uint16_t>((static_cast<std::uint32_t>(p) * multiplier) >> 16);
}

// One row of the statistics with index > 0, vectorised by the compiler; compiled twice below.
// `multiplier` is quotientMultiplier(divisor) for divisor > 1.
[[gnu::always_inline]] inline void accumulateRowLoop(const std::uint8_t* __restrict p, std::uint8_t* __restrict lo,
                                                     std::uint8_t* __restrict hi, std::uint16_t* __restrict s,
                                                     std::size_t n, int divisor, std::uint16_t multiplier) {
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
      s[k] = static_cast<std::uint16_t>(s[k] + byteQuotient(p[k], multiplier));
    }
  }
}

void accumulateRowPlain(const std::uint8_t* __restrict p, std::uint8_t* __restrict lo, std::uint8_t* __restrict hi,
                        std::uint16_t* __restrict s, std::size_t n, int divisor, std::uint16_t multiplier) {
  accumulateRowLoop(p, lo, hi, s, n, divisor, multiplier);
}

QX_AVX2_COPY void accumulateRowAvx2(const std::uint8_t* __restrict p, std::uint8_t* __restrict lo,
                                    std::uint8_t* __restrict hi, std::uint16_t* __restrict s, std::size_t n,
                                    int divisor, std::uint16_t multiplier) {
  accumulateRowLoop(p, lo, hi, s, n, divisor, multiplier);
}

}  // namespace

void AccumulateBackground(const Picture& image, Picture& darkest, Picture& brightest, BackgroundSums& sums, int index,
                          int divisor, TaskPool* pool) {
  if (divisor < 1) throw std::invalid_argument("AccumulateBackground: divisor must be at least 1");
  const int w = image.width(), h = image.height();
  const std::size_t n = static_cast<std::size_t>(3) * w;
  const std::uint16_t multiplier = divisor > 1 ? quotientMultiplier(divisor) : 0;
  if (index == 0) {
    darkest = image;
    brightest = image;
    sums.width = w;
    sums.height = h;
    sums.sums.assign(n * h, 0);
    // The first picture is on the loading thread's path: spread over the pool, and the common
    // divisor 1 as a plain widening copy rather than a division per byte.
    forRowBands(pool, 0, h, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = image.row(y);
        std::uint16_t* s = sums.sums.data() + n * y;
        if (divisor == 1)
          for (std::size_t k = 0; k < n; ++k) s[k] = p[k];
        else
          for (std::size_t k = 0; k < n; ++k) s[k] = byteQuotient(p[k], multiplier);
      }
    });
    return;
  }
  if (sums.width != w || sums.height != h || darkest.width() != w || darkest.height() != h || brightest.width() != w ||
      brightest.height() != h)
    throw std::invalid_argument("AccumulateBackground: picture size differs from the first picture");
  const auto accumulateRow = useAvx2Kernels() ? accumulateRowAvx2 : accumulateRowPlain;
  forRowBands(pool, 0, h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      accumulateRow(image.row(y), darkest.row(y), brightest.row(y), sums.sums.data() + n * y, n, divisor, multiplier);
  });
}

void FinishMean(BackgroundSums& sums, int count, int divisor, Picture& mean, TaskPool* pool) {
  const int w = sums.width, h = sums.height;
  mean.reset(w, h);
  if (count > 0) {
    // Every 16-bit sum maps through one table instead of a division per byte.
    std::vector<std::uint8_t> table(65536);
    for (std::size_t v = 0; v < table.size(); ++v)
      table[v] = static_cast<std::uint8_t>(static_cast<long long>(divisor) *
                                           ((count / 2 + static_cast<long long>(v)) / count));
    const std::size_t n = static_cast<std::size_t>(3) * w;
    forRowBands(pool, 0, h, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        const std::uint16_t* s = sums.sums.data() + n * y;
        std::uint8_t* p = mean.row(y);
        for (std::size_t k = 0; k < n; ++k) p[k] = table[s[k]];
      }
    });
  }
  sums = BackgroundSums{};
}

}  // namespace qx
