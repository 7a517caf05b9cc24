// The resampling corrections written into a separate destination (internal to src/alignment):
// every destination pixel is written, either resampled or copied from the same place of the
// source, so AlignToReference can run resize and rotation through one spare buffer.
#pragma once
#include "imaging/Picture.h"

namespace qx::detail {

// Returns false (and leaves dst untouched) when the picture would not change at all.
bool ResizeAboutCentreInto(const Picture& src, Picture& dst, double fx, double fy);
bool RotateBitmapInto(const Picture& src, Picture& dst, double cx, double cy, double degrees);

// dst gets src's size without clearing kept pixels when the size already matches.
void MatchSize(const Picture& src, Picture& dst);

}  // namespace qx::detail
