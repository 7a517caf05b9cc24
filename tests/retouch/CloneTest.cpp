// Cloning from a layer into the result (with the depth-map marking) and within one picture: the
// pixels must arrive at the chosen offset.
#include <gtest/gtest.h>

#include "retouch/Brushes.h"
#include "retouch/ClonePoints.h"
#include "stacking/DepthPalette.h"

namespace qx {
namespace {

Picture uniform(int w, int h, std::uint8_t v) {
  Picture p(w, h);
  p.fill(v, v, v);
  return p;
}
Bgr grey(std::uint8_t v) { return {v, v, v}; }

// A picture whose every pixel differs: (x * 7, y * 11, x + y) wrapped to bytes.
Picture pattern(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.pixel(x, y)[0] = static_cast<std::uint8_t>(x * 7);
      p.pixel(x, y)[1] = static_cast<std::uint8_t>(y * 11);
      p.pixel(x, y)[2] = static_cast<std::uint8_t>(x + y);
    }
  return p;
}

TEST(CloneToResult, ThirdOfTenMarkedImagesMarksPaletteEntry76) {
  EXPECT_EQ(layerDepthEntry(3, 10), 76);
  EXPECT_EQ(layerDepthEntry(10, 10), 255);
  EXPECT_EQ(layerDepthEntry(1, 0), 0);
  const auto& e = DepthPalette()[76];
  EXPECT_EQ(layerDepthColour(10, 3, 10), (Bgr{e[0], e[1], e[2]}));
  EXPECT_EQ(layerDepthColour(0, 3, 10), std::nullopt);  // the result did not come from a stack
}

TEST(CloneToResult, BlendsTheCentreAndSnapsCloseTargetsMarkingTheDepthMap) {
  // Layer 100, result 105 at d 0: w 4, round((315 + 100) / 4) = 104, within 24: exactly 100.
  // Depth 127 toward entry 76 = (0, 179, 103): round((381 + P + 1) / 4) = 96, 140, 121, then
  // (m + P + 1) / 2 = 48, 160, 112.
  const Picture layer = uniform(21, 21, 100);
  Picture result = uniform(21, 21, 105);
  Picture depth = uniform(21, 21, 127);
  cloneToResultStroke(layer, result, &depth, layerDepthColour(10, 3, 10), 10, 10, 8, 0, 0);
  EXPECT_EQ(pixelColour(result, 10, 10), grey(100));
  EXPECT_EQ(pixelColour(depth, 10, 10), (Bgr{48, 160, 112}));
  // d 6 = q: untouched.
  EXPECT_EQ(pixelColour(result, 16, 10), grey(105));
  EXPECT_EQ(pixelColour(depth, 16, 10), grey(127));

  // 110 stays 24 away after the blend (round(430 / 4) = 108 by halves to even): no snap.
  Picture far = uniform(21, 21, 110);
  Picture farDepth = uniform(21, 21, 127);
  cloneToResultStroke(layer, far, &farDepth, layerDepthColour(10, 3, 10), 10, 10, 8, 0, 0);
  EXPECT_EQ(pixelColour(far, 10, 10), grey(108));
  EXPECT_EQ(pixelColour(farDepth, 10, 10), (Bgr{96, 140, 121}));

  // No stack behind the result: the depth map stays as it is.
  Picture plain = uniform(21, 21, 105);
  Picture plainDepth = uniform(21, 21, 127);
  cloneToResultStroke(layer, plain, &plainDepth, layerDepthColour(0, 3, 10), 10, 10, 8, 0, 0);
  EXPECT_EQ(pixelColour(plain, 10, 10), grey(100));
  EXPECT_EQ(plainDepth, uniform(21, 21, 127));
}

TEST(CloneToResult, LayerPixelsArriveAtTheOffsetOfAnAlignedLayer) {
  // The layer was aligned: its content sits 3 pixels left of and 2 below the result's. The user
  // picks the same feature in both windows; the offset carries the layer's pixels to it.
  const Picture layer = pattern(40, 40);
  Picture result = uniform(40, 40, 0);
  Picture depth = uniform(40, 40, 127);
  CloneToResultPoints points;
  points.reset();
  ASSERT_TRUE(points.chooseSource(17, 22));
  EXPECT_FALSE(points.chooseSource(5, 5));  // a second right click in the layer keeps the source
  EXPECT_EQ(points.targetXLabel(), "?");
  points.chooseTarget(20, 20);
  EXPECT_EQ(points.dx(), 3);
  EXPECT_EQ(points.dy(), -2);
  for (int n = 0; n < 40; ++n)
    cloneToResultStroke(layer, result, &depth, layerDepthColour(5, 2, 5), 17, 22, 8, points.dx(), points.dy());
  // Repeated strokes converge, and the close ones snap to the layer pixel exactly.
  for (int y = -4; y <= 4; ++y)
    for (int x = -4; x <= 4; ++x) {
      if (brushDistance(y, x) >= 6) continue;
      EXPECT_EQ(pixelColour(result, 20 + x, 20 + y), pixelColour(layer, 17 + x, 22 + y)) << x << "," << y;
    }
  // The depth map is marked where the result changed, not at the layer's position.
  const auto& e = DepthPalette()[102];
  EXPECT_NEAR(depth.pixel(20, 20)[1], e[1], 1);
  EXPECT_EQ(pixelColour(depth, 17 - 5, 22 + 5), grey(127));
  EXPECT_EQ(pixelColour(result, 17, 30), grey(0));
}

TEST(CloneToResult, ClipsToBothPictures) {
  const Picture layer = uniform(10, 10, 200);
  Picture result = uniform(6, 6, 0);
  cloneToResultStroke(layer, result, nullptr, std::nullopt, 1, 1, 8, 4, 4);
  EXPECT_NE(pixelColour(result, 5, 5), grey(0));  // layer (1, 1) lands on (5, 5)
  EXPECT_EQ(pixelColour(result, 0, 0), grey(0));  // would come from (-4, -4)
}

TEST(CloneWithin, CopiesFromTheBackupToTheCursorLessTheOffset) {
  const Picture backup = pattern(40, 40);
  Picture picture = backup;
  CloneWithinPoints points;
  points.reset(40, 40);
  EXPECT_EQ(points.targetX(), 20);
  points.chooseTarget(10, 12);
  EXPECT_TRUE(points.awaitingSource());
  EXPECT_TRUE(points.pressChoosesSource(25, 27));
  EXPECT_EQ(points.dx(), 15);
  EXPECT_EQ(points.dy(), 15);
  EXPECT_FALSE(points.pressChoosesSource(26, 27));  // the next press paints
  for (int n = 0; n < 40; ++n) cloneWithinStroke(picture, backup, 25, 27, 8, points.dx(), points.dy());
  // Close pixels settle within a step of the source: each event ends in (c + s) / 2.
  for (int y = -4; y <= 4; ++y)
    for (int x = -4; x <= 4; ++x) {
      if (brushDistance(y, x) >= 6) continue;
      const std::uint8_t* s = backup.pixel(25 + x, 27 + y);
      const std::uint8_t* t = picture.pixel(10 + x, 12 + y);
      for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(s[c] - t[c]), 1) << x << "," << y;
    }
  EXPECT_EQ(pixelColour(picture, 25, 27), pixelColour(backup, 25, 27));  // the source is not painted
}

TEST(CloneWithin, ArithmeticOfOneEvent) {
  // Backup 100 at the source, target 140: w 4 at d 0, round((420 + 100) / 4) = 130, 30 away: stays.
  // Target 108: round(424 / 4) = 106, 3 x 6 = 18 from the source: (106 + 100) / 2 = 103.
  Picture backup = uniform(30, 30, 100);
  for (auto [target, expected] : {std::pair{140, 130}, std::pair{108, 103}}) {
    Picture p = uniform(30, 30, static_cast<std::uint8_t>(target));
    cloneWithinStroke(p, backup, 20, 20, 8, 10, 0);
    EXPECT_EQ(pixelColour(p, 10, 20), grey(static_cast<std::uint8_t>(expected)));
    EXPECT_EQ(pixelColour(p, 20, 20), grey(static_cast<std::uint8_t>(target)));
  }
}

}  // namespace
}  // namespace qx
