// The point cloud of an interactive hologram run: every kept pixel (on the sampling grid) with its
// position, its depth in sixteenths of a layer and its colour. The interactive 3D window draws it
// and it can be saved as a point-cloud file.
#pragma once
#include <cstdint>
#include <vector>

namespace qx {

class HoloCloud {
 public:
  // More points than this would make the cloud too heavy to draw; later points are dropped and
  // `truncated` tells the window to say so.
  static constexpr int kMaxPoints = 12'000'000;
  // The first growth of the arrays, in points.
  static constexpr std::size_t kMinCapacity = 65'536;
  // Above this many pixels a layer is sampled on a coarser grid.
  static constexpr std::int64_t kMaxGridPositions = 2'000'000;

  int width = 0, height = 0;  // picture size in pixels
  int layers = 0;             // marked images of the run (or the value a loaded file gives)
  int count = 0;              // points stored
  int stride = 1;             // sampling step in x and y (1 = every pixel)
  bool truncated = false;     // a point was refused because the cloud was full

  // Only the first `count` entries are points; the capacity may be larger.
  std::vector<std::uint16_t> x, y;  // column and row (row 0 = top)
  std::vector<std::uint16_t> depth; // layer index x 16, 0 = first image
  std::vector<std::uint8_t> colour; // red, green, blue per point

  // Empties the cloud (releasing its arrays) for a picture of w x h in `layerCount` layers.
  void reset(int w, int h, int layerCount, int samplingStride);
  // Appends a point; refused (truncated set) when the cloud is full. A depth above 65535 is
  // stored as 65535, below 0 as 0.
  void add(int px, int py, int depthSixteenths, std::uint8_t r, std::uint8_t g, std::uint8_t b);

  std::size_t capacity() const { return x.size(); }

  // The sampling step that keeps a w x h layer to about two million grid positions: 1 up to that
  // many pixels, else the smallest integer s with s x s >= w x h / 2,000,000.
  static int strideFor(int w, int h);
};

}  // namespace qx
