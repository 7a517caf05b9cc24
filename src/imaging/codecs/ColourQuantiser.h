// Reducing a 24-bit picture to at most 256 colours for GIF: exact when the picture has few
// enough colours, otherwise a deterministic median cut with nearest-colour mapping (no dithering).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/Picture.h"

namespace qx {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;               // width * height, rows from the top
  std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue; at most 256 entries
};

// maxColours is clamped to 2..256. The same picture always gives the same result.
IndexedPicture quantiseColours(const Picture& picture, int maxColours = 256);

}  // namespace qx
