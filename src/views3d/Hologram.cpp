#include "views3d/Hologram.h"

namespace qx {

// Placeholder until hologram stacking lands.
HologramViews runHologram(Session&, Host&, Views3dDisplay&, const HologramRun&, HoloCloud&) {
  HologramViews views;
  views.error = "Hologram stacking is not available yet";
  return views;
}

}  // namespace qx
