// Sampling the relief model's grid: the step and grid size, the refusals, foreground and background
// points with their depths and colours, and the windowed median of the depth bytes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/RandomPictures.h"
#include "viewer3d/ReliefGrid.h"
#include "viewer3d/ReliefModel.h"

namespace qx {
namespace {

// The median as a 256-bin histogram gives it: the first bin 0..254 at which the running count of
// the window's pixels with a score above T reaches (count + 1) div 2, else 255.
int histogramMedian(const Picture& record, int x, int y, int step, int threshold) {
  int hist[256] = {};
  int count = 0;
  const int half = step / 2;
  for (int yy = std::max(0, y - half); yy <= std::min(record.height() - 1, y + half); ++yy)
    for (int xx = std::max(0, x - half); xx <= std::min(record.width() - 1, x + half); ++xx)
      if (record.pixel(xx, yy)[0] > threshold) {
        ++hist[record.pixel(xx, yy)[2]];
        ++count;
      }
  int running = 0;
  for (int b = 0; b <= 254; ++b) {
    running += hist[b];
    if (running >= (count + 1) / 2) return b;
  }
  return 255;
}

Picture recordOf(int w, int h, const std::vector<int>& scores, const std::vector<int>& depths) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.pixel(x, y)[0] = static_cast<std::uint8_t>(scores[y * w + x]);
      p.pixel(x, y)[2] = static_cast<std::uint8_t>(depths[y * w + x]);
    }
  return p;
}

