// Zoom steps, fits, exact zoom parsing and the scroll shifts of both windows.
#include "windows/ZoomRules.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(ZoomRules, StepTableInAndOut) {
  struct Case {
    double zoom;
    int in, out;
  };
  const Case cases[] = {
      {3, 5, 0},     {5, 5, 0},     {6, 5, -5},    {28, 5, -5},   {30, 10, -5},  {31, 10, -10},
      {95, 10, -10}, {100, 25, -10}, {101, 25, -25}, {125, 25, -25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zoomInDelta(c.zoom), c.in) << c.zoom;
    EXPECT_EQ(zoomOutDelta(c.zoom), c.out) << c.zoom;
  }
  // The worked examples: 28 → 33, 95 → 105, 100 → 125, and 5 stays 5.
  EXPECT_EQ(28 + zoomInDelta(28), 33);
  EXPECT_EQ(95 + zoomInDelta(95), 105);
  EXPECT_EQ(100 + zoomInDelta(100), 125);
  EXPECT_EQ(5 + zoomOutDelta(5), 5);
}

TEST(ZoomRules, FitToggleOfLargePicture) {
  // round((1000 × 100 − 2800) / 4000) = round(24.3) = 24; 24 × 3000 / 100 = 720 ≤ 730.
  EXPECT_EQ(fitToggleZoom(1000, 800, 4000, 3000), 24);
  // Too tall: the width rule gives 24, the height rule round(330 × 100 / 3000) = 11.
  EXPECT_EQ(fitToggleZoom(1000, 400, 4000, 3000), 11);
  // A small picture is enlarged by the toggle but not after loading.
  EXPECT_EQ(fitToggleZoom(1000, 800, 486, 300), 200);
  EXPECT_EQ(afterloadingFitZoom(1000, 800, 486, 300), 100);
  EXPECT_EQ(afterloadingFitZoom(1000, 800, 4000, 3000), 24);
  // A window narrower than its frame would give 0 or less: the zoom stays usable.
  EXPECT_EQ(fitToggleZoom(20, 60, 4000, 3000), 1);
  EXPECT_EQ(afterloadingFitZoom(20, 60, 4000, 3000), 1);
}

TEST(ZoomRules, ImageWindowFitToggleKeepsScrollOnlyWhenGoingTo100) {
  FitToggle to100 = imageWindowFitToggle(50, {300, 201}, 1000, 800, 4000, 3000);
  EXPECT_EQ(to100.zoom, 100);
  ASSERT_TRUE(to100.scroll);
  EXPECT_EQ(*to100.scroll, (ScrollPos{600, 402}));
  FitToggle toFit = imageWindowFitToggle(100, {300, 200}, 1000, 800, 4000, 3000);
  EXPECT_EQ(toFit.zoom, 24);
  EXPECT_FALSE(toFit.scroll);
  EXPECT_EQ(imageWindowFitToggle(100, {}, 1000, 800, 0, 0).zoom, 100);  // nothing loaded
  EXPECT_EQ(resultWindowFitToggle(37, 1000, 800, 4000, 3000), 100);
  EXPECT_EQ(resultWindowFitToggle(100, 1000, 800, 4000, 3000), 24);
}

TEST(ZoomRules, ZoomStepScrollShift) {
  // Image window: from the saved position by half the growth in image pixels, halves to even.
  ZoomStep s = imageWindowZoomStep(100, 25, {1000, 500}, 4000, 3001);
  EXPECT_EQ(s.zoom, 125);
  EXPECT_EQ(s.scroll, (ScrollPos{1500, 500 + 375}));  // 25 × 3001 × 0.005 = 375.125
  ZoomStep back = imageWindowZoomStep(30, -5, {100, 100}, 500, 300);  // −12.5 → −12, −7.5 → −8
  EXPECT_EQ(back.scroll, (ScrollPos{88, 92}));
  // Result window: from the current position by the displayed size.
  ZoomStep r = resultWindowZoomStep(50, 10, {10, 20}, 2000, 1500);
  EXPECT_EQ(r.zoom, 60);
  EXPECT_EQ(r.scroll, (ScrollPos{110, 95}));
}

TEST(ZoomRules, ExactZoomText) {
  EXPECT_EQ(parseExactZoom("250"), 250);
  EXPECT_EQ(parseExactZoom("  1 "), 1);
  EXPECT_EQ(parseExactZoom("1600"), 1600);
  EXPECT_EQ(parseExactZoom("+40"), 40);
  for (const char* bad : {"", "   ", "0", "1601", "-5", "12.5", "12,5", "abc", "1e3", "99999999999999999999"})
    EXPECT_FALSE(parseExactZoom(bad)) << bad;
}

TEST(ZoomRules, CoordinatesCaptionsAndPens) {
  EXPECT_EQ(imageWindowCoordinate(25, 50), 50);
  EXPECT_EQ(imageWindowCoordinate(1, 40), 2);    // 2.5 → 2
  EXPECT_EQ(imageWindowCoordinate(3, 40), 8);    // 7.5 → 8
  EXPECT_EQ(resultWindowCoordinate(1, 40), 2);
  EXPECT_EQ(displayExtent(4000, 24), 960);
  EXPECT_EQ(displayExtent(5, 50), 2);  // 2.5 → 2
  EXPECT_EQ(penWidthForZoom(24), 8);
  EXPECT_EQ(penWidthForZoom(100), 2);
  EXPECT_EQ(penWidthForZoom(800), 1);
  EXPECT_EQ(zoomCaption(24), "24%");
  EXPECT_EQ(fitItemCaption(24), "[Set to 100%]");
  EXPECT_EQ(fitItemCaption(100), "[Fit to window]");
  EXPECT_EQ(afterloadingFitCaption(100), "[Fit to screen]");
}

}  // namespace
}  // namespace qx
