// Placing kept hologram pixels into the views: each pixel is projected at ten depths spread over
// its layer's slice, so that a layer forms a solid slab instead of a sheet with gaps when turned.
#pragma once
#include <cstdint>

#include "imaging/Picture.h"
#include "views3d/Projection.h"

namespace qx {

// The views a hologram run paints into; the depth maps and the left view may be empty (not wanted).
struct HologramCanvas {
  Picture* right = nullptr;
  Picture* left = nullptr;         // with stereo
  Picture* depthRight = nullptr;   // with "Save depth map"
  Picture* depthLeft = nullptr;    // with "Save depth map" and stereo
};

class HologramPlacer {
 public:
  // depthScale: the number of images the depth values are counted in (z = round(q / depthScale x
  // zAxis - zAxis / 2)).
  HologramPlacer(const ProjectionRun& run, int depthScale, const HologramCanvas& canvas);

  // Places one pixel of source position (x, y) at depth value q: colour `bgr` into the views,
  // `depthBgr` into the depth maps. Targets outside the views' inner margins are not drawn.
  void place(int x, int y, double q, const std::uint8_t* bgr, const std::uint8_t* depthBgr) const;
  // A kept pixel of layer k: placed at k + 0.5, k + 0.4, ..., k, ..., k - 0.4, in that order.
  void placeKept(int x, int y, int k, const std::uint8_t* bgr, const std::uint8_t* depthBgr) const;

 private:
  ProjectionRun run_;
  int depthScale_;
  HologramCanvas canvas_;
};

// The depth palette index of the layers handled when n layers' worth of depth is left:
// round(n x 255 / markedCount), limited to 0..256.
int hologramDepthIndex(int n, int markedCount);

}  // namespace qx
