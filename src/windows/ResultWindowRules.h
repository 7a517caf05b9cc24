// The result window's rules that do not depend on widgets: what the flip shows, which double clicks
// flip, and how a displayed picture becomes the stacking result or the depth map for 3D.
#pragma once
#include <string>

#include "app/Session.h"
#include "imaging/Picture.h"

namespace qx {

// What the result window shows, named after the flip item's caption.
enum class ResultView { Result, DepthMap };

std::string flipItemCaption(ResultView view);    // "[&Flip view=] Result" / "[&Flip view=] Depth map"
std::string flipWindowCaption(ResultView view);  // "QUARNEX: Result" / "QUARNEX: Depth map"

// A double click on Image0 flips unless the shown result is an average; on Image1 only when an
// operation is shown that is not an average.
bool doubleClickFlips(bool onSecondImage, Operation currentOperation);

// "Make 3D images" is offered exactly when both a result and a depth map exist.
inline bool make3DEnabled(const StackRecords& s) { return s.resultExists && s.depthMapExists; }

// "Use this as stacking result for 3D ..." and "Copy to right window": the displayed picture becomes
// `ResultImage` and `BackgroundImage`; `ResultExists` is set.
void useAsStackingResult(StackRecords& s, const Picture& displayed);
// "Use this as depth map for 3D ...": the displayed picture becomes `DepthMapImage`;
// `DepthMapExists` is set.
void useAsDepthMap(StackRecords& s, const Picture& displayed);

// Synopsis captions.
inline const char* synopsisItemCaption(bool on) { return on ? "[Synopsis=]ON" : "[Synopsis=] OFF"; }

}  // namespace qx
