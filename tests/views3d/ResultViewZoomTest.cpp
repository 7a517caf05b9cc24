// The result window's zoom for the pictures of the 3D views generator.
#include <gtest/gtest.h>

#include "views3d/ResultViewZoom.h"

namespace qx {
namespace {

// Fit divides the window width (times 100, less 2800) by the picture width, rounds half to even
// and never goes below 1; FitIfSmaller does the same only when the window is narrower or lower
// than the view, otherwise 100.
TEST(ResultViewZoom, EachRuleGivesItsZoom) {
  struct Case {
    const char* name;
    ResultZoomRule rule;
    int windowW, windowH, pictureW, viewW, viewH;
    // An empty zoom is expected for Keep, which computes none.
    std::optional<int> zoom;
  };
  // A window 828 wide fits 800 picture pixels at 100 %: (828 x 100 - 2800) / 800 = 100.
  const Case cases[] = {
      {"keep", ResultZoomRule::Keep, 400, 300, 1000, 1000, 800, std::nullopt},
      {"full", ResultZoomRule::Full, 400, 300, 1000, 1000, 800, 100},
      {"fit", ResultZoomRule::Fit, 828, 600, 800, 400, 300, 100},
      {"fit of a side-by-side pair", ResultZoomRule::Fit, 828, 600, 1600, 800, 600, 50},
      {"fit rounds half to even", ResultZoomRule::Fit, 33, 600, 200, 100, 100, 2},   // 500/200 = 2.5
      {"fit never below 1", ResultZoomRule::Fit, 20, 600, 200, 100, 100, 1},
      {"smaller window, narrower", ResultZoomRule::FitIfSmaller, 628, 900, 1200, 1200, 800, 50},
      {"smaller window, lower", ResultZoomRule::FitIfSmaller, 1400, 700, 1200, 1200, 800, 114},  // 137200/1200
      {"window holds the view", ResultZoomRule::FitIfSmaller, 1400, 900, 1200, 1200, 800, 100},
  };
  // For example, the side-by-side pair gives (828 x 100 - 2800) / 1600 = 50.
  for (const Case& c : cases)
    EXPECT_EQ(resultViewZoom(c.rule, c.windowW, c.windowH, c.pictureW, c.viewW, c.viewH), c.zoom) << c.name;
}

}  // namespace
}  // namespace qx
