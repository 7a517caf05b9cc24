// Which double clicks in the result window flip between result and depth map.
#include <gtest/gtest.h>

#include "windows/ResultWindowRules.h"

namespace qx {
namespace {

// With no operation only the first image flips. Averaging never flips. Every other operation in
// the table flips for both images.
TEST(ResultWindowRules, DoubleClickFlipsUnlessAnAverageIsShown) {
  struct Case {
    Operation operation;
    bool firstImageFlips, secondImageFlips;
  };
  const Case cases[] = {
      {Operation::None, true, false},          {Operation::FocusStacking, true, true},
      {Operation::ColourStacking, true, true}, {Operation::BackgroundCorrection, true, true},
      {Operation::Averaging, false, false},    {Operation::AddSubtract, true, true},
      {Operation::WhiteBalance, true, true},
  };
  for (const Case& c : cases) {
    // The operation's integer value labels the case that failed.
    EXPECT_EQ(doubleClickFlips(false, c.operation), c.firstImageFlips) << static_cast<int>(c.operation);
    EXPECT_EQ(doubleClickFlips(true, c.operation), c.secondImageFlips) << static_cast<int>(c.operation);
  }
}

}  // namespace
}  // namespace qx
