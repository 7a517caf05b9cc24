// The shared state of one running program: folder, image list, options, the working pictures and
// the records of the last stack. Commands take a Session& and a Host&.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "imaging/Picture.h"

namespace qx {

// How result files are named and written (Options menu and File menu state).
struct NamingState {
  std::string saveAsExtension = "asis";  // "asis", ".bmp", ".jpg", ".gif", ".png"
  bool saveAsOriginal = true;            // the option "[Save as]= Original" is chosen
  std::string resultPrefix = "qn";
  std::string originalNamePart;          // "_" + first marked name without extension, or empty
  bool addOriginalName = false;          // menu item addoriname
  bool nameWithTimeStamp = false;
  bool saveDepthMap = false;             // CbAutosave
  int subfolderNumber = 0;               // > 0 while a subfolder-stacking run is in progress
  std::string lastSaveFolder;
};

// The records of the last stack; they live until the next stack and are reused while
// stackValid holds.
struct StackRecords {
  Picture runningResult;
  Picture scoreRecord;
  Picture topPixelImage;
  Picture topPixelRecord;
  Picture resultImage;      // the stacked picture
  Picture depthRecord;      // blue = score, red = depth value (127 = not established), green unused
  Picture depthMapImage;    // colour-coded depth map
  Picture backgroundImage;
  Picture darkestImage;
  Picture brightestImage;
  Picture overlayImage;
  std::vector<std::uint32_t> meanAccumulator;  // per channel sums of the background statistics
  int meanCount = 0;

  bool stackValid = false;
  bool backgroundValid = false;
  bool resultExists = false;
  bool depthMapExists = false;
  int stackImageCount = 0;  // n of the last stack
};

}  // namespace qx
