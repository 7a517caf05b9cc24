// The hologram point cloud: its limit, growth and depth clamp, and the sampling stride.
#include <gtest/gtest.h>

#include "views3d/HoloCloud.h"

namespace qx {
namespace {

TEST(HoloCloud, ResetEmptiesAndReleases) {
  HoloCloud cloud;
  cloud.reset(10, 8, 3, 1);
  cloud.add(1, 2, 48, 10, 20, 30);
  cloud.truncated = true;
  cloud.reset(640, 480, 7, 2);
  EXPECT_EQ(cloud.width, 640);
  EXPECT_EQ(cloud.height, 480);
  EXPECT_EQ(cloud.layers, 7);
  EXPECT_EQ(cloud.stride, 2);
  EXPECT_EQ(cloud.count, 0);
  EXPECT_FALSE(cloud.truncated);
  EXPECT_EQ(cloud.capacity(), 0u);
  EXPECT_EQ(cloud.colour.size(), 0u);
}

TEST(HoloCloud, StoresPointsGrowsByDoublingAndClampsDepth) {
  HoloCloud cloud;
  cloud.reset(100, 100, 2, 1);
  cloud.add(3, 4, 70000, 1, 2, 3);  // deeper than 16 bits hold
  cloud.add(5, 6, -5, 4, 5, 6);
  cloud.add(7, 8, 65535, 7, 8, 9);
  ASSERT_EQ(cloud.count, 3);
  EXPECT_EQ(cloud.capacity(), 65536u);
  EXPECT_EQ(cloud.colour.size(), 3u * 65536u);
  EXPECT_EQ(cloud.depth[0], 65535);
  EXPECT_EQ(cloud.depth[1], 0);
  EXPECT_EQ(cloud.depth[2], 65535);
  EXPECT_EQ(cloud.x[1], 5);
  EXPECT_EQ(cloud.y[1], 6);
  EXPECT_EQ(cloud.colour[3], 4);  // red, green, blue of the second point
  EXPECT_EQ(cloud.colour[5], 6);
  for (int i = 3; i <= 65536; ++i) cloud.add(i % 100, i % 97, 16, 0, 0, 0);
  EXPECT_EQ(cloud.count, 65537);
  EXPECT_EQ(cloud.capacity(), 131072u);
  EXPECT_EQ(cloud.x[65536], 65536 % 100);
}

// The 12,000,001st point is refused; the ones before it were all kept. (About 150 MB for a moment.)
TEST(HoloCloud, TheTwelveMillionAndFirstPointIsRefused) {
  HoloCloud cloud;
  cloud.reset(4000, 3000, 5, 1);
  for (int i = 0; i < HoloCloud::kMaxPoints; ++i) cloud.add(i & 4095, i >> 12, 32, 9, 8, 7);
  EXPECT_EQ(cloud.count, 12'000'000);
  EXPECT_FALSE(cloud.truncated);
  cloud.add(1, 1, 16, 1, 1, 1);
  EXPECT_EQ(cloud.count, 12'000'000);
  EXPECT_TRUE(cloud.truncated);
  EXPECT_EQ(cloud.x[11'999'999], 11'999'999 & 4095);
  EXPECT_EQ(cloud.colour[3 * 11'999'999], 9);
}

TEST(HoloCloud, StrideKeepsAboutTwoMillionGridPositions) {
  struct Case {
    int w, h, stride;
  } cases[] = {
      {8000, 6000, 5},  // the square root of 24 is 4.9
      {2000, 1000, 1},  // exactly 2,000,000 pixels
      {2001, 1000, 2},  // just above
      {4000, 2000, 2},  // 4: exactly 2, not 3
      {6000, 3000, 3},  // 9: exactly 3
      {6001, 3000, 4},
      {1, 1, 1},
      {65535, 65535, 47},  // 2147.4: 46^2 = 2116 is short
  };
  for (const Case& c : cases) EXPECT_EQ(HoloCloud::strideFor(c.w, c.h), c.stride) << c.w << " x " << c.h;
}

}  // namespace
}  // namespace qx
