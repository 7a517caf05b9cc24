// Per-byte darkest, brightest and mean statistics over a series of pictures.
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/Picture.h"

namespace qx {
class TaskPool;
}

namespace qx {

// The sums "picture": one unsigned 16-bit sum per byte position of the image rows (3 x width per
// row), wrapping modulo 65536 like the original 16-bit layout; the divisor keeps long series
// from overflowing.
struct BackgroundSums {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> sums;  // height x (3 x width)
  bool empty() const { return sums.empty(); }
};

// index 0: darkest = brightest = copies of image, sums = image byte / divisor (nothing else).
// index > 0: per byte darkest = min, brightest = max, sum += image byte / divisor.
// The image must have the size of the first one (std::invalid_argument otherwise); divisor >= 1.
// `pool` (nullptr = serial) may split the rows; the result is the same.
void AccumulateBackground(const Picture& image, Picture& darkest, Picture& brightest, BackgroundSums& sums,
                          int index, int divisor, TaskPool* pool = nullptr);

// Turns the sums into the mean picture: each byte = divisor x ((count / 2 + sum) / count), low
// byte kept. The sums are cleared. With count <= 0 the mean is black (nothing was accumulated).
void FinishMean(BackgroundSums& sums, int count, int divisor, Picture& mean, TaskPool* pool = nullptr);

}  // namespace qx
