// The two depth-map commands of the Options menu: "Flip depth map" and "Export depth map as grey
// bitmap".
#pragma once
#include <string>

namespace qx {

class Host;
struct Session;

// The file the grey export writes into CurrentFolder.
inline constexpr const char* kGreyDepthMapName = "depthmap_grey.bmp";

// `flipDepthMap`: with a stacking result, every depth d becomes 255 - d in DepthRecord and
// the coloured pixels of DepthMapImage take the palette colour of 255 - d. Without a result it
// does nothing. Returns whether anything was flipped.
bool flipDepthMap(Session& session, Host& host);

// `exportGreyDepthMap`: with a stacking result, writes CurrentFolder +
// "depthmap_grey.bmp" (24-bit bitmap, all channels 255 - depth, whatever the save-as option).
// Then in every case: LastSavedName = that name, the file is loaded into CurrentImage, listed
// unmarked as "depthmap_grey.bmp" at position 0 unless already listed (ending the placeholder of an
// empty list), and shown in the result window.
// Without a result and without an earlier export the load fails with an ImageError naming the
// file; nothing is listed then.
void exportGreyDepthMap(Session& session, Host& host);

}  // namespace qx
