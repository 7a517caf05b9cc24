#include "views3d/HoloCloud.h"

#include <algorithm>

namespace qx {

void HoloCloud::reset(int w, int h, int layerCount, int samplingStride) {
  width = w;
  height = h;
  layers = layerCount;
  stride = samplingStride;
  count = 0;
  truncated = false;
  // Assigning empty vectors releases the memory, where clear() would keep it.
  x = {};
  y = {};
  depth = {};
  colour = {};
}

void HoloCloud::add(int px, int py, int depthSixteenths, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (count >= kMaxPoints) {
    truncated = true;
    return;
  }
  const std::size_t n = static_cast<std::size_t>(count);
  if (n >= x.size()) {
    // The arrays are sized by hand (not push_back) so that the growth rule is the same on every
    // library: double, at least 65,536 points. The fields are open (a file reader fills them), so
    // the arrays are also kept long enough for whatever count they were left with.
    const std::size_t grown = std::max({kMinCapacity, 2 * x.size(), n + 1});
    x.resize(grown);
    y.resize(grown);
    depth.resize(grown);
    colour.resize(3 * grown);
  }
  x[n] = static_cast<std::uint16_t>(px);
  y[n] = static_cast<std::uint16_t>(py);
  depth[n] = static_cast<std::uint16_t>(std::clamp(depthSixteenths, 0, 65535));
  colour[3 * n] = r;
  colour[3 * n + 1] = g;
  colour[3 * n + 2] = b;
  ++count;
}

int HoloCloud::strideFor(int w, int h) {
  const std::int64_t pixels = std::int64_t(w) * h;
  if (pixels <= kMaxGridPositions) return 1;
  // Whole numbers only: a floating square root can land just below an exact integer root.
  std::int64_t s = 1;
  while (s * s * kMaxGridPositions < pixels) ++s;
  return static_cast<int>(s);
}

}  // namespace qx
