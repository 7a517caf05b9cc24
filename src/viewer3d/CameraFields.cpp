/*
 * Reads and formats the 3D window's angle, edge and height fields. Unreadable text never changes a
 * value: each reader hands back the current value or fallback it was given, and the formatters
 * never show "-0".
 */
#include "viewer3d/CameraFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/DecimalText.h"
#include "views3d/Views3dFieldValues.h"

namespace qx {
namespace {

bool readNumber(std::string_view text, double& value) {
  try {
    // fieldNumber signals unreadable text with Views3dFieldError; a readable but infinite value is
    // refused as well.
    value = fieldNumber(text, "");
    return std::isfinite(value);
  } catch (const Views3dFieldError&) {
    return false;
  }
}

// Trims only spaces and tabs.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

double wrappedYaw(double yaw) {
  // fmod keeps yaw's sign, so y lies strictly within -360..360 before the corrections. Examples:
  // 540 gives 180, 190 gives -170, -190 gives 170.
  double y = std::fmod(yaw, 360.0);
  if (y > 180) y -= 360;
  if (y < -180) y += 360;
  return y;
}

std::string angleFieldText(double degrees) {
  std::string text = decimalText(degrees, 0);
  if (text == "-0") text = "0";
  return text;
}

double readAngleField(std::string_view text, double current) {
  double v = 0;
  return readNumber(text, v) ? v : current;
}

float readEdgeField(std::string_view text, float current) {
  double v = 0;
  if (!readNumber(text, v)) return current;
  return static_cast<float>(std::clamp(v, 0.0, 49.0));
}

std::string edgeFieldText(float edgePercent, bool decimalComma) {
  std::string text = decimalText(edgePercent, 1, decimalComma);
  // Drops a zero decimal in the chosen separator: "3.0" or "3,0" becomes "3", while "2.5" stays.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, decimalComma ? ",0" : ".0") == 0)
    text.resize(text.size() - 2);
  if (text == "-0") text = "0";
  return text;
}

int heightFromZAxisText(std::string_view zAxisText, int fallback) {
  const std::string_view t = trimmed(zAxisText);
  long long v = 0;
  // Read as long long so long digit strings clamp instead of overflowing int; a sign other than
  // "-" or any decimal point gives the fallback. Examples: "250" gives 200, "-5" gives 0, "+5" and
  // "12.5" give the fallback.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return fallback;
  return static_cast<int>(std::clamp(v, 0LL, 200LL));
}

}  // namespace qx
