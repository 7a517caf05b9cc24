// The relief model's surface: triangles with holes and the hidden border, heights, normals, depth
// shading and the background colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/RandomPictures.h"
#include "viewer3d/ReliefBackground.h"
#include "viewer3d/ReliefModel.h"

namespace qx {
namespace {

// The model is w by h with every point foreground, depth 0, and three position floats and three
// colour bytes per point. Tests switch points off or set depths afterwards.
ReliefModel gridOf(int w, int h) {
  ReliefModel m;
  m.gridWidth = w;
  m.gridHeight = h;
  const std::size_t n = static_cast<std::size_t>(w) * h;
  m.foreground.assign(n, 1);
  m.foregroundCount = static_cast<int>(n);
  m.depth.assign(n, 0.0f);
  m.positions.assign(3 * n, 0.0f);
  m.baseColour.assign(3 * n, 200);
  m.backgroundColour.assign(3 * n, 128);
  return m;
}

TEST(ReliefSurface, TrianglesLeaveHolesAtBackgroundPoints) {
  ReliefModel m = gridOf(4, 3);
  // Point 5 is (1, 1) on the 4 by 3 grid.
  m.foreground[5] = 0;
  buildTriangles(m, 0);
  // Each cell splits into (top-left, top-right, bottom-right) and (top-left, bottom-right,
  // bottom-left). A triangle with any background corner is dropped, so cell (1, 0) keeps 1, 2, 6
  // but loses 1, 6, 5, leaving 6 of 12 triangles.
  EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{1, 2, 6, 2, 3, 7, 2, 7, 6, 4, 9, 8, 6, 7, 11, 6, 11, 10}));
  m.foreground[5] = 1;
  buildTriangles(m, 0);
  // The full grid has 3 by 2 cells with two triangles each.
  ASSERT_EQ(m.triangleCount(), 12);
  EXPECT_EQ(std::vector<std::uint32_t>(m.indices.begin(), m.indices.begin() + 6),
            (std::vector<std::uint32_t>{0, 1, 5, 0, 5, 4}));
}

TEST(ReliefSurface, EdgeHidesABorderUnlessNothingWouldBeLeft) {
  struct Case {
    int w, h;
    float edge;
    int ex, ey;
  } cases[] = {
      {100, 100, 3, 3, 3},   {100, 100, 49, 0, 0},  // 2 x 49 >= 98: no border
      {100, 100, 48, 48, 48}, {10, 10, 25, 2, 2},    // 2.5 rounds to 2
      {30, 10, 15, 4, 2},    {10, 10, 35, 0, 0},     // 1.5 -> 2; 3.5 -> 4 and 8 >= 8
      {200, 10, 40, 0, 0},   {100, 100, 0, 0, 0},    // the short side collapses both
  };
  // The border on each side is the edge percent of that side, rounded half to even. When twice
  // either border reaches the side minus 2, both borders become 0. At 200 by 10 with 40 %, the y
  // border of 4 gives 8 >= 8.
  for (const Case& c : cases) {
    const EdgeBorder e = edgeBorder(c.w, c.h, c.edge);
    EXPECT_EQ(e.x, c.ex) << c.w << "x" << c.h << " " << c.edge;
    EXPECT_EQ(e.y, c.ey) << c.w << "x" << c.h << " " << c.edge;
  }
  ReliefModel m = gridOf(100, 100);
  buildTriangles(m, 49);
  // Edge 49 hides nothing, so all 99 by 99 cells keep both triangles.
  EXPECT_EQ(m.triangleCount(), 2 * 99 * 99);
  applyEdge(m, 3);
  // Edge 3 trims 3 points from every side, leaving 94 points and 93 cells each way. The first
  // triangle then starts at point (3, 3).
  EXPECT_EQ(m.triangleCount(), 2 * 93 * 93);
  EXPECT_EQ(m.indices[0], 3u * 100 + 3);
  EXPECT_EQ(m.settings.edgePercent, 3.0f);
}

