#include <gtest/gtest.h>

#include "app/DecimalText.h"

TEST(DecimalText, FixedDecimalsRoundedAsPrintfWithTheUsersSeparator) {
  const struct {
    double value;
    int decimals;
    bool comma;
    const char* text;
  } cases[] = {
      {1.25, 1, false, "1.2"},       // exactly half way: to even
      {1.35, 1, false, "1.4"},       // 1.35000000000000008882 in binary
      {-0.04, 1, false, "-0.0"},     // the sign stays, as the align info box shows it
      {1234.5678, 2, true, "1234,57"},
      {3.0, 0, true, "3"},           // no separator at all
      {0.5, 1, true, "0,5"},
  };
  for (const auto& c : cases) EXPECT_EQ(qx::decimalText(c.value, c.decimals, c.comma), c.text) << c.value;
  EXPECT_EQ(qx::decimalText(12.34), "12.3");  // one decimal and the point by default
}
