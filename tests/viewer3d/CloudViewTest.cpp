// The point cloud as the 3D window shows it: points inside the edge, their depths, the stack
// background colour, the caption and the thickness copies.
#include <gtest/gtest.h>

#include "viewer3d/CloudView.h"

namespace qx {
namespace {

// The cloud is made with the given width, height and layer count and holds no points yet.
HoloCloud cloudOf(int w, int h, int layers) {
  HoloCloud c;
  c.reset(w, h, layers, 1);
  return c;
}

TEST(CloudView, PositionsAndDepthsOfTheShownPoints) {
  HoloCloud cloud = cloudOf(10, 8, 3);
  cloud.add(0, 0, 0, 1, 2, 3);
  cloud.add(5, 4, 16, 4, 5, 6);
  cloud.add(9, 7, 32, 7, 8, 9);
  CloudView view;
  ASSERT_EQ(buildCloudView(&cloud, 0, 100, view), CloudViewStatus::Shown);
  ASSERT_EQ(view.count, 3);
  // Zs = 8, b = 8 / 2 = 4 per layer: z = 4 - layer x 4, the first image on top.
  const std::vector<float> expected = {-5, 4, 4, 0, 0, 0, 4, -3, -4};
  EXPECT_EQ(view.positions, expected);
  EXPECT_EQ(view.colours, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The depth scale is the picture height times the height percentage: 8 x 100 % = 8.
  EXPECT_FLOAT_EQ(view.depthScale, 8.0f);
  EXPECT_FLOAT_EQ(view.radius, 7.0f);

  applyCloudHeight(view, 25);  // Zs = 2, b = 1; a quarter layer deeper is a quarter lower
  EXPECT_FLOAT_EQ(view.positions[2], 1.0f);
  EXPECT_FLOAT_EQ(view.positions[5], 0.0f);
  EXPECT_FLOAT_EQ(view.positions[8], -1.0f);

  // Edge 10 %: ex = round(1.0) = 1, ey = round(0.8) = 1; only (5, 4) is inside.
  rebuildCloudPoints(cloud, 10, view);
  ASSERT_EQ(view.count, 1);
  EXPECT_EQ(view.depths[0], 16);
  EXPECT_FLOAT_EQ(view.positions[0], 0.0f);
  EXPECT_FLOAT_EQ(view.positions[2], 0.0f);  // depth recomputed with the height in use (Zs = 2)
}

TEST(CloudView, OneLayerSitsAtHalfTheDepthAxis) {
  HoloCloud cloud = cloudOf(4, 20, 1);
  cloud.add(1, 1, 48, 0, 0, 0);
  CloudView view;
  ASSERT_EQ(buildCloudView(&cloud, 0, 50, view), CloudViewStatus::Shown);
  // Zs = 20 x 50 % = 10, and a single layer sits at half of it whatever its depth.
  EXPECT_FLOAT_EQ(view.positions[2], 5.0f);
}

TEST(CloudView, AllPointsInTheBorderShowNothingButTheCaptionCountsThem) {
  HoloCloud cloud = cloudOf(100, 100, 4);
  for (int i = 0; i < 5; ++i) cloud.add(i, 50, 0, 0, 0, 0);
  CloudView view;
  // A 10 % edge of 100 excludes columns 0..9, so the five points at x = 0..4 are all dropped, yet
  // the status is still Shown.
  ASSERT_EQ(buildCloudView(&cloud, 10, 25, view), CloudViewStatus::Shown);
  EXPECT_EQ(view.count, 0);
  EXPECT_TRUE(view.positions.empty());
  EXPECT_EQ(cloudCaption(cloud.count, cloud.stride, cloud.truncated),
            "QUARNEX - Interactive hologram (5 points)  (drag = rotate, right-drag = move, wheel = zoom, "
            "double-click = reset)");
  EXPECT_EQ(cloudCaption(1234, 3, true),
            "QUARNEX - Interactive hologram (1234 points, every 3. pixel, limit reached - raise Minimum contrast)  "
            "(drag = rotate, right-drag = move, wheel = zoom, double-click = reset)");
}

TEST(CloudView, MissingEmptyAndTooSmallClouds) {
  CloudView view;
  view.count = 7;
  // The status is NoPoints both for no cloud and for a cloud with no points.
  EXPECT_EQ(buildCloudView(nullptr, 3, 25, view), CloudViewStatus::NoPoints);
  HoloCloud empty = cloudOf(100, 100, 3);
  EXPECT_EQ(buildCloudView(&empty, 3, 25, view), CloudViewStatus::NoPoints);
  EXPECT_STREQ(cloudViewMessage(CloudViewStatus::NoPoints), "No hologram points found. Try a lower minimum contrast.");
  HoloCloud thin = cloudOf(1, 100, 3);
  thin.add(0, 5, 0, 0, 0, 0);
  // Edge 3 on a cloud one pixel wide leaves no room, so the status is Ignored and the view keeps
  // its previous count of 7.
  EXPECT_EQ(buildCloudView(&thin, 3, 25, view), CloudViewStatus::Ignored);
  EXPECT_EQ(view.count, 7);
}

TEST(CloudView, StackBackgroundColourFromEverySeventhPixel) {
  EXPECT_EQ(cloudBackgroundColour(nullptr).r, 128);
  Picture small(8, 20);
  small.fill(0, 0, 0);
  // A picture 8 wide also gives neutral grey 128, while the 9 x 9 picture below is sampled.
  EXPECT_EQ(cloudBackgroundColour(&small).g, 128);
  Picture bg(9, 9);
  bg.fill(255, 255, 255);  // never sampled except at rows and columns 0 and 7
  const std::uint8_t reds[4] = {10, 20, 30, 41};
  int i = 0;
  for (int y : {0, 7})
    for (int x : {0, 7}) {
      std::uint8_t* p = bg.pixel(x, y);
      p[0] = 100;
      p[1] = 3;
      p[2] = reds[i++];
    }
  const Rgb c = cloudBackgroundColour(&bg);
  // Only the pixels at 0 and 7 in each direction are averaged, and the average is truncated: (10 +
  // 20 + 30 + 41) / 4 = 25.25 gives 25. Channel 0 is blue and channel 2 is red.
  EXPECT_EQ(c.r, 25);  // 101 / 4 = 25.25
  EXPECT_EQ(c.g, 3);
  EXPECT_EQ(c.b, 100);
}

TEST(CloudView, ThicknessCopiesSpacingAndPointSize) {
  struct Case {
    int thickness, points;
    float depthScale;
    int layers;
    int copies;
    float spacing, pointSize;
  } cases[] = {
      {0, 0, 40, 5, 1, 0, 1},        {20, 2, 40, 5, 5, 2.5f, 1.5f},  // t = 1: 10 per layer / 4 gaps
      {10, 4, 40, 5, 3, 2.5f, 2},    {2, 8, 40, 5, 1, 0, 3},         // 4t = 0.4 rounds to 0
      {100, 20, 40, 5, 9, 6.25f, 6}, {20, 2, 40, 1, 5, 0, 1.5f},     // at most 9; one layer: no spacing
  };
  for (const Case& c : cases) {
    // With t = thickness / 20, copies = 1 + round(4t) up to 9, and spacing = t x (depthScale /
    // (layers - 1)) / (copies - 1). For thickness 100: t = 5, 21 copies is capped to 9, and 5 x 10
    // / 8 = 6.25. Point size is 1 + points / 4.
    const CloudDrawing d = cloudDrawing(c.thickness, c.points, c.depthScale, c.layers);
    EXPECT_EQ(d.copies, c.copies) << c.thickness;
    EXPECT_FLOAT_EQ(d.spacing, c.spacing) << c.thickness;
    EXPECT_FLOAT_EQ(d.pointSize, c.pointSize) << c.points;
  }
  const CloudDrawing d = cloudDrawing(20, 2, 40, 5);
  // Copies are centred on the point: (i - 2) x 2.5 for five copies.
  EXPECT_FLOAT_EQ(d.copyOffset(0), -5.0f);
  EXPECT_FLOAT_EQ(d.copyOffset(2), 0.0f);
  EXPECT_FLOAT_EQ(d.copyOffset(4), 5.0f);
  // The thickness is shown as t in layers with one decimal; point size 1.75 shows as "1,8" when
  // the comma is asked for.
  EXPECT_EQ(thicknessText(20), "1.0 L");
  EXPECT_EQ(pointSizeText(2), "1.5 px");
  EXPECT_EQ(pointSizeText(3, true), "1,8 px");
}

}  // namespace
}  // namespace qx
