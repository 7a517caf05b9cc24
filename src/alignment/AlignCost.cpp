/*
 * Scores one candidate alignment for AlignSearch by comparing reference pixels on a staggered grid
 * with the pixels of B they map to and summing the absolute grey differences, so a lower sum is a
 * closer match.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "alignment/AlignSearch.h"
#include "imaging/Arith.h"

namespace qx {

namespace {
// round() of a sample position, or -1 when it lies outside 0 .. limit - 1 (NaN included).
inline long long sampleIndex(double v, int limit) {
  // In the default rounding mode nearbyint rounds halves to even, and NaN fails both comparisons,
  // which gives -1.
  const double r = std::nearbyint(v);
  return (r >= 0.0 && r < static_cast<double>(limit)) ? static_cast<long long>(r) : -1;
}
}  // namespace

std::int32_t AlignCost(const GreyBuffer& a, const GreyBuffer& b, int pass, double rot, double scale, double dx,
                       double dy) {
  const int W = a.w, H = a.h;
  if (W <= 0 || H <= 0 || b.w <= 0 || b.h <= 0) return 0;

  const int N = 1200 + 500 * pass;
  // Example: 1920 x 1080 at pass 1 gives N = 1700, nx = round(sqrt(3022.2)) = 55, ny = round(30.9)
  // = 31, sx = 35 and sy = 35.
  const long long nxr = roundHalfEven64(std::sqrt(static_cast<double>(N) * W / H));
  const int nx = static_cast<std::uint16_t>(nxr > 65535 ? 65535 : nxr);
  if (nx == 0) return 0;
  const int ny = static_cast<std::uint16_t>(roundHalfEven64(static_cast<double>(N) / nx));
  if (ny == 0) return 0;
  const int sx = roundHalfEven(static_cast<double>(W) / nx);
  const int sy = roundHalfEven(static_cast<double>(H) / ny);

  const double cx = W * 0.5, cy = H * 0.5;
  const double f = 1.0 - scale;
  const int yLow = H / 10, yHigh = (9 * H) / 10;
  const int xLow = W / 10, xHigh = (9 * W) / 10;

  const bool rotate = rot != 0.0;
  const double rad = rot * (std::numbers::pi / 180.0);
  const double c = std::cos(rad), s = std::sin(rad);

  std::uint64_t sum = 0;
  // Four grid rows and four grid columns are skipped at each edge, and then any point outside the
  // 10 % to 90 % band.
  for (int j = 4; j <= ny - 5; ++j) {
    const int y = sy * j;
    if (y <= yLow || y >= yHigh) continue;
    const std::uint8_t* rowA = a.pix.data() + static_cast<std::size_t>(y) * W;
    // Odd rows move right by half a step, which is 17 pixels when sx = 35.
    const int stagger = ((j & 1) * sx) >> 1;
    const double v = (y + dy - cy) * f;
    const double sv = s * v, cv = c * v;
    // Without rotation, B's row depends only on y, so it is found once and a row that falls off B
    // is skipped whole.
    const long long yiPlain = rotate ? -1 : sampleIndex(cy + v, b.h);
    if (!rotate && yiPlain < 0) continue;
    for (int i = 4; i <= nx - 5; ++i) {
      const int x = sx * i + stagger;
      if (x <= xLow || x >= xHigh) continue;
      const double u = (x + dx - cx) * f;
      long long xi, yi;
      if (rotate) {
        xi = sampleIndex(c * u - sv + cx, b.w);
        yi = sampleIndex(s * u + cv + cy, b.h);
      } else {
        xi = sampleIndex(cx + u, b.w);
        yi = yiPlain;
      }
      if (xi < 0 || yi < 0) continue;
      sum += static_cast<std::uint64_t>(std::abs(int(rowA[x]) - int(b.pix[static_cast<std::size_t>(yi) * b.w + xi])));
    }
  }
  constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(sum > kMax ? kMax : sum);
}

}  // namespace qx