TEST(ReliefSurface, HeightsScaleDepthByTheGridHeight) {
  ReliefModel m = gridOf(2, 4);
  m.depth = {0.5f, -0.25f, 0, 0, 0, 0, 0, 1};
  computeHeights(m, 50);  // h = 4 x 50 / 100 = 2
  // z is every third float: point 0 gives 0.5 × 2 and point 1 gives -0.25 × 2.
  EXPECT_FLOAT_EQ(m.positions[2], 1.0f);
  EXPECT_FLOAT_EQ(m.positions[5], -0.5f);
  EXPECT_FLOAT_EQ(m.positions[3 * 7 + 2], 2.0f);
}

TEST(ReliefSurface, NormalsFromNeighbourHeights) {
  ReliefModel m = gridOf(3, 3);
  const float z[9] = {0, 1, 2, 0, 2, 4, 0, 3, 6};
  for (int i = 0; i < 9; ++i) m.positions[3 * i + 2] = z[i];
  computeNormals(m, 100);  // r = 3
  // The expected normal is (-a, -b, 2) normalised. Here a is right minus left and b is below minus
  // above, each times r. A point on the grid edge stands in for its missing neighbour.
  auto expectNormal = [&](int i, double a, double b) {
    const double e = std::sqrt(a * a + b * b + 4);
    EXPECT_FLOAT_EQ(m.normals[3 * i], static_cast<float>(-a / e)) << i;
    EXPECT_FLOAT_EQ(m.normals[3 * i + 1], static_cast<float>(-b / e)) << i;
    EXPECT_FLOAT_EQ(m.normals[3 * i + 2], static_cast<float>(2 / e)) << i;
  };
  expectNormal(4, (4 - 0) * 3, (3 - 1) * 3);  // centre: right - left, below - above
  expectNormal(0, (1 - 0) * 3, (0 - 0) * 3);  // corner: itself for the left and upper neighbour
  expectNormal(8, (6 - 3) * 3, (6 - 4) * 3);  // corner: itself for the right and lower one
  expectNormal(1, (2 - 0) * 3, (2 - 1) * 3);
  // Percent 0 removes the slopes, so every normal points straight up.
  computeNormals(m, 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m.normals[3 * i + 2], 1.0f);
}

TEST(ReliefSurface, DepthShadingDarkensDeepParts) {
  ReliefModel m = gridOf(5, 1);
  m.baseColour = {200, 80, 40, 200, 80, 40, 200, 80, 40, 200, 80, 40, 200, 80, 40};
  m.depth = {0.0f, 1.0f, 0.5f, 0.0f, 0.2f};
  m.foreground[3] = 0;
  m.lowDepth = 0;
  m.highDepth = 1;
  computeShading(m, 100);
  // factor = 1 - 0.85 (1 - c): 0.15 at the lowest, 1 at the highest, 0.575 half-way, 0.32 at a
  // fifth; 1 for background.
  const std::vector<std::uint8_t> expected = {30, 12, 6, 200, 80, 40, 115, 46, 23, 200, 80, 40, 64, 26, 13};
  EXPECT_EQ(m.colour, expected);
  computeShading(m, 0);
  // Shade 0 leaves the base colours.
  EXPECT_EQ(m.colour, m.baseColour);
  // A flat model (range up to 0.0001) is not shaded.
  m.highDepth = 0.00005f;
  computeShading(m, 100);
  EXPECT_EQ(m.colour, m.baseColour);
}

