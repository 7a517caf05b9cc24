// The quick test: one pair of images near the middle of the stack measured for the alignment
// hint, the automatic choice of the alignment mode, and the confirmation presets of the align
// command.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace qx {

struct Session;

struct QuickTestResult {
  double shiftPx = 0.0;       // state shift after the measurement, in half-size pixels
  double shiftPercent = 0.0;  // shiftPx of the full-size diagonal, in percent
  double sizePercent = 0.0;   // measured size change, percent
  double rotationDeg = 0.0;   // measured rotation, degrees (absolute)
};

// Positions (lo, hi) among n marked names: mid = n / 2, d = round(0.1 n) but at least 1,
// lo = max(0, mid - d), hi = min(n - 1, mid + d).
std::pair<int, int> QuickTestPair(int n);

// Measures the pair of QuickTestPair among the marked entries (general picture loader, half size,
// size and rotation on). False with fewer than two marked entries; load errors propagate.
bool QuickAlignTest(Session& session, QuickTestResult& result);

// "Shift: 1.5px (0.1%)  Size: 0.4%  Rot: 0.2deg", one decimal each (a decimal comma when the
// user's separator is ",").
std::string AlignHintText(const QuickTestResult& r, bool decimalComma = false);

// What the hint selects: alignment 1x when the shift is at least 0.075 % of the diagonal, or the
// size change at least 0.33 %, or the rotation at least 0.33 degrees; "+ Size" and "+ Rotation"
// exactly when their own threshold is met. Otherwise alignment Off (size/rotation left alone).
struct AutoAlignChoice {
  bool align = false;
  bool size = false;
  bool rotation = false;
};
AutoAlignChoice AutomaticAlignChoice(const QuickTestResult& r);

// Presets of the align command's confirmation: "Size changes" from 0.33 %, "Rotation " from 0.33 deg.
inline bool PresetCorrectSize(const QuickTestResult& r) { return r.sizePercent >= 0.33; }
inline bool PresetCorrectRotation(const QuickTestResult& r) { return r.rotationDeg >= 0.33; }

// The text that decides whether the hint must be measured again: the number of marked names,
// "|", and the names one per line (at most 32, picked evenly when there are more).
std::string AlignHintKey(const std::vector<std::string>& markedNames);

// The expert panel's hint: measures only when the key of the marked names differs from the one
// stored at the last test. Remembers the key and the outcome.
class AlignHint {
 public:
  // Returns true when the quick test ran (the key changed); `measured` tells whether it
  // succeeded. text() and choice() then describe the new outcome.
  bool refresh(Session& session);
  bool measured() const { return measured_; }
  const std::string& text() const { return text_; }  // empty when the test failed
  const QuickTestResult& result() const { return result_; }
  AutoAlignChoice choice() const { return AutomaticAlignChoice(result_); }

 private:
  std::string key_;
  bool hasKey_ = false;
  bool measured_ = false;
  std::string text_;
  QuickTestResult result_;
};

}  // namespace qx
