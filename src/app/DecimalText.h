// Numbers as the program writes them for people: a fixed number of decimals, and the decimal comma
// where the user's separator is ",".
#pragma once
#include <string>

namespace qx {

// `value` with `decimals` digits after the separator, rounded as printf rounds ("%.*f"), with ","
// for "." when `decimalComma`.
std::string decimalText(double value, int decimals = 1, bool decimalComma = false);

// `value` as its plain text, the way the program writes a number back into a field: the shortest
// of up to 15 significant digits ("7.5", "365", "-1.5", "0.1"), with "," for "." when
// `decimalComma`.
std::string plainNumberText(double value, bool decimalComma = false);

}  // namespace qx
