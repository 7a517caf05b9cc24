// The result window's line-interlaced stereo display: zoom limit, scaling of both eyes and row
// interleaving for row-interleaved 3D monitors.
#include "windows/StereoInterlace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/TaskPool.h"
#include "windows/ZoomRules.h"

namespace qx {

double stereoZoomLimit(int eyeW, int eyeH, double zoom) {
  while (zoom > 5 &&
         static_cast<long long>(displayExtent(eyeW, zoom)) * displayExtent(eyeH, zoom) > kMaxStereoPixels)
    zoom -= 5;
  return zoom;
}

StereoSize stereoDisplaySize(int eyeW, int eyeH, double zoom) {
  return {std::max(2, displayExtent(eyeW, zoom)), std::max(2, displayExtent(eyeH, zoom))};
}

namespace {

// The source span of each target index along one axis, with the weights of the source pixels it
// covers (fixed point, summing to 65536 per target).
struct AxisTaps {
  std::vector<int> first;   // first source index of target i
  std::vector<int> offset;  // into weights: taps of target i are weights[offset[i] .. offset[i+1])
  std::vector<std::uint32_t> weights;
};

AxisTaps buildTaps(int srcN, int dstN) {
  AxisTaps taps;
  taps.first.resize(static_cast<std::size_t>(dstN));
  taps.offset.resize(static_cast<std::size_t>(dstN) + 1);
  const double scale = static_cast<double>(srcN) / dstN;
  for (int i = 0; i < dstN; ++i) {
    double a = i * scale, b = (i + 1) * scale;
    int s0 = static_cast<int>(std::floor(a));
    int s1 = std::min(srcN, static_cast<int>(std::ceil(b)));
    if (s1 <= s0) s1 = s0 + 1;
    taps.first[static_cast<std::size_t>(i)] = s0;
    taps.offset[static_cast<std::size_t>(i)] = static_cast<int>(taps.weights.size());
    const double total = b - a;
    std::uint32_t sum = 0;
    for (int s = s0; s < s1; ++s) {
      double cover = std::min<double>(b, s + 1) - std::max<double>(a, s);
      auto w = static_cast<std::uint32_t>(std::lround(std::max(0.0, cover) / total * 65536.0));
      taps.weights.push_back(w);
      sum += w;
    }
    // Put the rounding remainder on the largest tap so that a flat picture stays exactly flat.
    auto begin = taps.weights.begin() + taps.offset[static_cast<std::size_t>(i)];
    auto largest = std::max_element(begin, taps.weights.end());
    *largest = *largest + 65536u - sum;
  }
  taps.offset[static_cast<std::size_t>(dstN)] = static_cast<int>(taps.weights.size());
  return taps;
}

}  // namespace

Picture scaleAreaAverage(const Picture& src, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  if (src.empty()) return Picture(w, h);
  const AxisTaps cols = buildTaps(src.width(), w);
  const AxisTaps rows = buildTaps(src.height(), h);
  Picture out(w, h);
  TaskPool::shared().parallelFor(0, h, [&](int lo, int hi) {
    // One horizontally reduced source row at a time, accumulated into 16.16 sums per target byte.
    std::vector<std::uint64_t> acc(static_cast<std::size_t>(w) * 3);
    std::vector<std::uint32_t> line(static_cast<std::size_t>(w) * 3);
    for (int y = lo; y < hi; ++y) {
      std::fill(acc.begin(), acc.end(), 0);
      const int r0 = rows.first[static_cast<std::size_t>(y)];
      const int rb = rows.offset[static_cast<std::size_t>(y)], re = rows.offset[static_cast<std::size_t>(y) + 1];
      for (int k = rb; k < re; ++k) {
        const std::uint8_t* s = src.row(r0 + (k - rb));
        for (int x = 0; x < w; ++x) {
          const int c0 = cols.first[static_cast<std::size_t>(x)];
          const int cb = cols.offset[static_cast<std::size_t>(x)], ce = cols.offset[static_cast<std::size_t>(x) + 1];
          std::uint32_t b = 0, g = 0, r = 0;
          const std::uint8_t* p = s + 3 * static_cast<std::size_t>(c0);
          for (int t = cb; t < ce; ++t, p += 3) {
            const std::uint32_t wt = cols.weights[static_cast<std::size_t>(t)];
            b += p[0] * wt;
            g += p[1] * wt;
            r += p[2] * wt;
          }
          line[3 * static_cast<std::size_t>(x)] = b;
          line[3 * static_cast<std::size_t>(x) + 1] = g;
          line[3 * static_cast<std::size_t>(x) + 2] = r;
        }
        const std::uint64_t wr = rows.weights[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < acc.size(); ++i) acc[i] += line[i] * wr;
      }
      std::uint8_t* d = out.row(y);
      for (std::size_t i = 0; i < acc.size(); ++i)
        d[i] = static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (acc[i] + (1ull << 31)) >> 32));
    }
  }, 16);
  return out;
}

void interleaveRows(const Picture& a, const Picture& b, int parity, bool swapLR, Picture& out) {
  if (a.width() != b.width() || a.height() != b.height())
    throw std::invalid_argument("interleaveRows: the two eye pictures differ in size");
  if (out.width() != a.width() || out.height() != a.height()) out.reset(a.width(), a.height());
  const std::size_t bytes = static_cast<std::size_t>(a.width()) * 3;
  for (int y = 0; y < a.height(); ++y)
    std::memcpy(out.row(y), interlacedRowFromFirst(parity, y, swapLR) ? a.row(y) : b.row(y), bytes);
}

}  // namespace qx
