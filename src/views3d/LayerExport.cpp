/*
 * Builds the names and alpha values of exported layer pictures, and fills one-pixel gaps in a
 * layer picture, where a green byte of 0 marks a pixel to fill.
 */
#include "views3d/LayerExport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "imaging/Arith.h"

namespace qx {

std::string layerFileName(const std::string& radiusText, const std::string& minimumText, int k) {
  char digits[16];
  // %03d pads to three digits; 1000 and above print in full.
  std::snprintf(digits, sizeof digits, "%03d", k);
  return "Rad" + radiusText + "_Min" + minimumText + "_Layer_" + digits + ".bmp";
}

std::uint8_t layerAlpha(int k, int markedCount) {
  // Example: k = 3 of 12 gives round(63.75) = 64.
  return clampByte(roundHalfEven(static_cast<double>(k) * 255 / markedCount));
}

void closeLayerGaps(Picture& canvas) {
  // Reading from this copy keeps pixels filled in this pass from spreading further.
  const Picture before = canvas;
  const int w = canvas.width();
  const int h = canvas.height();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = before.row(y);
    for (int x = 0; x < w; ++x) {
      if (row[3 * x + 1] == 0) continue;
      for (int j = std::max(0, y - 1); j <= std::min(h - 1, y + 1); ++j) {
        const std::uint8_t* was = before.row(j);
        std::uint8_t* to = canvas.row(j);
        for (int i = std::max(0, x - 1); i <= std::min(w - 1, x + 1); ++i) {
          if ((i == x && j == y) || was[3 * i + 1] != 0) continue;
          std::memcpy(to + 3 * i, row + 3 * x, 3);
        }
      }
    }
  }
}

}  // namespace qx
