/*
 * Prepares a depth record for writing, with its green byte zeroed. Derives the record file's name
 * from a stack result's name. Rebuilds a colour-coded depth map from a record by looking each
 * pixel's red byte up in DepthPalette.
 */
#include "views3d/DepthRecordFile.h"

#include <cstring>

#include "stacking/DepthPalette.h"

namespace qx {

Picture depthRecordForFile(const Picture& record) {
  Picture out = record;
  for (int y = 0; y < out.height(); ++y) {
    std::uint8_t* px = out.row(y);
    // Byte 1 of each blue, green, red triple is green.
    for (int x = 0; x < out.width(); ++x) px[3 * x + 1] = 0;
  }
  return out;
}

std::string depthRecordFileName(const std::string& resultFileName, const std::string& parameters,
                                const std::string& extension) {
  const std::string tail = "stk" + parameters + extension;
  if (resultFileName.size() < tail.size() ||
      resultFileName.compare(resultFileName.size() - tail.size(), tail.size(), tail) != 0)
    return {};
  // Example: qnstk_rad3.jpg with parameters _rad3 and extension .jpg loses the tail stk_rad3.jpg,
  // leaving qn, which gets rec_rad3.png.
  return resultFileName.substr(0, resultFileName.size() - tail.size()) + "rec" + parameters + ".png";
}

Picture depthMapFromRecord(const Picture& record) {
  const DepthPaletteTable& palette = DepthPalette();
  Picture out(record.width(), record.height());
  for (int y = 0; y < record.height(); ++y) {
    const std::uint8_t* in = record.row(y);
    std::uint8_t* px = out.row(y);
    // Byte 2 of each triple is red, the depth value that indexes the palette.
    for (int x = 0; x < record.width(); ++x) std::memcpy(px + 3 * x, palette[in[3 * x + 2]].data(), 3);
  }
  return out;
}

}  // namespace qx
