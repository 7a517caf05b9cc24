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
};

// Runs hologram stacking over the session's marked list entries. Needs at least two marked
// entries. Reports progress through the session's job and `host`; honours a stop request between
// layers.
HologramViews runHologram(Session& session, Host& host, Views3dDisplay& display, const HologramRun& run,
                          HoloCloud& cloud);

}  // namespace qx
