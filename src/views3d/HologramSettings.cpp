/*
 * Turns the hologram fields' texts into numbers: readWholeNumber accepts only a whole decimal text
 * padded with spaces, and each field reader wraps or clamps the result, falling back to its
 * default when the text is refused.
 */
#include "views3d/HologramSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace qx {

bool readWholeNumber(const std::string& text, long long& value) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(' ');
  const std::string digits = text.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(digits.c_str(), &end, 10);
  // strtoll sets ERANGE beyond the long long range, and end must reach the text's end, so "12a" is
  // refused.
  if (errno != 0 || end != digits.c_str() + digits.size()) return false;
  value = v;
  return true;
}

int hologramRadius(const std::string& text) {
  long long v = 0;
  if (!readWholeNumber(text, v)) return 1;
  // Example: -3 % 256 is -3 in C++, plus 256 gives 253, which is then limited to 12; 512 wraps to
  // 0 and gives 1.
  const int byte = static_cast<int>(((v % 256) + 256) % 256);
  if (byte == 0) return 1;
  return std::min(byte, 12);
}

int hologramMinContrast(const std::string& text) {
  long long v = 0;
  if (!readWholeNumber(text, v)) return 45;
  return static_cast<int>(std::clamp<long long>(v, 0, 255));
}

int hologramTolerance(const std::string& text) {
  long long v = 0;
  if (!readWholeNumber(text, v)) return 20;
  return static_cast<int>(std::clamp<long long>(v, 0, 255));
}

int hologramBunch(const std::string& text) {
  long long v = 0;
  if (!readWholeNumber(text, v)) return 1;
  return static_cast<int>(std::clamp<long long>(v, 1, 30));
}

int hologramMinScore(const HologramFields& fields) {
  // Example: tolerance 20 gives a minimum score of 235.
  if (fields.basis == HologramBasis::TargetColour) return 255 - hologramTolerance(fields.tolerance);
  return hologramMinContrast(fields.minContrast);
}

}  // namespace qx
