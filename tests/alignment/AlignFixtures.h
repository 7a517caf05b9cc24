// Test pictures for the alignment tests: a real photo, crops of it, and warped copies with a
// known shift, size change and rotation.
#pragma once
#include <string>

#include "imaging/Picture.h"

namespace qxtest {

// The middle picture of the demo series (2048 x 1536), decoded once.
const qx::Picture& samplePhoto();

qx::Picture crop(const qx::Picture& src, int x0, int y0, int w, int h);

// A picture B of size w x h whose content is the crop A at (x0, y0) moved by the transform
// T(p) = c + (1 + sigma) R(theta) (p - c) + (tx, ty), c = (w / 2, h / 2): B(T(p)) = A(p).
// Sampled bilinearly from the whole source, so it has no empty borders.
qx::Picture warpedCrop(const qx::Picture& src, int x0, int y0, int w, int h, double tx, double ty, double sigma,
                       double thetaDegrees);

// Mean absolute byte difference over the central part of two pictures (margin on each side).
double meanAbsDiff(const qx::Picture& a, const qx::Picture& b, int margin);

// Peak signal-to-noise ratio in dB over the central part (margin on each side).
double psnr(const qx::Picture& a, const qx::Picture& b, int margin);

}  // namespace qxtest
