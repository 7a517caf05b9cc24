#include "app/DecimalText.h"

#include <cstdio>

namespace qx {

std::string decimalText(double value, int decimals, bool decimalComma) {
  char buf[352];  // room for the largest double in full, with up to 30 decimals
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string text = buf;
  if (decimalComma)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

std::string plainNumberText(double value, bool decimalComma) {
  if (value == 0) value = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string text = buf;
  if (decimalComma)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

}  // namespace qx
