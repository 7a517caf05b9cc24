// Draws the visible part of a zoomed picture into a 32-bit screen buffer.
#include "windows/ViewportRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/TaskPool.h"

namespace qx {

namespace {

// For each screen index along one axis: `n` source indices spread over the source span the screen
// pixel covers (n = 1 when enlarging), or -1 outside the picture.
struct Samples {
  int n = 1;
  std::vector<int> index;  // n entries per screen index
};

// resultView is added to each screen index, so screen index i samples display position resultView
// + i. Example: srcN 1000, displayN 400 gives span 2.5 and n = 3, so for d = 0 the samples are at
// 0.42, 1.25 and 2.08, giving 0, 1 and 2. Above a span of 3, only 3 samples are still taken, so
// some source pixels are skipped. Enlarging from 100 to 400 gives span 0.25, and d = 5 maps to
// 1.375, so to 1.
Samples buildSamples(int srcN, int displayN, int resultView, int count) {
  Samples s;
  const double span = static_cast<double>(srcN) / displayN;  // source pixels per screen pixel
  s.n = span <= 1.0 ? 1 : std::min(3, static_cast<int>(std::ceil(span)));
  s.index.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(s.n));
  for (int i = 0; i < count; ++i) {
    const int d = resultView + i;
    for (int k = 0; k < s.n; ++k) {
      int src = -1;
      // Positions before 0 or past the display extent get −1 in all n entries, so checking the
      // first entry is enough.
      if (d >= 0 && d < displayN) {
        src = static_cast<int>((d + (k + 0.5) / s.n) * span);
        // The clamp keeps floating-point rounding at the last display index from reaching srcN.
        src = std::clamp(src, 0, srcN - 1);
      }
      s.index[static_cast<std::size_t>(i) * static_cast<std::size_t>(s.n) + static_cast<std::size_t>(k)] = src;
    }
  }
  return s;
}

}  // namespace

// dst must hold h rows, dstStride bytes apart, each of at least w 32-bit pixels.
void renderViewport(const Picture& picture, int displayW, int displayH, int viewX, int viewY, int w, int h,
                    std::uint8_t* dst, std::size_t dstStride, std::uint32_t background) {
  if (w <= 0 || h <= 0) return;
  const auto fillBackground = [&](int y) {
    auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::size_t>(y) * dstStride);
    std::fill(d, d + w, background);
  };
  // With an empty picture or a zero display size, the whole area is background.
  if (picture.empty() || displayW <= 0 || displayH <= 0) {
    for (int y = 0; y < h; ++y) fillBackground(y);
    return;
  }
  const Samples cols = buildSamples(picture.width(), displayW, viewX, w);
  const Samples rows = buildSamples(picture.height(), displayH, viewY, h);
  const int nx = cols.n, ny = rows.n, nn = nx * ny;

  // Rows are split among tasks, and each task writes only its own rows of dst.
  TaskPool::shared().parallelFor(0, h, [&](int lo, int hi) {
    for (int y = lo; y < hi; ++y) {
      const int* ry = &rows.index[static_cast<std::size_t>(y) * static_cast<std::size_t>(ny)];
      if (ry[0] < 0) {
        fillBackground(y);
        continue;
      }
      auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::size_t>(y) * dstStride);
      if (nn == 1) {
        const std::uint8_t* s = picture.row(ry[0]);
        for (int x = 0; x < w; ++x) {
          const int sx = cols.index[static_cast<std::size_t>(x)];
          if (sx < 0) {
            d[x] = background;
            continue;
          }
          const std::uint8_t* p = s + 3 * static_cast<std::size_t>(sx);
          // Source bytes are read as blue, green, red and packed as 0xAARRGGBB with opaque alpha.
          d[x] = 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        }
        continue;
      }
      // Three entries suffice because n is at most 3 on each axis.
      const std::uint8_t* srcRows[3];
      for (int k = 0; k < ny; ++k) srcRows[k] = picture.row(ry[k]);
      for (int x = 0; x < w; ++x) {
        const int* cx = &cols.index[static_cast<std::size_t>(x) * static_cast<std::size_t>(nx)];
        if (cx[0] < 0) {
          d[x] = background;
          continue;
        }
        std::uint32_t b = 0, g = 0, r = 0;
        for (int ky = 0; ky < ny; ++ky)
          for (int kx = 0; kx < nx; ++kx) {
            const std::uint8_t* p = srcRows[ky] + 3 * static_cast<std::size_t>(cx[kx]);
            b += p[0];
            g += p[1];
            r += p[2];
          }
        // The samples are averaged with rounding: 9 samples summing to 1000 give (1000 + 4) / 9 =
        // 111.
        const std::uint32_t half = static_cast<std::uint32_t>(nn) / 2;
        b = (b + half) / static_cast<std::uint32_t>(nn);
        g = (g + half) / static_cast<std::uint32_t>(nn);
        r = (r + half) / static_cast<std::uint32_t>(nn);
        d[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
      }
    }
  }, 32);
}

}  // namespace qx
