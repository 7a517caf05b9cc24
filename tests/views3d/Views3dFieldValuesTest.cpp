// The 3D views dialog's number fields: padded numbers, checknumbers, conversion errors, threshold.
#include <gtest/gtest.h>

#include <string>

#include "views3d/Views3dFieldValues.h"

namespace qx {
namespace {

// The expectations set the rule: whole values pad to three digits, so 7 gives "007". Fractional
// values give "007.5" for 7.5, but "09.5" for 9.5 and "99.5" for 99.5.
TEST(Views3dFieldValues, PaddedNumbers) {
  EXPECT_EQ(paddedNumber(7), "007");
  EXPECT_EQ(paddedNumber(45), "045");
  EXPECT_EQ(paddedNumber(180), "180");
  EXPECT_EQ(paddedNumber(7.5), "007.5");
  EXPECT_EQ(paddedNumber(7.5, true), "007,5");
  EXPECT_EQ(paddedNumber(0), "000");
  EXPECT_EQ(paddedNumber(9), "009");
  EXPECT_EQ(paddedNumber(9.5), "09.5");   // 9 < v <= 99
  EXPECT_EQ(paddedNumber(99), "099");
  EXPECT_EQ(paddedNumber(99.5), "99.5");
  EXPECT_EQ(paddedNumber(100), "100");
  EXPECT_EQ(paddedNumber(359.9), "359.9");
}

struct AngleCase {
  std::string typed;
  std::string written;
};

// Each angle is wrapped by a single ±360, so 725 gives "365" and -400 gives "00-40". Values 0 to
// 359 keep their typed text, even " 12 ". Only rewritten values are padded, using the point unless
// decimalComma is passed.
TEST(Views3dFieldValues, CheckNumbersWrapsEachAngleFieldOnce) {
  const AngleCase cases[] = {{"360", "000"}, {"-30", "330"},  {"725", "365"},  {"0", "0"},     {"5", "5"},
                             {"359", "359"}, {"365", "005"},  {"-360", "000"}, {"-400", "00-40"}, {"7.5", "7.5"},
                             {"367,5", "007.5"}, {"-0.5", "359.5"}, {" 12 ", " 12 "}};
  for (const AngleCase& c : cases) {
    for (int axis = 0; axis < 3; ++axis) {
      Views3dFields f;
      // A reference to the chosen member lets the same case run on X, Y and Z in turn.
      std::string& field = axis == 0 ? f.x : axis == 1 ? f.y : f.z;
      field = c.typed;
      checkAngleFields(f);
      EXPECT_EQ(field, c.written) << "typed " << c.typed << " in field " << axis;
    }
  }
  Views3dFields f;
  f.x = "360";
  f.y = "-30";
  f.z = "725";
  checkAngleFields(f, true);
  EXPECT_EQ(f.x, "000");
  EXPECT_EQ(f.y, "330");
  EXPECT_EQ(f.z, "365");
  f.y = "367.5";
  checkAngleFields(f, true);  // the user's decimal comma in the rewritten text
  EXPECT_EQ(f.y, "007,5");
}

TEST(Views3dFieldValues, AFieldThatIsNotANumberIsNamedInTheError) {
  Views3dFields f;
  f.y = "abc";
  try {
    checkAngleFields(f);
    FAIL() << "no error";
  } catch (const Views3dFieldError& e) {
    EXPECT_EQ(std::string(e.what()), "Y: 'abc' is not a valid number");
  }
  // Empty or blank text, a second point, trailing letters, inf or nan, doubled signs and hex are
  // all refused.
  for (const char* bad : {"", " ", "1.2.3", "1x", "inf", "nan", "+-1", "--1", "0x10"}) {
    EXPECT_THROW(fieldNumber(bad, "X"), Views3dFieldError) << bad;
  }
  // Surrounding spaces are trimmed, a decimal comma is read as a point, a leading plus is allowed
  // and an exponent is accepted.
  EXPECT_EQ(fieldNumber(" 7,5 ", "X"), 7.5);
  EXPECT_EQ(fieldNumber("+3", "X"), 3);
  EXPECT_EQ(fieldNumber("-3.25", "X"), -3.25);
  EXPECT_EQ(fieldNumber("1e2", "X"), 100);

  Views3dFields g;
  // The letter O in place of a zero fails the integer check. The error names the field by its
  // dialog label.
  g.zAxis = "4O";
  try {
    readPassValues(g, true);
    FAIL() << "no error";
  } catch (const Views3dFieldError& e) {
    EXPECT_EQ(std::string(e.what()), "Length of Z axis: '4O' is not a valid integer value");
  }
  g = {};
  g.seam = "-1";
  EXPECT_THROW(readPassValues(g, true), Views3dFieldError);
  g = {};
  g.distance = "1.5";
  EXPECT_THROW(readPassValues(g, true), Views3dFieldError);
  g.stereo = false;
  // Distance is checked only on a stereo read.
  EXPECT_NO_THROW(readPassValues(g, false));  // "Distance" is not read without stereo
  g = {};
  g.viewingAngle = "400";
  EXPECT_THROW(readPassValues(g, true), Views3dFieldError);
  g = {};
  g.stepwise = true;
  g.step = "x";
  EXPECT_THROW(readPassValues(g, true), Views3dFieldError);
}

TEST(Views3dFieldValues, RunValuesAndProjectionSettings) {
  Views3dFields f;
  f.y = "10";
  f.viewingAngle = "3";
  Views3dPassValues v = readPassValues(f, true);
  // A stereo read puts theta1 and theta2 at y ∓ viewingAngle/2: 10 − 1.5 = 8.5 and 10 + 1.5 =
  // 11.5. A read without stereo gives both as y.
  EXPECT_EQ(v.theta1, 8.5);
  EXPECT_EQ(v.theta2, 11.5);
  v = readPassValues(f, false);
  EXPECT_EQ(v.theta1, 10);
  EXPECT_EQ(v.theta2, 10);
  EXPECT_EQ(v.repeats, 0);  // not stepwise

  f.x = "365";
  f.perspective = "12,5";
  f.background = ProjectionBackground::Colour;
  f.backgroundColour = Rgb{1, 2, 3};
  v = readPassValues(f, true);
  // The threshold 20 and stack image count 7 pass straight through. xAngle 5 is "365" after one
  // wrap, and "12,5" reads as 12.5 percent.
  const ProjectionSettings s = projectionSettings(f, v, true, 20, 7);
  EXPECT_EQ(s.xAngle, 5);
  EXPECT_EQ(s.yAngle, 10);
  EXPECT_EQ(s.perspectivePercent, 12.5);
  EXPECT_EQ(s.threshold, 20);
  EXPECT_EQ(s.stackImageCount, 7);
  EXPECT_EQ(s.colourR, 1);
  EXPECT_EQ(s.colourG, 2);
  EXPECT_EQ(s.colourB, 3);
  EXPECT_TRUE(s.stereo);
}

TEST(Views3dFieldValues, ThresholdFromTheMinimumContrastText) {
  // Unreadable or empty text falls back to 15. Values above 255 are clamped to 255.
  EXPECT_EQ(projectionThreshold("15"), 15);
  EXPECT_EQ(projectionThreshold(" 40 "), 40);
  EXPECT_EQ(projectionThreshold("abc"), 15);
  EXPECT_EQ(projectionThreshold(""), 15);
  EXPECT_EQ(projectionThreshold("300"), 255);
  EXPECT_EQ(projectionThreshold("255"), 255);
}

}  // namespace
}  // namespace qx
