// Measuring shift, size and rotation of one image against a reference and correcting it in place.
#pragma once
#include "alignment/AlignState.h"
#include "imaging/Picture.h"

namespace qx {

// What one alignment measured, in the units of the search.
struct AlignResult {
  int level = 1;       // 1 = full size, 2 = measured on half-size grey buffers
  double dx = 0.0;     // shift in level pixels
  double dy = 0.0;
  double scale = 0.0;  // relative size change
  double rot = 0.0;    // degrees
};

// Scratch memory a caller may keep across the alignments of a series: a picture of the image size
// that the corrections write into, so a long series does not allocate (and fault in) a new one for
// every image.
struct AlignWorkspace {
  Picture spare;
};

// The working level: 2 when forced or when the reference has at least 3840 x 2160 pixels.
int AlignLevel(int width, int height, bool forceHalf);

// Measures `image` against `reference` (two passes of AlignSearch on grey buffers, starting from
// the state's guesses), corrects `image` in place (resize when size correction is on and
// |scale| > 0.0001, rotate when rotation correction is on, then always shift by the rounded
// shift in full-size pixels), updates `state` for the next image and returns `image`.
// `reference` is not changed. Safe to run in several threads at once on distinct pictures.
Picture& AlignToReference(const Picture& reference, Picture& image, bool forceHalf, AlignState& state,
                          AlignResult* measured = nullptr, AlignWorkspace* workspace = nullptr);

// The extrapolating update after a measurement: shift = round(d + (d - d0) * 0.5), scale = s * 0.5,
// rot = r + (r - r0) * 0.3, with d0, r0 the values the state held on entry.
void UpdateAlignState(AlignState& state, const AlignResult& measured);

}  // namespace qx
