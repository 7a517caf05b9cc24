/*
 * Maps a result-zoom rule and the window, picture and view sizes to a zoom percentage, or none
 * when the zoom stays.
 */
#include "views3d/ResultViewZoom.h"

#include <algorithm>

#include "imaging/Arith.h"

namespace qx {

int resultFitZoom(int windowWidth, int pictureWidth) {
  if (pictureWidth <= 0) return 100;
  // Window 828, picture 400: (82800 - 2800) / 400 = 200; windows under 28 wide go negative, hence
  // the floor of 1.
  const double z = (windowWidth * 100.0 - 2800.0) / pictureWidth;
  return std::max(1, static_cast<int>(roundHalfEven(z)));
}

std::optional<int> resultViewZoom(ResultZoomRule rule, int windowWidth, int windowHeight, int pictureWidth,
                                  int viewWidth, int viewHeight) {
  switch (rule) {
    case ResultZoomRule::Keep: return std::nullopt;
    case ResultZoomRule::Full: return 100;
    case ResultZoomRule::Fit: return resultFitZoom(windowWidth, pictureWidth);
    case ResultZoomRule::FitIfSmaller:
      if (windowWidth < viewWidth || windowHeight < viewHeight) return resultFitZoom(windowWidth, pictureWidth);
      return 100;
  }
  return std::nullopt;
}

}  // namespace qx
