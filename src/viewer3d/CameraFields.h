// The interactive 3D window's text fields: the three rotation fields, the edge field and the
// height the window takes over from the 3D views dialog.
#pragma once
#include <string>
#include <string_view>

namespace qx {

// Yaw wrapped into -180..180 for display.
double wrappedYaw(double yaw);
// An angle as the rotation fields show it: a whole number ("0" format), never "-0".
std::string angleFieldText(double degrees);
// The angle a rotation field's text gives ("." or "," as decimal separator); `current` when the
// text does not read as a number.
double readAngleField(std::string_view text, double current);

// The edge field: the text read with "." or "," as decimal separator (`current` when unreadable),
// limited to 0..49.
float readEdgeField(std::string_view text, float current);
// The edge as the field shows it ("0.#"): "3", "2.5", "12.3".
std::string edgeFieldText(float edgePercent, bool decimalComma = false);

// The height slider's value when a model or cloud is shown: the 3D views dialog's Z axis text when
// it reads as a whole number (limited to 0..200), else `fallback`.
int heightFromZAxisText(std::string_view zAxisText, int fallback);

}  // namespace qx
