/*
 * Averages low-score pixels of a depth record with their distance-2 neighbours, in place, leaving
 * a three-pixel border unchanged.
 */
#include "stacking/SuppressLowScores.h"

namespace qx {

void SuppressLowScores(Picture& depthRecord, int minScore) {
  const int w = depthRecord.width(), h = depthRecord.height();
  const std::ptrdiff_t s2 = 2 * static_cast<std::ptrdiff_t>(depthRecord.stride());
  for (int y = 3; y <= h - 4; ++y) {
    std::uint8_t* row = depthRecord.row(y);
    for (int x = 3; x <= w - 4; ++x) {
      std::uint8_t* p = row + 3 * x;
      if (p[0] >= minScore) continue;
      for (int c : {0, 2}) {
        // Three bytes per pixel: ±6 is ±2 columns, ±s2 is ±2 rows. The weights sum to 24, so a
        // flat area keeps its value.
        const int corners = p[-s2 - 6 + c] + p[-s2 + 6 + c] + p[s2 - 6 + c] + p[s2 + 6 + c];
        const int sides = p[-6 + c] + p[-s2 + c] + p[6 + c] + p[s2 + c];
        p[c] = static_cast<std::uint8_t>((2 * corners + 3 * sides + 4 * p[c]) / 24);
      }
    }
  }
}

}  // namespace qx
