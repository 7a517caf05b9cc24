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

}  // namespace qx
