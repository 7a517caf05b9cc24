// Draws the visible part of a zoomed picture into a 32-bit screen buffer, so that a window never
// needs a scaled copy of the whole picture (24-megapixel results pan and zoom at screen speed).
#pragma once
#include <cstddef>
#include <cstdint>

#include "imaging/Picture.h"

namespace qx {

// The picture is shown stretched to displayW × displayH (its size at the current zoom). This fills
// the part [viewX, viewX + w) × [viewY, viewY + h) of that display into `dst` (w × h pixels,
// `dstStride` bytes per row) as 0xFFRRGGBB words (byte order blue, green, red, 255), the layout of
// QImage::Format_RGB32. Display pixels beyond the picture are filled with `background`
// (0xFFRRGGBB).
//
// Enlarged and 1:1 views sample the nearest pixel (pixels stay crisp for inspection); reduced
// views average up to 3 × 3 samples spread over the source area of each screen pixel.
void renderViewport(const Picture& picture, int displayW, int displayH, int viewX, int viewY, int w, int h,
                    std::uint8_t* dst, std::size_t dstStride, std::uint32_t background = 0xFF000000u);

}  // namespace qx
