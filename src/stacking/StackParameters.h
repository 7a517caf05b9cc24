// The focus-stacking parameters: their defaults, how the expert panel's texts become values, and
// which changes make the records of the last stack unusable.
#pragma once
#include <cstdint>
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

// Everything a stack reads from the expert panel and the Options menu, as values.
struct StackParameters {
  int contrastRadius = 3;             // radius, 1..12
  int minScore = 15;                  // minScore, 0..255
  std::string minScoreText = "15";    // its text (result names quote the text, not the value)
  int depthSmoothFactor = 3;          // smoothing, 0 and up
  std::string depthSmoothText = "3";
  int preferValue = 0;                // prefer, -100..100 (readPreferValue)
  int patchValue = 0;                 // patch, -99..99 (readPatchValue)
  int mixInPercent = 0;               // mixIn, 0..100 (MixInPercent)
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
  std::string radius = "3";
  std::string minScore = "15";
  std::string smoothing = "3";
  std::string prefer = "0";
  std::string patch = "0";
  std::string mixIn = "0";
};

// "Integer of the text": optional leading blanks, an optional sign and decimal digits, nothing
// after them, within the 32-bit range. Anything else is not a number.
std::optional<int> fieldInteger(std::string_view text);
// The same after trimming blanks at both ends.
std::optional<int> trimmedFieldInteger(std::string_view text);

// The readings of each field, with its fallback and clamping.
int readContrastRadius(std::string_view radius);      // 3 if not a number, then 1..12
int readMinScore(std::string_view minScore);       // 0 if not a number, then 0..255
int readDepthSmoothFactor(std::string_view text);   // 0 if not a number, negative as 0
int readPreferValue(std::string_view prefer);            // trimmed, 0 if not a number, -100..100
int readPatchValue(std::string_view patch);          // trimmed, 0 if not a number, -99..99
// MixInPercent: must be a number (ParameterError otherwise); clamped to 0..100.
int readMixInPercent(std::string_view mixIn);

// What the fields' change handlers do to a freshly typed text (the rewritten text, or the text
// unchanged): radius above 12 becomes "12", minScore of 256 or more "255", mixIn of
// 100 or more "100".
std::string editedRadiusText(std::string_view text);
std::string editedMinScoreText(std::string_view text);
std::string editedMixInText(std::string_view text);

// The panel's texts and the options read as one parameter set, as a stack does when it starts.
// The options part (save depth map, alignment, skip, background, export steps) is taken from
// `options`. Throws ParameterError for a mix-in or minimum-score text that is not a number.
StackParameters readStackParameters(const StackParameterTexts& texts, const StackParameters& options = {});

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
