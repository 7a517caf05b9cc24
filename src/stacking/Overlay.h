// The overlay picture shown in the image window after an expert stack: result + depth map.
#pragma once
#include "imaging/Picture.h"

namespace qx {
class TaskPool;
}

namespace qx {

// overlay is a copy of ResultImage and becomes the overlay in place: for rows 1 .. H-2,
// g = round((11 blue + 59 green + 30 red) / 100) and each channel = (g + depth map channel) shr 1;
// then ToneCurve 20 on the bright half, ToneCurve 30 on the dark half, SharpenBitmap radius 2
// amount 50 in place, setSaturation 120. (The caption text on it is drawn by the window that shows it.)
// depthMapImage must be at least as large. `pool` (nullptr = serial) spreads the grey mix.
void makeOverlay(Picture& overlay, const Picture& depthMapImage, TaskPool* pool = nullptr);

}  // namespace qx