TEST(ReliefGrid, WindowMedianGoldenCases) {
  struct Case {
    const char* what;
    std::vector<int> scores, depths;  // 3 x 3, threshold 20, centre (1, 1), step 2 (window 3 x 3)
    int expected;
  };
  const std::vector<Case> cases = {
      {"odd count", {50, 50, 50, 50, 50, 50, 50, 50, 50}, {9, 1, 8, 2, 7, 3, 6, 4, 5}, 5},
      {"even count takes the lower middle", {50, 50, 50, 50, 0, 0, 0, 0, 0}, {40, 10, 30, 20, 99, 99, 99, 99, 99}, 20},
      {"low scores do not count", {50, 10, 20, 50, 50, 0, 0, 0, 0}, {200, 0, 0, 100, 150, 0, 0, 0, 0}, 150},
      {"a majority of 255 gives 255", {50, 50, 50, 0, 0, 0, 0, 0, 0}, {255, 0, 255, 0, 0, 0, 0, 0, 0}, 255},
      {"no counted pixel: bin 0 reaches 0", {0, 0, 0, 0, 20, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
  };
  std::uint8_t scratch[81];
  for (const Case& c : cases) {
    const Picture record = recordOf(3, 3, c.scores, c.depths);
    EXPECT_EQ(windowMedianDepth(record, 1, 1, 2, 20, scratch), c.expected) << c.what;
    EXPECT_EQ(histogramMedian(record, 1, 1, 2, 20), c.expected) << c.what;
  }
  // Clipped at the corner: the window holds (0..1) x (0..1) only.
  const Picture record = recordOf(3, 3, {50, 50, 50, 50, 50, 50, 50, 50, 50}, {9, 1, 8, 2, 7, 3, 6, 4, 5});
  EXPECT_EQ(windowMedianDepth(record, 0, 0, 3, 20, scratch), 2);  // 1 2 7 9 -> second
}

TEST(ReliefGrid, WindowMedianMatchesTheHistogramOnRandomWindows) {
  std::mt19937 rng(7);
  const Picture record = qxtest::randomPicture(61, 47, rng);
  std::vector<std::uint8_t> scratch(41 * 41);
  for (int step : {2, 3, 5, 8, 17, 40})
    for (int threshold : {-1, 60, 200})
      for (int i = 0; i < 60; ++i) {
        const int x = static_cast<int>(rng() % 61), y = static_cast<int>(rng() % 47);
        ASSERT_EQ(windowMedianDepth(record, x, y, step, threshold, scratch.data()),
                  histogramMedian(record, x, y, step, threshold))
            << "step " << step << " threshold " << threshold << " at " << x << "," << y;
      }
}

TEST(ReliefGrid, StepAndGridSize) {
  struct Case {
    int w, h, step;
  } cases[] = {{4000, 3000, 5}, {800, 600, 1}, {801, 10, 2}, {6000, 4000, 8}, {1600, 1, 2}, {1, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(reliefGridStep(c.w, c.h), c.step) << c.w << "x" << c.h;

  ReliefModel model;
  const Picture colour(4000, 3000), record(4000, 3000);
  ASSERT_EQ(buildReliefModel(colour, record, nullptr, 0, {}, model), ReliefBuildStatus::Built);
  EXPECT_EQ(model.step, 5);
  EXPECT_EQ(model.gridWidth, 800);
  EXPECT_EQ(model.gridHeight, 600);
  EXPECT_EQ(model.positions.size(), 3u * 800 * 600);
  EXPECT_FLOAT_EQ(model.radius, 560.0f);
}

TEST(ReliefGrid, RefusedPicturesLeaveTheModelAlone) {
  ReliefModel model;
  model.gridWidth = 7;
  struct Case {
    Picture colour, record;
    ReliefBuildStatus status;
  };
  Case cases[] = {
      {Picture(1600, 1), Picture(1600, 1), ReliefBuildStatus::TooSmall},
      {Picture(1600, 3), Picture(1600, 3), ReliefBuildStatus::TooSmall},  // step 2: grid 800 x 1
      {Picture(), Picture(10, 10), ReliefBuildStatus::NoPicture},
      {Picture(10, 10), Picture(), ReliefBuildStatus::NoPicture},
      {Picture(10, 10), Picture(10, 9), ReliefBuildStatus::NoPicture},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buildReliefModel(c.colour, c.record, nullptr, 0, {}, model), c.status);
    EXPECT_EQ(model.gridWidth, 7);
  }
  EXPECT_STREQ(reliefBuildMessage(ReliefBuildStatus::TooSmall), "Image too small for a 3D model.");
  EXPECT_STREQ(reliefBuildMessage(ReliefBuildStatus::NoPicture), "No stacked image / depth map available yet.");
}

// A 4 x 3 picture (step 1): scores above 20 are foreground.
struct SmallScene {
  Picture colour{4, 3}, record{4, 3}, background{4, 3};
  SmallScene() {
    const int scores[12] = {50, 50, 10, 50, 50, 21, 50, 20, 50, 50, 50, 50};
    for (int i = 0; i < 12; ++i) {
      std::uint8_t* c = colour.pixel(i % 4, i / 4);
      c[0] = static_cast<std::uint8_t>(i);       // blue
      c[1] = static_cast<std::uint8_t>(100 + i);  // green
      c[2] = static_cast<std::uint8_t>(200 + i);  // red
      std::uint8_t* r = record.pixel(i % 4, i / 4);
      r[0] = static_cast<std::uint8_t>(scores[i]);
      r[2] = static_cast<std::uint8_t>(10 * i);
      std::uint8_t* b = background.pixel(i % 4, i / 4);
      b[0] = 1;
      b[1] = 2;
      b[2] = static_cast<std::uint8_t>(3 * i);
    }
  }
};

TEST(ReliefGrid, ForegroundAndBackgroundPoints) {
  const SmallScene s;
  ReliefSettings settings;
  settings.smoothRadius = 0;
  ReliefModel model;
  ASSERT_EQ(buildReliefModel(s.colour, s.record, &s.background, 20, settings, model), ReliefBuildStatus::Built);
  EXPECT_TRUE(model.stackBackgroundUsed);
  EXPECT_EQ(model.foreground, (std::vector<std::uint8_t>{1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(model.foregroundCount, 10);
  EXPECT_EQ(model.depthValue[1], 10);
  EXPECT_EQ(model.depthValue[2], 127);
  EXPECT_EQ(model.depthValue[7], 127);
  EXPECT_EQ(model.depthValue[11], 110);
  EXPECT_FLOAT_EQ(model.rawDepth[0], 127 / 255.0f);
  EXPECT_FLOAT_EQ(model.rawDepth[11], 17 / 255.0f);
  EXPECT_EQ(model.rawDepth[2], 0.0f);
  EXPECT_EQ(model.depth, model.rawDepth);
  // Colours in red, green, blue order.
  EXPECT_EQ(model.baseColour[3 * 5], 205);
  EXPECT_EQ(model.baseColour[3 * 5 + 1], 105);
  EXPECT_EQ(model.baseColour[3 * 5 + 2], 5);
  // The stack background is recorded at background points only.
  EXPECT_EQ(model.backgroundColour[3 * 2], 6);
  EXPECT_EQ(model.backgroundColour[3 * 2 + 1], 2);
  EXPECT_EQ(model.backgroundColour[3 * 2 + 2], 1);
  EXPECT_EQ(model.backgroundColour[3 * 0], 128);
  // Positions: x = gx - 2, y = 1.5 - gy.
  EXPECT_FLOAT_EQ(model.positions[3 * 7], 1.0f);
  EXPECT_FLOAT_EQ(model.positions[3 * 7 + 1], 0.5f);
  EXPECT_FLOAT_EQ(model.positions[3 * 8], -2.0f);
  EXPECT_FLOAT_EQ(model.positions[3 * 8 + 1], -0.5f);
  // Means over the foreground: x of (-2 -1 1 -2 -1 0 -2 -1 0 1) / 10, y of (3 x 1.5 + 3 x 0.5 - 4 x 0.5) / 10.
  EXPECT_FLOAT_EQ(model.centreX, -0.7f);
  EXPECT_FLOAT_EQ(model.centreY, 0.4f);
  double depthSum = 0;
  for (int i = 0; i < 12; ++i)
    if (i != 2 && i != 7) depthSum += (127 - 10 * i) / 255.0f;
  EXPECT_FLOAT_EQ(model.meanDepth, static_cast<float>(depthSum / 10));
  EXPECT_FLOAT_EQ(model.lowDepth, 17 / 255.0f);
  EXPECT_FLOAT_EQ(model.highDepth, 127 / 255.0f);

  // Without a usable stack background (another size) every background point is grey.
  const Picture wrongSize(5, 3);
  ASSERT_EQ(buildReliefModel(s.colour, s.record, &wrongSize, 20, settings, model), ReliefBuildStatus::Built);
  EXPECT_FALSE(model.stackBackgroundUsed);
  EXPECT_EQ(model.backgroundColour[3 * 2], 128);
}

// With step 2 a foreground point takes the median of its 3 x 3 window, counting only pixels whose
// score is above T.
TEST(ReliefGrid, FromStepTwoForegroundDepthIsTheWindowMedian) {
  Picture colour(801, 6), record(801, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 801; ++x) {
      record.pixel(x, y)[0] = 50;
      record.pixel(x, y)[2] = static_cast<std::uint8_t>((x * 7 + y * 31) % 256);
    }
  record.pixel(4, 2)[0] = 5;  // grid point (2, 1) is background
  record.pixel(3, 3)[0] = 5;  // not counted in the window of grid point (1, 1) nor (2, 1)
  ReliefModel model;
  ASSERT_EQ(buildReliefModel(colour, record, nullptr, 5, {}, model), ReliefBuildStatus::Built);
  ASSERT_EQ(model.step, 2);
  ASSERT_EQ(model.gridWidth, 400);
  ASSERT_EQ(model.gridHeight, 3);
  EXPECT_EQ(model.foreground[400 + 2], 0);
  EXPECT_EQ(model.depthValue[400 + 2], 127);
  for (int gy = 0; gy < 3; ++gy)
    for (int gx : {0, 1, 3, 399})
      EXPECT_EQ(model.depthValue[gy * 400 + gx], histogramMedian(record, 2 * gx, 2 * gy, 2, 5)) << gx << "," << gy;
  // Window of grid point (1, 1): pixels (1..3) x (1..3) except (3, 3), eight values.
  std::vector<int> values;
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x)
      if (!(x == 3 && y == 3)) values.push_back((x * 7 + y * 31) % 256);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(model.depthValue[400 + 1], values[3]);
}

}  // namespace
}  // namespace qx
