// The pixel work of the two depth-map commands: flipping the depth and the grey export.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// "Flip depth map": every depth d of the record becomes 255 - d; every pixel of the depth map whose
// colour is not grey (|blue - green| + |red - green| > 40) becomes DepthPalette[255 - d]. Grey
// pixels stay. Only the part both pictures cover is touched.
void FlipDepthMap(Picture& depthRecord, Picture& depthMapImage);

// "Export depth map as grey bitmap": a picture of the record's size whose three channels all hold
// 255 - depth.
Picture DepthRecordToGrey(const Picture& depthRecord);

}  // namespace qx
