#include "views3d/HologramScores.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/Arith.h"
#include "stacking/ContrastMap.h"

namespace qx {

double hologramLayerWeight(int preferValue, int listPosition, int markedCount) {
  const int a = roundHalfEven(static_cast<double>(listPosition) * 255 / markedCount);
  return 1 - (preferValue * 0.02 - 0.02) * (a - 127) / 255;
}

void sharpAreaScores(const Picture& layer, Grey8& scores, double layerWeight, int radius, TaskPool* pool) {
  ComputeContrastScores(layer, scores, layerWeight, radius, pool);
}

void targetColourScores(const Picture& layer, const Rgb& target, Grey8& scores) {
  const int w = layer.width();
  const int h = layer.height();
  if (scores.width() != w || scores.height() != h) scores.reset(w, h);
  scores.fill(0);
  const int t[3] = {target.b, target.g, target.r};
  // Per row, the distance of each pixel to the target summed over its channels; the 3 x 3 sum is
  // then three rows of three neighbours.
  std::vector<int> rows[3];
  auto distances = [&](int y, std::vector<int>& out) {
    out.resize(static_cast<std::size_t>(w));
    const std::uint8_t* p = layer.row(y);
    for (int x = 0; x < w; ++x, p += 3)
      out[std::size_t(x)] = std::abs(p[0] - t[0]) + std::abs(p[1] - t[1]) + std::abs(p[2] - t[2]);
  };
  if (w < 3 || h < 3) return;
  distances(0, rows[0]);
  distances(1, rows[1]);
  for (int y = 1; y < h - 1; ++y) {
    distances(y + 1, rows[(y + 1) % 3]);
    const std::vector<int>& a = rows[(y - 1) % 3];
    const std::vector<int>& b = rows[y % 3];
    const std::vector<int>& c = rows[(y + 1) % 3];
    std::uint8_t* out = scores.row(y);
    for (int x = 1; x < w - 1; ++x) {
      int s = 0;
      for (int i = x - 1; i <= x + 1; ++i) s += a[std::size_t(i)] + b[std::size_t(i)] + c[std::size_t(i)];
      out[x] = static_cast<std::uint8_t>(255 - (s + 24) / 48);
    }
  }
}

namespace {

// Half-widths of the disc of radius p: for row offset j, the largest i with i^2 + j^2 <= p^2.
std::vector<int> discHalfWidths(int p) {
  std::vector<int> half;
  for (int j = -p; j <= p; ++j) {
    const int room = p * p - j * j;
    int i = 0;
    while ((i + 1) * (i + 1) <= room) ++i;
    half.push_back(i);
  }
  return half;
}

}  // namespace

void resizePatches(Grey8& scores, int patch, int minScore) {
  if (patch == 0) return;
  const int p = patch < 0 ? -patch : patch;
  const int w = scores.width();
  const int h = scores.height();
  if (w <= 2 * p || h <= 2 * p) return;
  const bool widen = patch > 0;
  const std::vector<int> half = discHalfWidths(p);
  // Widening counts the good pixels of the disc, narrowing looks for a low one. Each row's counts
  // are kept as running sums (prefix[x] = count over columns 0..x-1), for the 2p + 1 rows around
  // the pixel, taken from the scores before the step.
  const std::size_t ring = std::size_t(2 * p + 1);
  const std::size_t span = std::size_t(w) + 1;
  std::vector<std::int32_t> prefix(ring * span);
  std::vector<std::uint8_t> before(ring * std::size_t(w));
  auto prefixRow = [&](int y) { return prefix.data() + (std::size_t(y) % ring) * span; };
  auto beforeRow = [&](int y) { return before.data() + (std::size_t(y) % ring) * std::size_t(w); };
  auto take = [&](int y) {
    const std::uint8_t* row = scores.row(y);
    std::copy(row, row + w, beforeRow(y));
    std::int32_t* sums = prefixRow(y);
    sums[0] = 0;
    for (int x = 0; x < w; ++x) {
      const bool counted = widen ? row[x] >= minScore : row[x] < minScore;
      sums[x + 1] = sums[x] + (counted ? 1 : 0);
    }
  };
  for (int y = 0; y < 2 * p; ++y) take(y);
  const auto narrowed = static_cast<std::uint8_t>(std::max(minScore - 3, 0));
  for (int y = p; y < h - p; ++y) {
    take(y + p);
    const std::uint8_t* own = beforeRow(y);
    std::uint8_t* out = scores.row(y);
    for (int x = p; x < w - p; ++x) {
      const bool good = own[x] >= minScore;
      if (good == widen) continue;  // widening changes low pixels, narrowing good ones
      int k = 0;
      for (int j = -p; j <= p; ++j) {
        const std::int32_t* sums = prefixRow(y + j);
        const int i = half[std::size_t(j + p)];
        k += sums[x + i + 1] - sums[x - i];
      }
      if (k == 0) continue;
      out[x] = widen ? static_cast<std::uint8_t>(std::min(minScore + 3 * k, 255)) : narrowed;
    }
  }
}

}  // namespace qx
