// The 3D views dialog's number fields as the generator reads them: padded numbers, the wrapping
// of the angle fields (`checknumbers`), the conversion of the texts with an error naming the field,
// the projection threshold and the run values of one pass.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "views3d/Projection.h"
#include "views3d/Views3dFields.h"

namespace qx {

// A field whose text is not a number (or is out of the range the generator can work with). The
// message names the field; the run ends before any file of the pass is written.
class Views3dFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number as the dialog writes it into a field: its plain text (plainNumberText), preceded by
// "00" when v <= 9 and by "0" when 9 < v <= 99: "007", "045", "180", 7.5 -> "007.5".
std::string paddedNumber(double value, bool decimalComma = false);

// The number in a field's text: blanks around it allowed, "." and "," both read as the decimal
// separator, an optional exponent; anything else (empty, letters, "inf", "nan") throws
// Views3dFieldError naming `fieldName`.
double fieldNumber(std::string_view text, const std::string& fieldName);
// A whole number (blanks around it allowed), within low..high; else Views3dFieldError naming the
// field and the range.
int fieldWholeNumber(std::string_view text, const std::string& fieldName, int low, int high);

// `checknumbers`: the X, Y and Z fields in turn; a value >= 360 is replaced by the padded text of
// value - 360, and then a value < 0 by the padded text of value + 360 (one correction each, not
// repeated: 360 -> "000", -30 -> "330", 725 -> "365"). A field needing no correction keeps its
// text. Throws Views3dFieldError when a field is not a number (fields before it may have been
// rewritten already, as the dialog does).
void checkAngleFields(Views3dFields& fields, bool decimalComma = false);

// The projection threshold T: the integer of the main window's minimum-contrast text, 15 when it
// does not read as one, at most 255.
int projectionThreshold(const std::string& minContrastText);

// The run values of one pass, read from the fields (step 4 of a pass: theta1, theta2 and the
// shift are taken before checknumbers rewrites the angle fields).
struct Views3dPassValues {
  double x = 0, y = 0, z = 0;   // the angle fields as they read before checknumbers
  double viewingAngle = 0;
  double theta1 = 0, theta2 = 0;
  int zAxisPercent = 40;
  int seam = 1;
  double perspectivePercent = 0;
  int shift = 0;
  double step = 1;
  int repeats = 0;              // 0 when "Stepwise rotation" is not ticked
  int reliefStrength = 80, reliefDensity = 70, reliefOverlay = 40;
};

// Reads every number field the pass needs, in the dialog's order; throws Views3dFieldError for the
// first that is not a number or is out of range. `stereo`: the run's stereo flag.
Views3dPassValues readPassValues(const Views3dFields& fields, bool stereo);

// The projection's settings for a pass: the angle fields as they read after checknumbers (wrapped
// into 0..360 for the sines and cosines, as the projection does anyway), the other values from
// `values`, background from the fields, threshold T and StackImageCount.
ProjectionSettings projectionSettings(const Views3dFields& fields, const Views3dPassValues& values, bool stereo,
                                      int threshold, int stackImageCount);

// The angle a field's text gives, wrapped into 0 <= a < 360.
double wrappedAngle(double degrees);

}  // namespace qx
