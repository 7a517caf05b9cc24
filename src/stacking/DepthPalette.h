// The colour code of depth values (257 entries in blue, green, red order; entry 256 is grey).
#pragma once
#include <array>
#include <cstdint>

namespace qx {

using DepthPaletteTable = std::array<std::array<std::uint8_t, 3>, 257>;

// Builds the table: entry i <= 127: (0, 255 - i, 255 - 2i); 128 <= i <= 255: (i - 127, 255 - i, 0);
// entry 256: (127, 127, 127).
DepthPaletteTable makeDepthPalette();

// The program-wide table, built once by makeDepthPalette.
const DepthPaletteTable& DepthPalette();

}  // namespace qx
