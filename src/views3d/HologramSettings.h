// The hologram group's number fields as a run reads them: texts as the user typed them, turned into
// the values the run works with by fixed, forgiving rules (a field that does not hold a number
// gives its default).
#pragma once
#include <string>

#include "views3d/Views3dFields.h"

namespace qx {

// The whole text as a decimal integer (surrounding spaces allowed); false when it is not one.
bool readWholeNumber(const std::string& text, long long& value);

// "Filter radius": the integer taken modulo 256 as a byte holds it (-3 gives 253), then 0 gives 1
// and values above 12 give 12; unreadable gives 1.
int hologramRadius(const std::string& text);
// "Minimum contrast": 0..255; unreadable gives 45.
int hologramMinContrast(const std::string& text);
// "Tolerance": 0..255; unreadable gives 20.
int hologramTolerance(const std::string& text);
// "Bunch (images)": 1..30; unreadable gives 1.
int hologramBunch(const std::string& text);

// The minimum score of a run: the minimum contrast, or 255 - tolerance for the target colour.
int hologramMinScore(const HologramFields& fields);

}  // namespace qx
