// Turning an ordinary picture into the depth map the 3D functions use: by its colour detail
// ("Use as depth map (grey -> no detail)") or by its darkness ("Transform darkness -> depth map").
#pragma once
#include "app/Session.h"
#include "imaging/Picture.h"

namespace qx {

// CurrentImage becomes `displayed`; DepthMapImage (colour-coded) and DepthRecord take its size.
// Pixels with a channel at or below 63 carry depth: with m the smallest channel,
// K = round((G - m) 127 / (127 - m)) clamped to 0..255, DepthRecord (127, 127, 255 - K) and the
// depth map DepthPalette entry 255 - K. Other pixels, and the last row, keep "no detail": record
// (0, 127, 127), depth map grey 127. DepthMapExists is set. Returns the depth map for the result
// window.
Picture useAsDepthMap(Session& session, const Picture& displayed);

// Dark pixels become deep: t = round((B + G + R) / 3), DepthRecord (127, 127, 255 - t) and
// DepthPalette entry 255 - t in the depth map at the pixel and the one to its right, for the
// columns 0 .. width - 3 of every row; the rest stays grey 127 (record 127, 127, 127).
// DepthMapExists is set. Returns the depth map for the result window.
Picture darknessToDepthMap(Session& session, const Picture& displayed);

}  // namespace qx
