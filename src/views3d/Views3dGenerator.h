// The 3D views generator behind the dialog's "Go": one or more passes (stepwise rotation), each
// rendering the right and left views by projection or hologram stacking and writing them in the
// chosen layout, listed in the image list and shown in the windows.
#pragma once
#include <string>

#include "app/Host.h"
#include "app/Session.h"
#include "stacking/StackParameters.h"
#include "views3d/Views3dDisplay.h"
#include "views3d/Views3dFields.h"

namespace qx {

class HoloCloud;

// The main window's values the generator reads besides the session: the expert panel's minimum
// contrast text (the projection threshold T), preference and patch (hologram runs), and the
// display time of the animated GIF dialog (rocking GIF).
struct Views3dContext {
  std::string minContrastText = "15";
  int preferValue = 0;
  int patchValue = 0;
  int gifDisplayMs = 100;  // the animated GIF dialog's "msec per frame"
};

// The information boxes of "Go"; after them nothing has changed.
inline constexpr const char* kMissingMarkedImagesText = "Missing marked images";
inline constexpr const char* kNoStackForViewsText = "Stacked image and/or depth map not defined";
inline constexpr const char* kNoInteractive3DText = "The interactive 3D window is not available.";

// Runs "Go". `fields` is read at every pass and its angle fields are rewritten (wrapped into
// 0..360, stepped), so the caller shows them again afterwards. Returns false when the run was
// refused or ended with an error (the message has been shown through `host`); the depth record is
// never left altered. `cloud` is the program's point cloud, filled by interactive hologram runs.
bool runViews3d(Session& session, Host& host, Views3dDisplay& display, Views3dFields& fields,
                const Views3dContext& context, HoloCloud& cloud);

}  // namespace qx
