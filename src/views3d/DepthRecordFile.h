// The depth record as a picture file, so the 3D views can be made later from files: written
// losslessly as PNG beside the stack result, red byte the depth value, blue byte the score, green 0.
#pragma once
#include <string>

#include "imaging/Picture.h"

namespace qx {

// The record as it is written: a copy with the (undefined) green byte set to 0.
Picture depthRecordForFile(const Picture& record);

// The record file's name for a stack result's file name: the "stk" before `parameters`
// ("_rad3_sm3_sup15") and `extension` (".jpg") becomes "rec" and the extension ".png":
// qnstk_rad3_sm3_sup15.jpg -> qnrec_rad3_sm3_sup15.png (named like the depth map qnmap_... with
// "rec" for "map"). Empty when the result name does not end in "stk" + parameters + extension.
std::string depthRecordFileName(const std::string& resultFileName, const std::string& parameters,
                                const std::string& extension);

// A colour-coded depth map made of a record's depth values with DepthPalette (the shading source
// of the relief when only the record is at hand).
Picture depthMapFromRecord(const Picture& record);

}  // namespace qx
