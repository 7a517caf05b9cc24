/*
 * Samples one grid point every `step` source pixels in both directions, reading the colour picture
 * (stored blue, green, red) and a depth record whose first byte per pixel is the score and whose
 * third is the depth value. Grid rows are split over a task pool, and each task keeps its own
 * scratch buffer for windowMedianDepth. With a step of 2 or more, that function gives foreground
 * points the median depth of their neighbourhood. Points at or below the threshold keep depth
 * value 127 and take the stack background's colour when one is usable. The foreground count and
 * the unsmoothed `depth` are set last, after all rows are done.
 */
#include "viewer3d/ReliefGrid.h"

#include <algorithm>
#include <vector>

#include "imaging/TaskPool.h"
#include "viewer3d/ReliefModel.h"

namespace qx {

std::uint8_t windowMedianDepth(const Picture& depthRecord, int x, int y, int step, int threshold,
                               std::uint8_t* scratch) {
  // Example: step 4 gives half 2 and a 5 x 5 window; near an edge the window shrinks to the pixels
  // inside the picture.
  const int half = step / 2;
  const int x0 = std::max(0, x - half), x1 = std::min(depthRecord.width() - 1, x + half);
  const int y0 = std::max(0, y - half), y1 = std::min(depthRecord.height() - 1, y + half);
  int count = 0;
  for (int yy = y0; yy <= y1; ++yy) {
    const std::uint8_t* p = depthRecord.row(yy) + 3 * static_cast<std::size_t>(x0);
    for (int xx = x0; xx <= x1; ++xx, p += 3) {
      // The depth byte is stored whatever the score, so the test is the only branch.
      scratch[count] = p[2];
      // A byte from a pixel that fails the test is overwritten by the next one, since count did
      // not advance, so only the first count entries are kept.
      count += p[0] > threshold;
    }
  }
  if (count == 0) return 0;  // the first bin already reaches (0 + 1) div 2 = 0
  // The histogram's first bin reaching (count + 1) div 2 is that order statistic; selecting it
  // directly avoids clearing and scanning 256 bins for a window of a few dozen pixels.
  const int k = (count + 1) / 2 - 1;
  std::nth_element(scratch, scratch + k, scratch + count);
  return scratch[k];
}

void sampleReliefGrid(const Picture& colour, const Picture& depthRecord, const Picture* stackBackground,
                      int threshold, ReliefModel& model) {
  const int gw = model.gridWidth, gh = model.gridHeight, n = model.step;
  const std::size_t points = static_cast<std::size_t>(gw) * gh;
  // Every array is reset to its background default first, so points the loop does not mark keep
  // depth value 127 (raw depth 0) and a grey 128 background colour.
  model.foreground.assign(points, 0);
  model.depthValue.assign(points, 127);
  model.rawDepth.assign(points, 0.0f);
  model.baseColour.assign(3 * points, 0);
  model.backgroundColour.assign(3 * points, 128);
  model.positions.assign(3 * points, 0.0f);
  const bool withBackground = stackBackgroundUsable(stackBackground, colour);
  model.stackBackgroundUsed = withBackground;
  const float halfW = gw * 0.5f, halfH = gh * 0.5f;
  // Matches the window windowMedianDepth fills: step 4 or 5 both give 5, so scratch holds 25
  // bytes.
  const int windowSide = 2 * (n / 2) + 1;

  auto sampleRows = [&](int lo, int hi) {
    // Allocated per call of sampleRows, so concurrent tasks never share a scratch buffer.
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(windowSide) * windowSide);
    for (int gy = lo; gy < hi; ++gy) {
      // Since gridHeight is height div step, gy * step stays below the picture height; sx likewise
      // stays below the width.
      const int sy = gy * n;
      const std::uint8_t* rec = depthRecord.row(sy);
      const std::uint8_t* pic = colour.row(sy);
      const std::uint8_t* bg = withBackground ? stackBackground->row(sy) : nullptr;
      const std::size_t first = static_cast<std::size_t>(gy) * gw;
      std::uint8_t* fg = model.foreground.data() + first;
      std::uint8_t* dv = model.depthValue.data() + first;
      float* raw = model.rawDepth.data() + first;
      std::uint8_t* base = model.baseColour.data() + 3 * first;
      std::uint8_t* bgc = model.backgroundColour.data() + 3 * first;
      float* pos = model.positions.data() + 3 * first;
      // Positions are centred on the grid with y pointing up: for a 4-wide grid x runs -2..1, and
      // row 0 has y = gridHeight / 2.
      const float y = halfH - static_cast<float>(gy);
      for (int gx = 0; gx < gw; ++gx) {
        const std::size_t sx = static_cast<std::size_t>(gx) * n;
        pos[3 * gx] = static_cast<float>(gx) - halfW;
        pos[3 * gx + 1] = y;
        // The source stores blue, green, red and the model stores red, green, blue, hence the
        // reversed byte order.
        base[3 * gx] = pic[3 * sx + 2];
        base[3 * gx + 1] = pic[3 * sx + 1];
        base[3 * gx + 2] = pic[3 * sx];
        if (rec[3 * sx] > threshold) {
          // With step 1 the point's own depth byte is used directly, since the window would cover
          // only that pixel.
          const std::uint8_t d = n >= 2 ? windowMedianDepth(depthRecord, static_cast<int>(sx), sy, n, threshold,
                                                            scratch.data())
                                        : rec[3 * sx + 2];
          fg[gx] = 1;
          dv[gx] = d;
          // Example: depth value 127 gives 0, 0 gives about 0.498 and 255 about -0.502.
          raw[gx] = static_cast<float>((127 - d) / 255.0);
        } else if (bg) {
          bgc[3 * gx] = bg[3 * sx + 2];
          bgc[3 * gx + 1] = bg[3 * sx + 1];
          bgc[3 * gx + 2] = bg[3 * sx];
        }
      }
    }
  };
  // Grid rows read disjoint source rows and write disjoint grid rows.
  TaskPool pool(std::max(1, TaskPool::hardwareThreads() - 1), true);
  // The grain size aims at about eight chunks per worker, never below one row.
  pool.parallelFor(0, gh, sampleRows, std::max(1, gh / (8 * pool.workerCount())));

  int count = 0;
  for (std::uint8_t f : model.foreground) count += f;
  model.foregroundCount = count;
  // depth starts as the unsmoothed copy; smoothing replaces it later.
  model.depth = model.rawDepth;
}

}  // namespace qx
