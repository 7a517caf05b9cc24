// The view-name rule of the 3D views generator: text(theta), the part of a view's file name after
// the prefix and layout code, e.g. "zax40_pd1_vie3_x0_y0_z0.jpg".
#pragma once
#include <optional>
#include <string>

#include "views3d/Views3dFields.h"

namespace qx {

struct ViewNameParts {
  const Views3dFields* fields = nullptr;
  bool hologram = false;
  int patchValue = 0;    // the main window's patch and preference values (hologram names)
  int preferValue = 0;
  std::optional<int> stepCounter;  // with "Stepwise rotation"
  std::string saveAsExtension;     // ".jpg", ".png", ... (settled, never "asis")
  bool decimalComma = false;       // how theta is written
};

// text(theta):
// - projection: "zax" + Z axis text, "_per" + perspective text unless it is "0", "_pd" + enlargement
//   text + "_vie" + viewing angle text, "_dst" + distance text unless it is "0";
// - hologram: "holo_zax" + Z axis text + "_vie" + viewing angle text + "_rad" + filter radius text +
//   "_min" + minimum contrast text, "_p" + patch unless 0, "_Lo" + (-preference) when negative or
//   "_Hi" + preference when positive;
// - with stepwise rotation "_" + the padded step counter;
// - always "_x" + X text + "_y" + theta as a plain number + "_z" + Z text + the save extension.
std::string viewNameText(const ViewNameParts& parts, double theta);

// Layout codes put between the prefix and text(theta).
inline constexpr const char* kAnaglyphCode = "recy_";

}  // namespace qx
