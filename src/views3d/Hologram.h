// Hologram stacking: the series itself, layer by layer, instead of the finished depth map. A pixel
// is kept where its layer is at least as sharp as the layer before and sharper than the one after,
// and is placed at its layer's depth: projected into the right and left views, or collected in the
// point cloud for the interactive 3D window.
#pragma once
#include <string>

#include "app/Host.h"
#include "app/Session.h"
#include "imaging/Picture.h"
#include "views3d/Projection.h"
#include "views3d/Views3dDisplay.h"
#include "views3d/Views3dFields.h"

namespace qx {

class HoloCloud;

struct HologramRun {
  const HologramFields* fields = nullptr;
  ProjectionSettings projection;  // angles, stereo, z axis, perspective, distance, background (seam unused)
  bool interactive = false;       // fill `cloud` instead of the views
  int preferValue = 0;            // the main window's preference and patch values
  int patchValue = 0;
  std::string yText = "0";        // the Y field's text, for the depth-map file name
};

struct HologramViews {
  Picture right, left;                // the projected views (non-interactive)
  Picture depthMapRight, depthMapLeft;  // with "Save depth map"
  std::string savedDepthMapName;      // the depth-map file written, if any
  std::string error;                  // set when the run was refused or failed; nothing more is written
  // A stop request ended the run between layers: the views hold the layers handled so far, no
  // depth map was saved and the cloud was not shown. They are not a finished result.
  bool stopped = false;
};

// "qnHoloMap_rad" + radius text + "_min" + minimum text + "_y" + Y text, then "_p" + patch when
// it is not 0, then "_Lo" + (-preference) or "_Hi" + preference when it is not 0 (no extension).
std::string hologramDepthMapName(const HologramFields& fields, const std::string& yText, int patchValue,
                                 int preferValue);

// Runs hologram stacking over the session's marked list entries (all of one size), in the order
// that paints far layers first. Needs at least two marked entries ("Missing marked images" in
// `error` otherwise; nothing is loaded or written). Non-interactive runs fill the views (and the
// depth maps with "Save depth map", which is saved and listed at the top); interactive runs fill
// `cloud` and hand it to display.showCloud. With "Export layers" one picture per layer is written
// into the current folder. After each layer the host gets jobStep(layers done, layers) and runs
// window messages; a stop request ends the run there. The Mean background needs
// session.stack.backgroundImage of the pictures' size (interactive runs use black without it).
// Errors (unreadable pictures, pictures of different sizes, a file not written) end the run with
// `error` set. Only three layer pictures and three score maps are held at any time.
HologramViews runHologram(Session& session, Host& host, Views3dDisplay& display, const HologramRun& run,
                          HoloCloud& cloud);

}  // namespace qx
