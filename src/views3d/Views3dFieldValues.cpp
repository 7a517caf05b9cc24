/*
 * Converts the dialog's field texts into numbers for a pass, throwing Views3dFieldError that names
 * the field on bad or out-of-range text. readPassValues reads the fields in a fixed order, so the
 * first bad field is the one reported; checkAngleFields rewrites the X, Y and Z texts in place;
 * projectionSettings wraps the angles and copies values and background into the projection's
 * settings.
 */
#include "views3d/Views3dFieldValues.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cmath>

#include "app/DecimalText.h"
#include "stacking/StackParameters.h"

namespace qx {

namespace {

// Only spaces and tabs are removed, from both ends.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string notANumber(const std::string& field, std::string_view text) {
  return field + ": '" + std::string(text) + "' is not a valid number";
}

}  // namespace

std::string paddedNumber(double value, bool decimalComma) {
  const std::string plain = plainNumberText(value, decimalComma);
  // 9.5 is above 9, so it gets a single "0".
  if (value <= 9) return "00" + plain;
  if (value <= 99) return "0" + plain;
  return plain;
}

double fieldNumber(std::string_view text, const std::string& fieldName) {
  std::string number(trimmed(text));
  for (char& c : number)
    if (c == ',') c = '.';
  std::string_view digits = number;
  const bool plus = !digits.empty() && digits.front() == '+';
  if (plus) digits.remove_prefix(1);  // from_chars takes a "-" but not a "+"
  // A lone "+" or a second sign after it, as in "+-5", is refused here; from_chars would otherwise
  // read "-5".
  if (digits.empty() || (plus && (digits.front() == '-' || digits.front() == '+')))
    throw Views3dFieldError(notANumber(fieldName, text));
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars must consume the whole text, so "12abc" fails; it does read "inf" and "nan", which
  // the finiteness test rejects. Example: " +3,5 " becomes "3.5", read as 3.5.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
    throw Views3dFieldError(notANumber(fieldName, text));
  return value;
}

int fieldWholeNumber(std::string_view text, const std::string& fieldName, int low, int high) {
  const std::optional<int> value = trimmedFieldInteger(text);
  // The message quotes the text as given, blanks included.
  if (!value) throw Views3dFieldError(fieldName + ": '" + std::string(text) + "' is not a valid integer value");
  if (*value < low || *value > high)
    throw Views3dFieldError(fieldName + ": " + std::to_string(*value) + " is out of range (" + std::to_string(low) +
                            " to " + std::to_string(high) + ")");
  return *value;
}

void checkAngleFields(Views3dFields& fields, bool decimalComma) {
  struct Field {
    std::string* text;
    const char* name;
  };
  for (const Field& field : {Field{&fields.x, "X"}, Field{&fields.y, "Y"}, Field{&fields.z, "Z"}}) {
    double value = fieldNumber(*field.text, field.name);
    // Only one subtraction: 725 becomes 365, which stays above 360.
    if (value >= 360) {
      value -= 360;
      *field.text = paddedNumber(value, decimalComma);
    }
    // Reached with a correction only for an originally negative value, since a value at or above
    // 360 stays non-negative after one subtraction.
    if (value < 0) *field.text = paddedNumber(value + 360, decimalComma);
  }
}

int projectionThreshold(const std::string& minContrastText) {
  const std::optional<int> value = trimmedFieldInteger(minContrastText);
  // Values above 255 are capped; unreadable text gives 15.
  return std::min(value.value_or(15), 255);
}

Views3dPassValues readPassValues(const Views3dFields& fields, bool stereo) {
  Views3dPassValues v;
  v.zAxisPercent = fieldWholeNumber(fields.zAxis, "Length of Z axis", -10000, 10000);
  v.seam = fieldWholeNumber(fields.seam, "Enlarge pixel depth", 0, 100);
  v.perspectivePercent = fieldNumber(fields.perspective, "Perspective (%)");
  v.x = fieldNumber(fields.x, "X");
  v.y = fieldNumber(fields.y, "Y");
  v.z = fieldNumber(fields.z, "Z");
  if (fields.stepwise) {
    v.step = fieldNumber(fields.step, "Feed rate");
    v.repeats = fieldWholeNumber(fields.repeats, "Repeats", 0, 9999);
  }
  if (stereo) {
    v.viewingAngle = fieldNumber(fields.viewingAngle, "Viewing angle");
    if (!(std::fabs(v.viewingAngle) < 360))
      throw Views3dFieldError("Viewing angle: " + fields.viewingAngle + " is out of range (more than -360 and less than 360)");
    v.shift = fieldWholeNumber(fields.distance, "Distance", -100000, 100000);
    // Y = 0, viewing angle 3: theta1 = -1.5, theta2 = 1.5, half the viewing angle either side of
    // Y.
    v.theta1 = v.y - v.viewingAngle / 2;
    v.theta2 = v.y + v.viewingAngle / 2;
  } else {
    // Without stereo both thetas equal Y, and the viewing angle and shift keep 0.
    v.theta1 = v.theta2 = v.y;
  }
  if (fields.relief) {
    v.reliefStrength = fieldWholeNumber(fields.reliefFields.shadowIntensity, "Shadow intensity (%)", 0, 1000);
    v.reliefDensity = fieldWholeNumber(fields.reliefFields.dotDensity, "Dot density (%)", 0, 100);
    v.reliefOverlay = fieldWholeNumber(fields.reliefFields.structureOverlay, "Structure overlay (%)", 0, 100);
  }
  return v;
}

double wrappedAngle(double degrees) {
  double a = std::fmod(degrees, 360.0);
  // fmod keeps the dividend's sign: -30 stays -30, then becomes 330; 725 gives 5.
  if (a < 0) a += 360.0;
  if (a >= 360.0) a = 0;  // -1e-20 + 360 rounds to 360
  return a;
}

ProjectionSettings projectionSettings(const Views3dFields& fields, const Views3dPassValues& values, bool stereo,
                                      int threshold, int stackImageCount) {
  ProjectionSettings s;
  s.xAngle = wrappedAngle(values.x);
  s.yAngle = wrappedAngle(values.y);
  s.zAngle = wrappedAngle(values.z);
  // The stereo flag comes from the caller, not from the fields.
  s.stereo = stereo;
  s.viewingAngle = values.viewingAngle;
  s.zAxisPercent = values.zAxisPercent;
  s.seam = values.seam;
  s.perspectivePercent = values.perspectivePercent;
  s.shift = values.shift;
  s.threshold = threshold;
  s.background = fields.background;
  s.colourB = fields.backgroundColour.b;
  s.colourG = fields.backgroundColour.g;
  s.colourR = fields.backgroundColour.r;
  s.stackImageCount = stackImageCount;
  return s;
}

}  // namespace qx
