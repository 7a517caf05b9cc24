/*
 * Fills each row's 3 * width bytes with the low eight bits of successive mt19937 outputs. The seed
 * overload starts a fresh generator; the other continues the caller's.
 */
#include "support/RandomPictures.h"

#include <cstdint>

namespace qxtest {

qx::Picture randomPicture(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  return randomPicture(width, height, rng);
}

qx::Picture randomPicture(int width, int height, std::mt19937& rng) {
  qx::Picture p(width, height);
  for (int y = 0; y < height; ++y)
    for (int k = 0; k < 3 * width; ++k) p.row(y)[k] = static_cast<std::uint8_t>(rng());
  return p;
}

}  // namespace qxtest
