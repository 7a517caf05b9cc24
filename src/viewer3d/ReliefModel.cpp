/*
 * Builds the relief model in a fixed order and recomputes its derived arrays when a slider moves.
 * A build checks the inputs, picks the grid step, samples the grid, makes the triangles and takes
 * the centre and radius. It ends in applySmoothing, which sets depth and its range, then heights,
 * normals and shading in that order. Each compute step writes its value back into model.settings,
 * so a later update that depends on another slider reads the value last used. Normals read the
 * positions' z and shading reads lowDepth and highDepth, so heights must precede normals and the
 * depth range must precede shading.
 */
#include "viewer3d/ReliefModel.h"

#include <algorithm>
#include <cmath>

#include "imaging/Arith.h"
#include "viewer3d/ReliefGrid.h"
#include "viewer3d/ReliefSmoothing.h"

namespace qx {

const char* reliefBuildMessage(ReliefBuildStatus status) {
  switch (status) {
    case ReliefBuildStatus::NoPicture: return "No stacked image / depth map available yet.";
    case ReliefBuildStatus::TooSmall: return "Image too small for a 3D model.";
    case ReliefBuildStatus::Built: break;
  }
  return "";
}

// Example: 4000 x 3000 gives (4000 + 799) div 800 = 5 and an 800 x 600 grid; a long side of 801
// pixels gives step 2.
int reliefGridStep(int width, int height) { return std::max(1, (std::max(width, height) + 799) / 800); }

bool stackBackgroundUsable(const Picture* stackBackground, const Picture& colour) {
  return stackBackground && !stackBackground->empty() && stackBackground->width() == colour.width() &&
         stackBackground->height() == colour.height();
}

ReliefBuildStatus buildReliefModel(const Picture& colour, const Picture& depthRecord, const Picture* stackBackground,
                                   int threshold, const ReliefSettings& settings, ReliefModel& model) {
  // A record of another size than the picture would be read outside its rows; it is refused like
  // a missing one.
  if (colour.empty() || depthRecord.empty() || colour.width() != depthRecord.width() ||
      colour.height() != depthRecord.height())
    return ReliefBuildStatus::NoPicture;
  const int n = reliefGridStep(colour.width(), colour.height());
  const int gw = colour.width() / n, gh = colour.height() / n;
  // A grid needs two points each way to hold one cell, so a picture of width 1, for example, is
  // refused.
  if (gw < 2 || gh < 2) return ReliefBuildStatus::TooSmall;

  model.gridWidth = gw;
  model.gridHeight = gh;
  model.step = n;
  sampleReliefGrid(colour, depthRecord, stackBackground, threshold, model);
  buildTriangles(model, settings.edgePercent);

  double sx = 0, sy = 0;
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx)
      if (model.foreground[static_cast<std::size_t>(gy) * gw + gx]) {
        // These are the same centred coordinates sampleReliefGrid writes into positions, so the
        // centre lies in the model's own frame.
        sx += gx - gw * 0.5;
        sy += gh * 0.5 - gy;
      }
  // Without foreground points the model is centred on the grid's middle.
  const int fgCount = std::max(1, model.foregroundCount);
  model.centreX = static_cast<float>(sx / fgCount);
  model.centreY = static_cast<float>(sy / fgCount);
  // Half the longer side widened by 1.4: an 800 x 600 grid gives 560.
  model.radius = static_cast<float>(std::max(gw, gh) * 0.5 * 1.4);

  // Set before applySmoothing, which reads heightPercent, reliefPercent and shadePercent from
  // here.
  model.settings = settings;
  applySmoothing(model, settings.smoothRadius);  // also heights, normals and shading
  return ReliefBuildStatus::Built;
}

EdgeBorder edgeBorder(int gridWidth, int gridHeight, float edgePercent) {
  // Example: width 800 at 3% gives 24 per side; width 10 at 49% gives 5, and 2 x 5 >= 8 clears the
  // border.
  EdgeBorder e{roundHalfEven(gridWidth * static_cast<double>(edgePercent) / 100),
               roundHalfEven(gridHeight * static_cast<double>(edgePercent) / 100)};
  // Both sides are cleared together when either one would leave no cell.
  if (2 * e.x >= gridWidth - 2 || 2 * e.y >= gridHeight - 2) e = {};
  return e;
}

void buildTriangles(ReliefModel& model, float edgePercent) {
  const int gw = model.gridWidth, gh = model.gridHeight;
  const EdgeBorder e = edgeBorder(gw, gh, edgePercent);
  model.indices.clear();
  const std::uint8_t* fg = model.foreground.data();
  // i and j run over the cells' top-left corners, up to the last cell whose right and lower
  // neighbours stay inside the border.
  for (int i = e.y; i <= gh - e.y - 2; ++i) {
    for (int j = e.x; j <= gw - e.x - 2; ++j) {
      const std::uint32_t p = static_cast<std::uint32_t>(i) * gw + j;
      const std::uint32_t right = p + 1, below = p + gw, diagonal = p + gw + 1;
      // Each cell is split along its diagonal from p; both triangles share that edge, so neither
      // can be drawn unless p and diagonal are foreground.
      if (!fg[p] || !fg[diagonal]) continue;
      // A triangle is emitted only when all three of its corners are foreground, so no triangle
      // spans a background point.
      if (fg[right]) model.indices.insert(model.indices.end(), {p, right, diagonal});
      if (fg[below]) model.indices.insert(model.indices.end(), {p, diagonal, below});
    }
  }
  model.settings.edgePercent = edgePercent;
}

