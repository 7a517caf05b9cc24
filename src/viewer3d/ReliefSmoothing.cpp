/*
 * Smooths the foreground depths in two passes. The first takes the median of depth values over a
 * (2 radius + 1) square around each foreground point. The second takes a box mean of those medians
 * with half-width (radius + 1) div 2. Only foreground points enter either window, and background
 * points keep their raw depth. Median rows are independent: they run on a task pool, each with a
 * sliding histogram updated column by column. The mean pass runs on one thread with prefix sums
 * along the rows and running column sums, and its results have rawDepth's scale, (127 - value) /
 * 255.
 */
#include "viewer3d/ReliefSmoothing.h"

#include <algorithm>
#include <array>

#include "imaging/TaskPool.h"

namespace qx {
namespace {

// A 256-bin histogram with 16 coarse groups, so a median is found in at most 32 steps.
struct SlidingHistogram {
  std::array<int, 256> bins{};
  std::array<int, 16> groups{};
  int count = 0;

  void add(int v) {
    ++bins[v];
    ++groups[v >> 4];
    ++count;
  }
  void remove(int v) {
    --bins[v];
    --groups[v >> 4];
    --count;
  }
  int median() const {
    // Example: values 10, 20 and 200 give k 2; group 0 holds one value, group 1 brings the total
    // to 2, and the walk from bin 16 stops at 20.
    const int k = (count + 1) / 2;
    int running = 0, g = 0;
    while (g < 15 && running + groups[g] < k) running += groups[g++];
    int b = g * 16;
    for (;; ++b) {
      running += bins[b];
      // With count 0, k is 0 and bin 0 is returned at once.
      if (running >= k || b == 255) return b;
    }
  }
};

// The medians of one grid row, as 127 - median; background points get 0 (never read).
void medianRow(int width, int height, const std::uint8_t* fg, const std::uint8_t* dv, int y, int radius,
               std::int16_t* out) {
  // The window's rows are clipped once per row; its columns are clipped as they slide in and out.
  const int y0 = std::max(0, y - radius), y1 = std::min(height - 1, y + radius);
  SlidingHistogram h;
  auto column = [&](int x, bool add) {
    for (int yy = y0; yy <= y1; ++yy) {
      const std::size_t i = static_cast<std::size_t>(yy) * width + x;
      // Background points never enter the histogram, so the median is over foreground depth values
      // only.
      if (fg[i]) add ? h.add(dv[i]) : h.remove(dv[i]);
    }
  };
  // The window for x = 0 covers columns 0..radius; each later step adds column x + radius and
  // drops x - radius - 1, so each column enters and leaves at most once per row.
  for (int x = 0; x <= std::min(width - 1, radius); ++x) column(x, true);
  const std::uint8_t* rowFg = fg + static_cast<std::size_t>(y) * width;
  for (int x = 0; x < width; ++x) {
    if (x > 0) {
      if (x + radius < width) column(x + radius, true);
      if (x - radius - 1 >= 0) column(x - radius - 1, false);
    }
    out[x] = rowFg[x] ? static_cast<std::int16_t>(127 - h.median()) : 0;
  }
}

}  // namespace

std::vector<float> smoothedDepths(int width, int height, const std::vector<std::uint8_t>& foreground,
                                  const std::vector<std::uint8_t>& depthValue, const std::vector<float>& rawDepth,
                                  int radius) {
  const std::size_t points = static_cast<std::size_t>(width) * height;
  std::vector<float> result = rawDepth;
  // Radius 0, or an empty grid, returns rawDepth unchanged.
  if (radius < 1 || points == 0) return result;
  const std::uint8_t* fg = foreground.data();

  std::vector<std::int16_t> medians(points);
  TaskPool pool(std::max(1, TaskPool::hardwareThreads() - 1), true);
  // Each row writes only its own slice of medians, so rows can run concurrently.
  pool.parallelFor(0, height, [&](int lo, int hi) {
    for (int y = lo; y < hi; ++y)
      medianRow(width, height, fg, depthValue.data(), y, radius, medians.data() + static_cast<std::size_t>(y) * width);
  }, std::max(1, height / (8 * pool.workerCount())));

  // Mean pass: box sums along the rows from prefix sums, then along the columns with a running
  // sum of whole rows.
  const int h = (radius + 1) / 2;
  // h is (radius + 1) div 2: radius 1 gives 1, radius 4 gives 2, radius 5 gives 3.
  std::vector<std::int32_t> rowSums(points), rowCounts(points);
  std::vector<std::int32_t> prefixSum(width + 1), prefixCount(width + 1);
  for (int y = 0; y < height; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const bool f = fg[first + x] != 0;
      // prefixSum[0] and prefixCount[0] stay 0, so each row reuses the arrays by overwriting
      // entries 1..width.
      prefixSum[x + 1] = prefixSum[x] + (f ? medians[first + x] : 0);
      prefixCount[x + 1] = prefixCount[x] + (f ? 1 : 0);
    }
    for (int x = 0; x < width; ++x) {
      // hi is exclusive, so the sum covers columns x - h..x + h clipped to the row.
      const int lo = std::max(0, x - h), hi = std::min(width - 1, x + h) + 1;
      rowSums[first + x] = prefixSum[hi] - prefixSum[lo];
      rowCounts[first + x] = prefixCount[hi] - prefixCount[lo];
    }
  }
  std::vector<std::int32_t> sums(width, 0), counts(width, 0);
  // Preloads rows 0..h-1; the loop below adds row y + h before using row y, so the window is rows
  // y - h..y + h.
  for (int y = 0; y < std::min(height, h); ++y)
    for (int x = 0; x < width; ++x) {
      sums[x] += rowSums[static_cast<std::size_t>(y) * width + x];
      counts[x] += rowCounts[static_cast<std::size_t>(y) * width + x];
    }
  for (int y = 0; y < height; ++y) {
    // Example with h 2: at y 3 row 5 enters and row 0 leaves, leaving rows 1..5.
    const int enter = y + h, leave = y - h - 1;
    if (enter < height) {
      const std::size_t e = static_cast<std::size_t>(enter) * width;
      for (int x = 0; x < width; ++x) {
        sums[x] += rowSums[e + x];
        counts[x] += rowCounts[e + x];
      }
    }
    if (leave >= 0) {
      const std::size_t l = static_cast<std::size_t>(leave) * width;
      for (int x = 0; x < width; ++x) {
        sums[x] -= rowSums[l + x];
        counts[x] -= rowCounts[l + x];
      }
    }
    const std::size_t first = static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x)
      if (fg[first + x] && counts[x] > 0)
        result[first + x] = static_cast<float>(static_cast<double>(sums[x]) / (255.0 * counts[x]));
  }
  return result;
}

}  // namespace qx
