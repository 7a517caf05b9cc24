// The result window's rules that do not depend on widgets.
#include "windows/ResultWindowRules.h"

namespace qx {

std::string flipItemCaption(ResultView view) {
  return view == ResultView::DepthMap ? "[&Flip view=] Depth map" : "[&Flip view=] Result";
}

std::string flipWindowCaption(ResultView view) {
  return view == ResultView::DepthMap ? "QUARNEX: Depth map" : "QUARNEX: Result";
}

// On Image0, None also flips and only Averaging does not. On Image1, None does not flip either, so
// a flip there needs a shown operation.
bool doubleClickFlips(bool onSecondImage, Operation currentOperation) {
  if (onSecondImage) return currentOperation != Operation::None && currentOperation != Operation::Averaging;
  return currentOperation != Operation::Averaging;
}

// The displayed picture also becomes the background image. The depth map and its flag are
// untouched, so make3DEnabled stays false until a depth map exists.
void useAsStackingResult(StackRecords& s, const Picture& displayed) {
  s.resultImage = displayed;
  s.backgroundImage = displayed;
  s.resultExists = true;
}

// Only the depth map and its flag change; the result and background images are left as they are.
void useAsDepthMap(StackRecords& s, const Picture& displayed) {
  s.depthMapImage = displayed;
  s.depthMapExists = true;
}

}  // namespace qx
