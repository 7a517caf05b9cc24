// The zoom the result window takes for a picture of the 3D views generator.
#pragma once
#include <optional>

#include "views3d/Views3dDisplay.h"

namespace qx {

// The fit of a picture `pictureWidth` wide into a result window `windowWidth` wide (its frame),
// leaving room for the frame: round((window width x 100 - 2800) / picture width), never below 1.
int resultFitZoom(int windowWidth, int pictureWidth);

// The zoom for `rule` (nothing for Keep). FitIfSmaller fits only when the window is narrower or
// lower than one view (viewWidth x viewHeight), else shows 100 %.
std::optional<int> resultViewZoom(ResultZoomRule rule, int windowWidth, int windowHeight, int pictureWidth,
                                  int viewWidth, int viewHeight);

}  // namespace qx
