/*
 * Builds a view file name's tail from the dialog's field texts as typed (hologram or projection
 * parts), an optional step counter and theta, the only part formatted from a number.
 */
#include "views3d/ViewNames.h"

#include "app/DecimalText.h"
#include "views3d/Views3dFieldValues.h"

namespace qx {

std::string viewNameText(const ViewNameParts& parts, double theta) {
  const Views3dFields& f = *parts.fields;
  std::string text;
  if (parts.hologram) {
    text = "holo_zax" + f.zAxis + "_vie" + f.viewingAngle + "_rad" + f.hologram.filterRadius + "_min" +
           f.hologram.minContrast;
    if (parts.patchValue != 0) text += "_p" + std::to_string(parts.patchValue);
    if (parts.preferValue < 0) text += "_Lo" + std::to_string(-parts.preferValue);
    if (parts.preferValue > 0) text += "_Hi" + std::to_string(parts.preferValue);
  } else {
    text = "zax" + f.zAxis;
    if (f.perspective != "0") text += "_per" + f.perspective;
    text += "_pd" + f.seam + "_vie" + f.viewingAngle;
    if (f.distance != "0") text += "_dst" + f.distance;
  }
  if (parts.stepCounter) {
    text += '_';
    // Step 7 is written as "007", with no decimal comma option.
    text += paddedNumber(*parts.stepCounter);
  }
  text += "_x";
  text += f.x;
  text += "_y";
  // X and Z go in as the user typed them; theta alone is formatted here, with a comma when
  // decimalComma is set.
  text += plainNumberText(theta, parts.decimalComma);
  text += "_z";
  text += f.z;
  text += parts.saveAsExtension;
  return text;
}

}  // namespace qx
