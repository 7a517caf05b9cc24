// What the retouch tools keep between mouse events: the chosen tool, the brush, the clone points,
// the clean-background values and whether the picture was changed since it was last saved.
#pragma once
#include "retouch/BrushColour.h"
#include "retouch/BrushGeometry.h"
#include "retouch/Brushes.h"
#include "retouch/ClonePoints.h"
#include "windows/MouseTools.h"

namespace qx {

struct RetouchState {
  MouseTool tool = MouseTool::Rectangle;
  int brushRadius = kDefaultBrushRadius;
  Bgr brushColour;                 // black
  bool modified = false;           // a brush acted since the last save or discard
  CloneToResultPoints cloneToResult;
  CloneWithinPoints cloneWithin;
  CleanBackgroundSettings cleanBackground;
  // Where the text, scale-bar and clipboard tools act: the last release; x = -1 before any.
  int placeX = -1;
  int placeY = -1;
};

}  // namespace qx
