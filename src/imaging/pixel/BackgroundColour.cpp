/*
 * Estimates a background colour as the median, under a weighted brightness key, of 199 pixels
 * sampled at random places.
 */
#include "imaging/pixel/BackgroundColour.h"

#include <algorithm>
#include <vector>

namespace qx {

std::array<std::uint8_t, 3> searchbgcolour(const Picture& shown, int w, int h, std::mt19937& random) {
  if (shown.empty()) return {0, 0, 0};
  // The max with 0 keeps both ranges valid when w or h is 0. The min below then clamps every drawn
  // position to the shown picture's last column and row.
  std::uniform_int_distribution<int> col(0, std::max(0, w - 1)), row(0, std::max(0, h - 1));
  std::vector<std::array<std::uint8_t, 3>> samples(199);
  for (auto& s : samples) {
    const int x = std::min(col(random), shown.width() - 1);
    const int y = std::min(row(random), shown.height() - 1);
    const std::uint8_t* p = shown.pixel(x, y);
    s = {p[0], p[1], p[2]};
  }
  std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) {
    return a[0] + 4 * a[1] + 2 * a[2] < b[0] + 4 * b[1] + 2 * b[2];
  });
  return samples[99];
}

}  // namespace qx