void computeHeights(ReliefModel& model, int heightPercent) {
  // Example: grid height 600 at 25% gives 150, so depth 0.2 becomes z 30.
  const double h = model.gridHeight * static_cast<double>(heightPercent) / 100;
  const std::size_t points = model.depth.size();
  float* pos = model.positions.data();
  const float* z = model.depth.data();
  for (std::size_t i = 0; i < points; ++i) pos[3 * i + 2] = static_cast<float>(z[i] * h);
  model.settings.heightPercent = heightPercent;
}

void computeNormals(ReliefModel& model, int reliefPercent) {
  const int gw = model.gridWidth, gh = model.gridHeight;
  // Relief 3 gives r 0.09; the integer product is formed before dividing by 100.0.
  const double r = reliefPercent * 3 / 100.0;
  model.normals.resize(model.positions.size());
  const float* pos = model.positions.data();
  for (int y = 0; y < gh; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * gw;
    // Vertex z of this row and of the rows above and below (the row itself at the top and bottom).
    const float* here = pos + 3 * first + 2;
    const float* above = y > 0 ? here - 3 * gw : here;
    const float* below = y < gh - 1 ? here + 3 * gw : here;
    float* nrm = model.normals.data() + 3 * first;
    for (int x = 0; x < gw; ++x) {
      // Central differences inside the grid; at a border the point itself stands in for the
      // missing neighbour, giving a one-sided difference.
      const double left = here[3 * (x > 0 ? x - 1 : x)], right = here[3 * (x < gw - 1 ? x + 1 : x)];
      const double a = (right - left) * r;
      const double b = (static_cast<double>(below[3 * x]) - above[3 * x]) * r;
      // Dividing (-a, -b, 2) by its length gives a unit normal; a flat area gives (0, 0, 1).
      double e = std::sqrt(a * a + b * b + 4);
      if (e < 0.0001) e = 1;
      nrm[3 * x] = static_cast<float>(-a / e);
      nrm[3 * x + 1] = static_cast<float>(-b / e);
      nrm[3 * x + 2] = static_cast<float>(2 / e);
    }
  }
  model.settings.reliefPercent = reliefPercent;
}

void computeShading(ReliefModel& model, int shadePercent) {
  const double s = shadePercent / 100.0;
  const double range = static_cast<double>(model.highDepth) - model.lowDepth;
  const std::size_t points = model.depth.size();
  model.colour.resize(3 * points);
  for (std::size_t i = 0; i < points; ++i) {
    double factor = 1;
    if (model.foreground[i]) {
      // c is the point's place between the lowest foreground depth (0) and the highest (1); with a
      // near-zero range every point gets 1, so no darkening.
      const double c = range > 0.0001 ? (model.depth[i] - static_cast<double>(model.lowDepth)) / range : 1;
      // Example: shade 20 darkens the lowest foreground point by 0.2 x 0.85 = 17%, so 200 becomes
      // 166, while the highest keeps factor 1.
      factor = 1 - s * 0.85 * (1 - c);
    }
    for (int k = 0; k < 3; ++k)
      model.colour[3 * i + k] = clampByte(roundHalfEven64(model.baseColour[3 * i + k] * factor));
  }
  model.settings.shadePercent = shadePercent;
}

void computeDepthRange(ReliefModel& model) {
  // With no foreground point lo and hi stay 0 and the mean is 0, since the divisor is at least 1.
  float lo = 0, hi = 0;
  double sum = 0;
  bool any = false;
  for (std::size_t i = 0; i < model.depth.size(); ++i) {
    if (!model.foreground[i]) continue;
    const float z = model.depth[i];
    // The first foreground point seeds both bounds.
    lo = any ? std::min(lo, z) : z;
    hi = any ? std::max(hi, z) : z;
    any = true;
    sum += z;
  }
  model.lowDepth = lo;
  model.highDepth = hi;
  model.meanDepth = static_cast<float>(sum / std::max(1, model.foregroundCount));
}

void applyHeight(ReliefModel& model, int heightPercent) {
  computeHeights(model, heightPercent);
  // Normals are taken from the new z values, so they follow every height change.
  computeNormals(model, model.settings.reliefPercent);
}

void applyShade(ReliefModel& model, int shadePercent) { computeShading(model, shadePercent); }

void applyRelief(ReliefModel& model, int reliefPercent) { computeNormals(model, reliefPercent); }

void applySmoothing(ReliefModel& model, int smoothRadius) {
  model.depth = smoothedDepths(model.gridWidth, model.gridHeight, model.foreground, model.depthValue,
                               model.rawDepth, smoothRadius);
  // The range is taken again also when smoothing is turned off: the shading of the raw depths
  // must not use the narrower range of the smoothed ones.
  computeDepthRange(model);
  model.settings.smoothRadius = smoothRadius;
  // Heights, normals and shading are rerun with the stored settings because each of them reads the
  // new depth.
  computeHeights(model, model.settings.heightPercent);
  computeNormals(model, model.settings.reliefPercent);
  computeShading(model, model.settings.shadePercent);
}

void applyEdge(ReliefModel& model, float edgePercent) { buildTriangles(model, edgePercent); }

}  // namespace qx
