// The result window's rules that do not depend on widgets.
#include "windows/ResultWindowRules.h"

namespace qx {

std::string flipItemCaption(ResultView view) {
  return view == ResultView::DepthMap ? "[&Flip view=] Depth map" : "[&Flip view=] Result";
}

std::string flipWindowCaption(ResultView view) {
  return view == ResultView::DepthMap ? "QUARNEX: Depth map" : "QUARNEX: Result";
}

bool doubleClickFlips(bool onSecondImage, int currentOperation) {
  if (onSecondImage) return currentOperation != 0 && currentOperation != 8;
  return currentOperation != 8;
}

void useAsStackingResult(StackRecords& s, const Picture& displayed) {
  s.resultImage = displayed;
  s.backgroundImage = displayed;
  s.resultExists = true;
}

void useAsDepthMap(StackRecords& s, const Picture& displayed) {
  s.depthMapImage = displayed;
  s.depthMapExists = true;
}

}  // namespace qx
