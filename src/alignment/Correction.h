// In-place corrections of a 24-bit picture: resize about the centre, rotate, shift. Each keeps
// the canvas size, reads the uncorrected pixels, and leaves pixels without a source unchanged
// (uncovered borders show the uncorrected image; nothing is filled with a colour).
#pragma once
#include "imaging/Picture.h"

namespace qx {

// Enlarges by fx, fy about (width / 2.0, height / 2.0) with bilinear interpolation, per channel
// rounded. Does nothing when both factors lie within [0.9995, 1.0005].
void ResizeAboutCentre(Picture& bitmap, double fx, double fy);

// Rotates by `degrees` about (cx, cy): pixel (X, Y) takes the bilinear interpolation of the
// source at (cx + (X - cx) cos a - (Y - cy) sin a, cy + (X - cx) sin a + (Y - cy) cos a).
void RotateBitmap(Picture& bitmap, double cx, double cy, double degrees);

// new(X, Y) = old(X + sx, Y + sy) where that source exists.
void ShiftBitmap(Picture& bitmap, int sx, int sy);

}  // namespace qx
