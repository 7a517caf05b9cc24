/*
 * Paints hologram pixels into the views: place turns a depth value into a z on the run's Z axis
 * and projects the source position with ProjectPoint. It copies the colour bytes into each view
 * whose margins hold the target, and the depth bytes into that view's depth map when one is set.
 * placeKept repeats place at ten depths around a layer. The placer copies the run and the canvas
 * pointers, so the pictures must outlive it.
 */
#include "views3d/HologramPlacement.h"

#include <algorithm>
#include <cstring>

#include "imaging/Arith.h"

namespace qx {

HologramPlacer::HologramPlacer(const ProjectionRun& run, int depthScale, const HologramCanvas& canvas)
    : run_(run), depthScale_(depthScale), canvas_(canvas) {}

void HologramPlacer::place(int x, int y, double q, const std::uint8_t* bgr, const std::uint8_t* depthBgr) const {
  const int w = run_.width;
  const int h = run_.height;
  // Example: q = 5, depthScale 10, zAxis 100 gives 50 - 50 = 0, the middle of the axis.
  const int z = roundHalfEven(q / depthScale_ * run_.zAxis - run_.zAxis / 2.0);
  const ProjectedPoint p = ProjectPoint(run_, x, y, z);
  // Targets within 10 rows of the top or bottom are dropped for every view.
  if (p.t < 10 || p.t > h - 10) return;
  const int row = h - p.t;
  if (4 <= p.c1 && p.c1 <= w - 10) {
    std::memcpy(canvas_.right->pixel(p.c1, row), bgr, 3);
    if (canvas_.depthRight) std::memcpy(canvas_.depthRight->pixel(p.c1, row), depthBgr, 3);
  }
  // The left view does not depend on the right one being drawn: its margins differ.
  if (canvas_.left && 3 <= p.c2 && p.c2 <= w - 7) {
    std::memcpy(canvas_.left->pixel(p.c2, row), bgr, 3);
    if (canvas_.depthLeft) std::memcpy(canvas_.depthLeft->pixel(p.c2, row), depthBgr, 3);
  }
}

void HologramPlacer::placeKept(int x, int y, int k, const std::uint8_t* bgr, const std::uint8_t* depthBgr) const {
  // Literal tenths, not k + i x 0.1: 0.1 x 3 is not the double nearest 0.3.
  static constexpr double kOffsets[10] = {0.5, 0.4, 0.3, 0.2, 0.1, 0.0, -0.1, -0.2, -0.3, -0.4};
  for (const double offset : kOffsets) place(x, y, k + offset, bgr, depthBgr);
}

int hologramDepthIndex(int n, int markedCount) {
  return std::clamp(roundHalfEven(static_cast<double>(n) * 255 / markedCount), 0, 256);
}

}  // namespace qx
