// Depth smoothing: the sliding-histogram median and the box sums of the mean pass against the
// plain window computations, and what the model keeps up to date around it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "viewer3d/ReliefModel.h"
#include "viewer3d/ReliefSmoothing.h"

namespace qx {
namespace {

// Both passes window by window, straight from the description.
std::vector<float> plainSmoothing(int w, int h, const std::vector<std::uint8_t>& fg,
                                  const std::vector<std::uint8_t>& dv, const std::vector<float>& raw, int radius) {
  // First pass: each foreground point gets the median depth byte of the foreground points in its
  // square window of side 2 × radius + 1, clipped at the grid edges. Background points keep 0 and
  // never count in any window.
  std::vector<int> medians(fg.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!fg[y * w + x]) continue;
      int hist[256] = {}, count = 0;
      for (int yy = std::max(0, y - radius); yy <= std::min(h - 1, y + radius); ++yy)
        for (int xx = std::max(0, x - radius); xx <= std::min(w - 1, x + radius); ++xx)
          if (fg[yy * w + xx]) {
            ++hist[dv[yy * w + xx]];
            ++count;
          }
      int m = 0, running = 0;
      for (; m < 256; ++m) {
        running += hist[m];
        // The median is the first byte whose running count reaches the count halved and rounded
        // up, so an even count takes the lower middle. For bytes 10 and 200, (2 + 1) / 2 = 1, so
        // the loop stops at 10.
        if (running >= (count + 1) / 2) break;
      }
      // Medians are stored as 127 - m, the same mapping the raw depths use, so byte 127 is 0 and
      // bytes above it go negative.
      medians[y * w + x] = 127 - m;
    }
  // Background points end with their raw depth because the output starts as a copy of it.
  std::vector<float> out = raw;
  // The mean window uses half the radius, rounded up: radius 1 and 2 give 1, 5 gives 3, and 20
  // gives 10.
  const int half = (radius + 1) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!fg[y * w + x]) continue;
      long sum = 0, count = 0;
      for (int yy = std::max(0, y - half); yy <= std::min(h - 1, y + half); ++yy)
        for (int xx = std::max(0, x - half); xx <= std::min(w - 1, x + half); ++xx)
          if (fg[yy * w + xx]) {
            sum += medians[yy * w + xx];
            ++count;
          }
      // The test compares floats exactly, so dividing in double and narrowing to float here must
      // give the same bits as smoothedDepths.
      out[y * w + x] = static_cast<float>(static_cast<double>(sum) / (255.0 * count));
    }
  return out;
}

struct RandomGrid {
  int w, h;
  std::vector<std::uint8_t> fg, dv;
  std::vector<float> raw;
};

// Each point is foreground with the given percent chance. Background points get byte 127 and raw
// depth 0. Foreground raw depth is (127 - d) / 255.
RandomGrid randomGrid(int w, int h, unsigned seed, int foregroundPercent) {
  std::mt19937 rng(seed);
  RandomGrid g{w, h, {}, {}, {}};
  for (int i = 0; i < w * h; ++i) {
    const bool f = static_cast<int>(rng() % 100) < foregroundPercent;
    // Depths cluster like a real relief, with outliers at both ends of the byte range.
    const int r = static_cast<int>(rng() % 100);
    // About 5 % of points get 0 and 5 % get 255. The rest get 100 + x / 3 + 0..19, so depth rises
    // slowly across each row.
    const std::uint8_t d = r < 5 ? 0 : r < 10 ? 255 : static_cast<std::uint8_t>(100 + (i % w) / 3 + rng() % 20);
    g.fg.push_back(f ? 1 : 0);
    g.dv.push_back(f ? d : 127);
    g.raw.push_back(f ? static_cast<float>((127 - d) / 255.0) : 0.0f);
  }
  return g;
}

