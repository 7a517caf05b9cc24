// A stacked picture and its depth record as a point cloud: which pixels, which layers, which colours.
#include <gtest/gtest.h>

#include <stdexcept>

#include "viewer3d/DepthRecordCloud.h"

namespace qx {
namespace {

// Record pixel: blue = score, red = depth value.
void setRecord(Picture& record, int x, int y, std::uint8_t score, std::uint8_t depth) {
  std::uint8_t* p = record.pixel(x, y);
  p[0] = score;
  p[1] = 0;
  p[2] = depth;
}

TEST(DepthRecordCloud, SharpPixelsAtTheirLayersInThePicturesColours) {
  Picture result(6, 4), record(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      std::uint8_t* p = result.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x);       // blue
      p[1] = static_cast<std::uint8_t>(y);       // green
      p[2] = static_cast<std::uint8_t>(100 + x);  // red
    }
  // Five images: depth values 51, 102, 153, 204, 255 are images 1..5, layers 0..4.
  setRecord(record, 0, 0, 16, 51);
  setRecord(record, 1, 0, 15, 102);  // score = minimum score: not sharp enough
  setRecord(record, 2, 1, 200, 255);
  setRecord(record, 5, 3, 255, 127);  // 127 x 5 / 255 - 1 = 1.49 layers -> 24 sixteenths
  setRecord(record, 3, 3, 90, 0);     // below the first image: layer 0
  const HoloCloud cloud = cloudFromDepthRecord(result, record, {.minScore = 15, .layers = 5, .stride = 1});
  EXPECT_EQ(cloud.width, 6);
  EXPECT_EQ(cloud.height, 4);
  EXPECT_EQ(cloud.layers, 5);
  EXPECT_EQ(cloud.stride, 1);
  ASSERT_EQ(cloud.count, 4);
  const int expected[4][6] = {{0, 0, 0, 100, 0, 0}, {2, 1, 64, 102, 1, 2}, {3, 3, 0, 103, 3, 3}, {5, 3, 24, 105, 3, 5}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cloud.x[i], expected[i][0]);
    EXPECT_EQ(cloud.y[i], expected[i][1]);
    EXPECT_EQ(cloud.depth[i], expected[i][2]);
    EXPECT_EQ(cloud.colour[3 * i], expected[i][3]);
    EXPECT_EQ(cloud.colour[3 * i + 1], expected[i][4]);
    EXPECT_EQ(cloud.colour[3 * i + 2], expected[i][5]);
  }
}

TEST(DepthRecordCloud, StrideSamplesTheGridAndBadInputIsRefused) {
  Picture result(5, 5), record(5, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) setRecord(record, x, y, 100, 10);
  HoloCloud cloud = cloudFromDepthRecord(result, record, {.stride = 2});
  EXPECT_EQ(cloud.count, 9);  // columns and rows 0, 2, 4
  EXPECT_EQ(cloud.stride, 2);
  EXPECT_EQ(cloud.layers, 255);
  EXPECT_EQ(cloud.depth[0], 144);  // depth value 10 on the 255-layer scale: layer 9
  cloud = cloudFromDepthRecord(result, record, {});
  EXPECT_EQ(cloud.count, 25);  // stride 0: the sampling rule gives 1 for small pictures

  EXPECT_THROW(cloudFromDepthRecord(result, Picture(5, 4), {}), std::invalid_argument);
  EXPECT_THROW(cloudFromDepthRecord(result, record, {.minScore = 256}), std::invalid_argument);
  EXPECT_THROW(cloudFromDepthRecord(result, record, {.layers = 0}), std::invalid_argument);
  EXPECT_THROW(cloudFromDepthRecord(result, record, {.stride = -1}), std::invalid_argument);
}

}  // namespace
}  // namespace qx