TEST(ReliefSurface, BackgroundColourChoices) {
  ReliefModel m = gridOf(2, 2);
  m.foreground = {1, 0, 0, 1};
  // StackBackground averages only background points 1 and 2: red (10 + 30) / 2 = 20, green 30 and
  // blue 40.5, each over 255. The zeros at foreground points 0 and 3 do not count.
  m.backgroundColour = {0, 0, 0, 10, 20, 30, 30, 40, 51, 0, 0, 0};
  const Rgb dialog{255, 0, 64};
  struct Case {
    ViewBackground choice;
    float r, g, b;
  } cases[] = {
      {ViewBackground::StackBackground, 20 / 255.f, 30 / 255.f, 40.5f / 255.f},
      {ViewBackground::Grey, 128 / 255.f, 128 / 255.f, 128 / 255.f},
      {ViewBackground::White, 1, 1, 1},
      {ViewBackground::Black, 0, 0, 0},
      {ViewBackground::DialogColour, 1, 0, 64 / 255.f},
  };
  for (const Case& c : cases) {
    const ClearColour clear = modelClearColour(c.choice, m, dialog);
    EXPECT_FLOAT_EQ(clear.r, c.r);
    EXPECT_FLOAT_EQ(clear.g, c.g);
    EXPECT_FLOAT_EQ(clear.b, c.b);
  }
  m.foreground = {1, 1, 1, 1};  // no background point: grey
  EXPECT_FLOAT_EQ(modelClearColour(ViewBackground::StackBackground, m, dialog).r, 128 / 255.f);
  // The cloud version uses the colour it is given: 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(cloudClearColour(ViewBackground::StackBackground, Rgb{51, 0, 255}, dialog).r, 0.2f);
  EXPECT_FLOAT_EQ(cloudClearColour(ViewBackground::Black, Rgb{51, 0, 255}, dialog).b, 0.0f);

  using VB = ViewBackground;
  // With the first flag set, the given choice stands, except that StackBackground falls back to
  // Grey when the third flag is clear. With it clear, the flags pick DialogColour, StackBackground
  // or Grey.
  EXPECT_EQ(modelBackgroundChoice(true, VB::StackBackground, false, true), VB::Grey);
  EXPECT_EQ(modelBackgroundChoice(true, VB::StackBackground, true, true), VB::StackBackground);
  EXPECT_EQ(modelBackgroundChoice(true, VB::White, false, false), VB::White);
  EXPECT_EQ(modelBackgroundChoice(false, VB::White, true, true), VB::DialogColour);
  EXPECT_EQ(modelBackgroundChoice(false, VB::White, true, false), VB::StackBackground);
  EXPECT_EQ(modelBackgroundChoice(false, VB::White, false, false), VB::Grey);
  // The cloud keeps its choice when the first flag is set; otherwise the third flag picks
  // DialogColour or StackBackground.
  EXPECT_EQ(cloudBackgroundChoice(true, VB::Black, true), VB::Black);
  EXPECT_EQ(cloudBackgroundChoice(false, VB::Black, true), VB::DialogColour);
  EXPECT_EQ(cloudBackgroundChoice(false, VB::Black, false), VB::StackBackground);
}

// Each slider's update leaves the arrays as a build with the new values would.
TEST(ReliefSurface, SliderUpdatesMatchARebuild) {
  const Picture colour = qxtest::randomPicture(40, 30, 11), record = qxtest::randomPicture(40, 30, 12);
  // The two settings differ in every field, so each of the five updates has something to change.
  const ReliefSettings first{25, 20, 3, 0, 3}, second{140, 65, 17, 3, 10.5f};
  ReliefModel updated, rebuilt;
  ASSERT_EQ(buildReliefModel(colour, record, nullptr, 60, first, updated), ReliefBuildStatus::Built);
  applyHeight(updated, second.heightPercent);
  applyShade(updated, second.shadePercent);
  applyRelief(updated, second.reliefPercent);
  applySmoothing(updated, second.smoothRadius);
  applyEdge(updated, second.edgePercent);
  ASSERT_EQ(buildReliefModel(colour, record, nullptr, 60, second, rebuilt), ReliefBuildStatus::Built);
  EXPECT_EQ(updated.positions, rebuilt.positions);
  EXPECT_EQ(updated.normals, rebuilt.normals);
  EXPECT_EQ(updated.colour, rebuilt.colour);
  EXPECT_EQ(updated.indices, rebuilt.indices);
  EXPECT_EQ(updated.meanDepth, rebuilt.meanDepth);
  // A nonzero triangle count keeps the comparisons from passing on two empty meshes.
  EXPECT_GT(rebuilt.triangleCount(), 0);
}

}  // namespace
}  // namespace qx