TEST(ReliefSmoothing, MatchesThePlainWindowComputationExactly) {
  struct Case {
    int w, h, foregroundPercent;
    unsigned seed;
  } grids[] = {{37, 23, 70, 1}, {64, 5, 95, 2}, {3, 50, 40, 3}, {1, 1, 100, 4}, {45, 45, 100, 5}};
  for (const Case& c : grids) {
    const RandomGrid g = randomGrid(c.w, c.h, c.seed, c.foregroundPercent);
    for (int radius : {1, 2, 3, 5, 20}) {
      const std::vector<float> got = smoothedDepths(g.w, g.h, g.fg, g.dv, g.raw, radius);
      const std::vector<float> want = plainSmoothing(g.w, g.h, g.fg, g.dv, g.raw, radius);
      ASSERT_EQ(got, want) << c.w << "x" << c.h << " radius " << radius;
    }
  }
}

TEST(ReliefSmoothing, GoldenMedianThenMean) {
  // One row of five foreground points, radius 1: medians over 2, 3, 3, 3, 2 points (the lower
  // middle for two), then means over h = 1.
  const std::vector<std::uint8_t> fg = {1, 1, 1, 1, 1}, dv = {10, 200, 20, 30, 127};
  const std::vector<float> raw(5, 0.0f);
  // Medians: 10, 20, 30, 30, 30 -> 127 - m: 117, 107, 97, 97, 97.
  const std::vector<float> got = smoothedDepths(5, 1, fg, dv, raw, 1);
  // Half of radius 1 rounds up to 1, so the windows hold 2, 3, 3, 3 and 2 medians. Point 0
  // averages 117 and 107, and point 2 averages 107, 97 and 97.
  const double sums[5] = {(117 + 107) / 2.0, (117 + 107 + 97) / 3.0, (107 + 97 + 97) / 3.0, 97, 97};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(got[i], static_cast<float>(sums[i] / 255)) << i;
}

TEST(ReliefSmoothing, ModelKeepsItsRangeAndArraysCurrent) {
  const RandomGrid g = randomGrid(30, 20, 9, 80);
  ReliefModel m;
  m.gridWidth = g.w;
  m.gridHeight = g.h;
  m.foreground = g.fg;
  m.depthValue = g.dv;
  m.rawDepth = g.raw;
  m.depth = g.raw;
  // The mean check below divides by foregroundCount, so it must equal the number of foreground
  // flags.
  for (std::uint8_t f : g.fg) m.foregroundCount += f;
  // Normals and colour start empty, so the size checks below show that applySmoothing rebuilt
  // them.
  m.positions.assign(3 * g.fg.size(), 0.0f);
  m.baseColour.assign(3 * g.fg.size(), 100);
  m.settings.heightPercent = 100;

  applySmoothing(m, 4);
  EXPECT_EQ(m.depth, smoothedDepths(g.w, g.h, g.fg, g.dv, g.raw, 4));
  // The range and mean are taken over foreground points only. Background points keep raw depth 0
  // and must not widen the range.
  float lo = 1e9f, hi = -1e9f;
  double sum = 0;
  for (std::size_t i = 0; i < g.fg.size(); ++i)
    if (g.fg[i]) {
      lo = std::min(lo, m.depth[i]);
      hi = std::max(hi, m.depth[i]);
      sum += m.depth[i];
    } else {
      EXPECT_EQ(m.depth[i], g.raw[i]);
    }
  EXPECT_EQ(m.lowDepth, lo);
  EXPECT_EQ(m.highDepth, hi);
  EXPECT_FLOAT_EQ(m.meanDepth, static_cast<float>(sum / m.foregroundCount));
  EXPECT_FLOAT_EQ(m.positions[3 * 45 + 2], m.depth[45] * 20);  // height 100 % of 20 rows
  EXPECT_EQ(m.normals.size(), m.positions.size());
  EXPECT_EQ(m.colour.size(), m.baseColour.size());

  // Off again: the raw depths and their own range.
  applySmoothing(m, 0);
  EXPECT_EQ(m.depth, g.raw);
  // The highest raw depth comes from a foreground byte 0 outlier: (127 - 0) / 255.
  EXPECT_FLOAT_EQ(m.highDepth, 127 / 255.0f);
  // Shading is recomputed too, and no channel rises above the base colour 100.
  for (std::uint8_t c : m.colour) EXPECT_LE(c, 100);
}

}  // namespace
}  // namespace qx
