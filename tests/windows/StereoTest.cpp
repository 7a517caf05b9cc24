// The interlaced stereo display: zoom limit, scaling, row interleaving and the 120 ms check.
#include <gtest/gtest.h>

#include "windows/StereoDisplay.h"
#include "windows/StereoInterlace.h"

namespace qx {
namespace {

Picture flat(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  Picture p(w, h);
  p.fill(b, g, r);
  return p;
}

TEST(StereoInterlace, ZoomLimitAndDisplaySize) {
  // 6000 × 6000 at 200 %: lowered in steps of 5 to 90 % (5400 × 5400 = 29 160 000).
  EXPECT_EQ(stereoZoomLimit(6000, 6000, 200), 90);
  EXPECT_EQ(stereoZoomLimit(600, 400, 200), 200);
  // A picture too large even at 5 % stops there.
  EXPECT_EQ(stereoZoomLimit(200000, 200000, 50), 5);
  EXPECT_EQ(stereoDisplaySize(3, 1, 10).w, 2);
  EXPECT_EQ(stereoDisplaySize(3, 1, 10).h, 2);
  EXPECT_EQ(stereoDisplaySize(640, 480, 50).w, 320);
}

TEST(StereoInterlace, RowSourceFollowsParityAndSwap) {
  const Picture a = flat(4, 6, 10, 10, 10), b = flat(4, 6, 200, 200, 200);
  Picture out;
  // Start value of the swap (true) at an even screen row: row 0 from the second eye.
  interleaveRows(a, b, 0, true, out);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(out.pixel(3, y)[0], y % 2 == 0 ? 200 : 10) << y;
  // An odd screen row swaps which eye lands on even rows.
  interleaveRows(a, b, 1, true, out);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(out.pixel(0, y)[0], y % 2 == 0 ? 10 : 200) << y;
  interleaveRows(a, b, 0, false, out);
  EXPECT_EQ(out.pixel(0, 0)[0], 10);
  EXPECT_THROW(interleaveRows(a, flat(4, 5, 0, 0, 0), 0, false, out), std::invalid_argument);
}

TEST(StereoInterlace, AreaAverageScaling) {
  Picture checker(4, 2);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) checker.pixel(x, y)[1] = ((x + y) % 2) ? 255 : 0;
  Picture half = scaleAreaAverage(checker, 2, 1);
  EXPECT_EQ(half.pixel(0, 0)[1], 128);  // 2 × 255 / 4 = 127.5 rounds up in the fixed-point sum
  EXPECT_EQ(half.pixel(1, 0)[1], 128);
  // A flat picture stays exactly flat at any size.
  Picture up = scaleAreaAverage(flat(3, 3, 17, 99, 254), 7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(up.pixel(x, y)[2], 254);
  Picture down = scaleAreaAverage(flat(101, 67, 17, 99, 254), 13, 9);
  EXPECT_EQ(down.pixel(12, 8)[0], 17);
  EXPECT_EQ(down.pixel(5, 4)[1], 99);
}

TEST(StereoDisplay, LifecycleAndTicks) {
  StereoDisplay s;
  EXPECT_TRUE(s.swapLR());
  EXPECT_EQ(s.tick(Picture(), 0, 0), StereoDisplay::TickAction::StopTimer);
  s.start(flat(40, 30, 10, 10, 10), flat(40, 30, 200, 200, 200));
  EXPECT_TRUE(s.available());
  EXPECT_TRUE(s.on());
  EXPECT_TRUE(s.swapItemVisible());
  EXPECT_STREQ(s.interlacedItemCaption(), "[Interlaced]= ON");
  Picture shown;
  auto zoom = s.rebuild(50, 0, shown, 7);
  ASSERT_TRUE(zoom);
  EXPECT_EQ(*zoom, 50);
  EXPECT_EQ(shown.width(), 20);
  EXPECT_EQ(shown.pixel(0, 0)[0], 200);
  EXPECT_EQ(s.tick(shown, 7, 0), StereoDisplay::TickAction::None);
  EXPECT_EQ(s.tick(shown, 7, 1), StereoDisplay::TickAction::Reinterleave);
  ASSERT_TRUE(s.interleave(1, shown));
  EXPECT_EQ(shown.pixel(0, 0)[0], 10);
  EXPECT_EQ(s.tick(shown, 7, 1), StereoDisplay::TickAction::None);
  EXPECT_EQ(s.tick(shown, 8, 1), StereoDisplay::TickAction::Stop);  // replaced picture
  EXPECT_EQ(s.tick(flat(21, 15, 0, 0, 0), 7, 1), StereoDisplay::TickAction::Stop);  // resized
  s.stop();
  EXPECT_FALSE(s.available());
  EXPECT_FALSE(s.interlacedItemVisible());
  EXPECT_TRUE(s.eyeA().empty());
  // An eye narrower than 2 pixels is not shown interlaced.
  s.start(flat(1, 30, 0, 0, 0), flat(1, 30, 0, 0, 0));
  Picture untouched = flat(3, 3, 1, 2, 3);
  EXPECT_FALSE(s.rebuild(100, 0, untouched, 1));
  EXPECT_EQ(untouched.width(), 3);
}

}  // namespace
}  // namespace qx
