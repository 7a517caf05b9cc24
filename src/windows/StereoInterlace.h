// The result window's line-interlaced stereo display: zoom limit, scaling of both eyes and row
// interleaving for row-interleaved 3D monitors.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// The interlaced picture is never larger than this many pixels.
constexpr long long kMaxStereoPixels = 30000000;

// While zoom > 5 and the scaled first eye would exceed kMaxStereoPixels, lower the zoom by 5.
double stereoZoomLimit(int eyeW, int eyeH, double zoom);

struct StereoSize {
  int w = 0;
  int h = 0;
};
// The display size of the pair: (max(2, round(w × z / 100)), max(2, round(h × z / 100))).
StereoSize stereoDisplaySize(int eyeW, int eyeH, double zoom);

// Scales a picture to w × h by averaging the source area each target pixel covers (a half-tone
// stretch: smooth when shrinking, blocky when enlarging).
Picture scaleAreaAverage(const Picture& src, int w, int h);

// Interleaves two pictures of equal size row by row: row i comes from `a` when ((parity + i) is even)
// differs from `swapLR`, otherwise from `b`. `parity` is the screen row parity (0 or 1) of the
// picture's first row. Writes into `out` (resized when needed).
void interleaveRows(const Picture& a, const Picture& b, int parity, bool swapLR, Picture& out);

// Whether row i of the interleaved picture is taken from the first eye.
inline bool interlacedRowFromFirst(int parity, int row, bool swapLR) {
  return (((parity + row) % 2) == 0) != swapLR;
}

}  // namespace qx
