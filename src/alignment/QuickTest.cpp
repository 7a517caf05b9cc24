/*
 * Picks the pair of images for the quick test, formats the hint, makes the automatic alignment
 * choice, and builds the key that decides when to measure again.
 */
#include "alignment/QuickTest.h"

#include <algorithm>
#include <cmath>

#include "app/DecimalText.h"
#include "imaging/Arith.h"

namespace qx {

std::pair<int, int> QuickTestPair(int n) {
  const int mid = n / 2;
  // For n = 10: mid = 5 and d = 1, giving (4, 6). For n = 2 it gives (0, 1), so the two positions
  // always differ.
  const int d = std::max(1, roundHalfEven(0.1 * n));
  return {std::max(0, mid - d), std::min(n - 1, mid + d)};
}

std::string AlignHintText(const QuickTestResult& r, bool decimalComma) {
  return "Shift: " + decimalText(r.shiftPx, 1, decimalComma) + "px (" +
         decimalText(r.shiftPercent, 1, decimalComma) + "%)  Size: " + decimalText(r.sizePercent, 1, decimalComma) +
         "%  Rot: " + decimalText(r.rotationDeg, 1, decimalComma) + "deg";
}

AutoAlignChoice AutomaticAlignChoice(const QuickTestResult& r) {
  AutoAlignChoice c;
  c.size = r.sizePercent >= 0.33;
  c.rotation = r.rotationDeg >= 0.33;
  c.align = r.shiftPercent >= 0.075 || c.size || c.rotation;
  if (!c.align) c.size = c.rotation = false;
  return c;
}

std::string AlignHintKey(const std::vector<std::string>& markedNames) {
  const int m = static_cast<int>(markedNames.size());
  std::string key = std::to_string(m) + "|";
  if (m <= 32) {
    for (const std::string& n : markedNames) key += n + "\n";
  } else {
    // Index round(63 i / 31) for m = 64 runs from 0 to 63, so the first and last names are always
    // in the key.
    for (int i = 0; i <= 31; ++i) key += markedNames[roundHalfEven(double(m - 1) * i / 31.0)] + "\n";
  }
  return key;
}

}  // namespace qx
