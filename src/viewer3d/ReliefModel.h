// The relief model of the interactive 3D window: a grid of at most about 800 points on the long side
// sampled from the stacked picture and its depth record, with the arrays the window draws from
// (positions, normals, colours, triangle indices). Building it and every slider's update are plain
// computations here; the window only hands the arrays to OpenGL.
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/Picture.h"

namespace qx {

// The slider and field values the model depends on.
struct ReliefSettings {
  int heightPercent = 25;  // depth axis height in percent of the grid height (0..200)
  int shadePercent = 20;   // darkening of deep parts (0..100)
  int reliefPercent = 3;   // normal exaggeration (0..20)
  int smoothRadius = 0;    // depth smoothing radius in grid points, 0 = off (0..20)
  float edgePercent = 3;   // hidden border per side (0..49)
};

// Depths, positions and normals are 32-bit floats, the precision the window draws with: each value
// is computed in double and stored once, so a slider's update gives the same bytes as a rebuild.
struct ReliefModel {
  int gridWidth = 0, gridHeight = 0;
  int step = 1;  // source pixels between grid points
  int foregroundCount = 0;

  // Per grid point, row by row from the top.
  std::vector<std::uint8_t> foreground;        // 1 = foreground, 0 = background
  std::vector<std::uint8_t> depthValue;        // depth value 0..255, 127 for background points
  std::vector<float> rawDepth;                 // (127 - depth value) / 255, before smoothing
  std::vector<float> depth;                    // the depth drawn from (after smoothing)
  std::vector<std::uint8_t> baseColour;        // red, green, blue of the picture
  std::vector<std::uint8_t> colour;            // red, green, blue after depth shading
  std::vector<std::uint8_t> backgroundColour;  // red, green, blue of the stack background
  std::vector<float> positions;                // x, y, z per point
  std::vector<float> normals;                  // x, y, z per point, unit length
  std::vector<std::uint32_t> indices;          // three per triangle

  // Means over the foreground points: x and y of their positions and their depth.
  float centreX = 0, centreY = 0, meanDepth = 0;
  // Lowest and highest `depth` of the foreground points.
  float lowDepth = 0, highDepth = 0;
  float radius = 0;  // max(gridWidth, gridHeight) x 0.5 x 1.4
  bool stackBackgroundUsed = false;  // the background colours came from a stack background picture

  ReliefSettings settings;  // the values the arrays were last computed with

  int pointCount() const { return gridWidth * gridHeight; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

enum class ReliefBuildStatus { Built, NoPicture, TooSmall };

// The message shown when a build did not produce a model ("" for Built).
const char* reliefBuildMessage(ReliefBuildStatus status);

// Grid step for a w x h picture: (max(w, h) + 799) div 800, at least 1.
int reliefGridStep(int width, int height);

// The stack background picture is used only when it has the picture's size.
bool stackBackgroundUsable(const Picture* stackBackground, const Picture& colour);

// Builds the whole model from a 24-bit picture and a depth record of the same size (blue = score,
// red = depth value). A grid point is foreground when the score under it is above `threshold`.
// `stackBackground` may be null or unusable (grey 128 is recorded then). On NoPicture (a picture
// missing or of another size) and TooSmall (grid below 2 x 2) the model is left unchanged.
ReliefBuildStatus buildReliefModel(const Picture& colour, const Picture& depthRecord, const Picture* stackBackground,
                                   int threshold, const ReliefSettings& settings, ReliefModel& model);

// The slider updates; each recomputes only what its value affects.
void applyHeight(ReliefModel& model, int heightPercent);        // positions' z and normals
void applyShade(ReliefModel& model, int shadePercent);          // colours
void applyRelief(ReliefModel& model, int reliefPercent);        // normals
void applySmoothing(ReliefModel& model, int smoothRadius);      // depths, then heights, normals, colours
void applyEdge(ReliefModel& model, float edgePercent);          // triangles

// The pieces, for the updates above and for tests.
void buildTriangles(ReliefModel& model, float edgePercent);
void computeHeights(ReliefModel& model, int heightPercent);
void computeNormals(ReliefModel& model, int reliefPercent);
void computeShading(ReliefModel& model, int shadePercent);
// lowDepth, highDepth and meanDepth over the foreground from `depth`.
void computeDepthRange(ReliefModel& model);

// The border the triangles leave out, in grid points per side: round(size x edge / 100) each, both
// 0 when the border would leave no cell (2 ex >= gridWidth - 2 or 2 ey >= gridHeight - 2).
struct EdgeBorder {
  int x = 0, y = 0;
};
EdgeBorder edgeBorder(int gridWidth, int gridHeight, float edgePercent);

}  // namespace qx
