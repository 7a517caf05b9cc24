// The focus-stacking parameters: the table of the expert panel's number fields (defaults, ranges,
// how their texts are read, their command-line options), the parameter set a stack runs with, the
// part of the result names that records it, and which changes make the last stack's records unusable.
#pragma once
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qx {

// A field text that must be a number but is not (the stack ends with this error before any
// image is loaded). what() names the field and quotes the text.
class ParameterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AlignMode { Off, Once, Twice };  // radio buttons "Off", "1x", "2x"

// "Use as stacking background"; the numbers are the background mode codes 0..5.
enum class BackgroundMode : int { Darkest = 0, Brightest = 1, Mean = 2, DarkBright = 3, LastImage = 4, Colour = 5 };

struct BackgroundColour {
  std::uint8_t red = 0, green = 128, blue = 0;  // the target-colour bar starts green
  friend bool operator==(const BackgroundColour&, const BackgroundColour&) = default;
};

// The expert panel's number fields, which quarnex-cli stack also takes as options.
enum class StackField { Radius, MinScore, Smoothing, Prefer, Patch, MixIn };

// Everything the program knows about one number field, in one place: the panel, the command line,
// the stack's reading of the texts and the defaults of StackParameters all come from kStackFields.
struct StackFieldRule {
  StackField field;
  const char* name;  // the panel's caption; a "not a number" error names the field by it
  int defaultValue;  // the panel's starting text
  int low, high;     // a number is clamped to low..high
  // Blanks after the number are ignored too (otherwise only blanks before it).
  bool trimmed = false;
  // The value of a text that is not a number; without one the stack ends with ParameterError.
  std::optional<int> fallback = std::nullopt;
  // While typing, a number of rewriteFrom or more is replaced by `high`; with digitFirstOnly only
  // when the text starts with a digit (a blank or sign in front keeps it as typed).
  std::optional<int> rewriteFrom = std::nullopt;
  bool digitFirstOnly = false;
  const char* option;  // quarnex-cli stack --<option> N
  const char* help;    // the option's help line, range included (the default is added)
};

inline constexpr StackFieldRule kStackFields[] = {
    {.field = StackField::Radius, .name = "Radius (1 - 12)", .defaultValue = 3, .low = 1, .high = 12,
     .fallback = 3, .rewriteFrom = 13, .digitFirstOnly = true,
     .option = "radius", .help = "contrast radius 1-12"},
    // No fallback for the minimum score: the passes after the layers need it as a number.
    {.field = StackField::MinScore, .name = "Minimum score/noise suppression", .defaultValue = 15, .low = 0,
     .high = 255, .rewriteFrom = 256, .digitFirstOnly = true,
     .option = "min-score", .help = "minimum score / noise suppression 0-255"},
    {.field = StackField::Smoothing, .name = "Smoothing (* radius)", .defaultValue = 3, .low = 0,
     .high = std::numeric_limits<int>::max(), .fallback = 0,
     .option = "smooth", .help = "depth smoothing factor x radius, 0 = off"},
    {.field = StackField::Prefer, .name = "Prefer (top +/- bottom) %", .defaultValue = 0, .low = -100, .high = 100,
     .trimmed = true, .fallback = 0,
     .option = "prefer", .help = "prefer top (+) or bottom (-) frames, percent -100..100"},
    {.field = StackField::Patch, .name = "Patch size (+/-) pixel", .defaultValue = 0, .low = -99, .high = 99,
     .trimmed = true, .fallback = 0,
     .option = "patch", .help = "widen (+) or shrink (-) sharp patches by N pixels, -99..99"},
    // No fallback either. A byte reading would turn 300 into 44 and -1 into 255, so a number outside
    // 0..100 is clamped instead, as typing into the field does for 100 and more.
    {.field = StackField::MixIn, .name = "Mix in sharp top pixels %", .defaultValue = 0, .low = 0, .high = 100,
     .rewriteFrom = 100,
     .option = "mix-in", .help = "percent of sharp top pixels mixed into the result 0-100"},
};

constexpr const StackFieldRule& stackField(StackField field) { return kStackFields[static_cast<int>(field)]; }
static_assert([] {
  for (int i = 0; i < static_cast<int>(std::size(kStackFields)); ++i)
    if (static_cast<int>(kStackFields[i].field) != i) return false;
  return true;
}(), "kStackFields lists the fields in StackField order");

// The field's starting text ("3", "15", ...).
std::string defaultText(StackField field);

// Everything a stack reads from the expert panel and the Options menu, as values.
struct StackParameters {
  int contrastRadius = stackField(StackField::Radius).defaultValue;
  int minScore = stackField(StackField::MinScore).defaultValue;
  std::string minScoreText = defaultText(StackField::MinScore);  // result names quote the text, not the value
  int depthSmoothFactor = stackField(StackField::Smoothing).defaultValue;
  std::string depthSmoothText = defaultText(StackField::Smoothing);
  int preferValue = stackField(StackField::Prefer).defaultValue;
  int patchValue = stackField(StackField::Patch).defaultValue;
  int mixInPercent = stackField(StackField::MixIn).defaultValue;
  bool saveDepthMap = false;          // saveDepthMapBox
  AlignMode alignMode = AlignMode::Off;
  bool resizeAlign = true;            // "[Resize during alignment]" / "+ Size"
  bool rotationAlign = true;          // "[Correct rotation w/ alignment]" / "+ Rotation"
  int skipCount = 0;                  // 0, 1, 2, 4 or 9
  BackgroundMode backgroundMode = BackgroundMode::Mean;
  BackgroundColour backgroundColour;  // used by BackgroundMode::Colour
  bool exportSteps = false;           // "[Export stacking steps]"

  // PreferFactor of the contrast weighting: prefer value x 0.02 - 0.03.
  double preferFactor() const { return preferValue * 0.02 - 0.03; }
  // Radius of the score-weighted depth smoothing: factor x radius, at most 100 (0 = off).
  int smoothingRadius() const;
  // Window radius of the block depth fill: factor x 6 x radius, at most 150.
  int blockFillRadius() const;
  bool aligning() const { return alignMode != AlignMode::Off; }
};

// The texts of the expert panel's number fields, as they stand (defaults = the panel's defaults).
struct StackParameterTexts {
  std::string radius = defaultText(StackField::Radius);
  std::string minScore = defaultText(StackField::MinScore);
  std::string smoothing = defaultText(StackField::Smoothing);
  std::string prefer = defaultText(StackField::Prefer);
  std::string patch = defaultText(StackField::Patch);
  std::string mixIn = defaultText(StackField::MixIn);

  std::string& operator[](StackField field);
  const std::string& operator[](StackField field) const;
};

// "Integer of the text": optional leading blanks, an optional sign and decimal digits, nothing
// after them, within the 32-bit range. Anything else is not a number.
std::optional<int> fieldInteger(std::string_view text);
// The same after trimming blanks at both ends.
std::optional<int> trimmedFieldInteger(std::string_view text);

// The value of a field's text as a stack reads it: the number (trimmed if the field says so) or
// the field's fallback, clamped to its range. A text that is not a number in a field without a
// fallback throws ParameterError naming the field and quoting the text.
int fieldValue(StackField field, std::string_view text);

// What the field's change handler makes of a freshly typed text: the rewritten text (radius 13 and
// more becomes "12", ...), or the text unchanged.
std::string editedFieldText(StackField field, std::string_view text);

// The panel's texts and the options read as one parameter set, as a stack does when it starts:
// each text goes through its change handler's rule, then fieldValue. The options part (save depth
// map, alignment, skip, background, export steps) is taken from `options`. Throws ParameterError
// for the first field in kStackFields order whose text must be a number and is not.
StackParameters readStackParameters(const StackParameterTexts& texts, const StackParameters& options = {});

// The part of the result names that records the parameters, in file-name order: "_rad3", "_sm" and
// "_sup" with the texts as typed (when their values are above 0), then patch, prefer (_Hi/_Lo),
// skip, background, mix-in and alignment when they are not off: "_rad3_sm3_sup15_pa2_Lo3_skip1".
std::string resultNameParameters(const StackParameters& p);

// True when going from `before` to `after` makes the per-layer records of a stack stale, so the
// next stack must load every image again: the radius, the prefer value, the alignment (mode and
// its size/rotation corrections) and skipping. The other parameters act only after the layer pass.
bool invalidatesStack(const StackParameters& before, const StackParameters& after);

// Skip menu values: 0, 1, 2, 4, 9. Returns nullopt for any other text.
std::optional<int> parseSkipCount(std::string_view text);
// "mean", "darkest", "brightest", "darkbright", "last" or "colour:RRGGBB" (hex, red first;
// "color:" is accepted too). Returns false for anything else.
bool parseBackground(std::string_view text, BackgroundMode& mode, BackgroundColour& colour);
// "off", "1x", "2x".
std::optional<AlignMode> parseAlignMode(std::string_view text);

// Number of contrast tasks that may be pending at once: processor count - 1, within 1..8.
int stackWorkerCount(int processorCount);

}  // namespace qx
