#include "stacking/StackParameters.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace qx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  return t;
}

std::string notANumber(const char* field, std::string_view text) {
  return std::string(field) + ": '" + std::string(text) + "' is not a valid integer value";
}

}  // namespace

std::optional<int> fieldInteger(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> trimmedFieldInteger(std::string_view text) { return fieldInteger(trimmed(text)); }

int readContrastRadius(std::string_view radius) { return std::clamp(fieldInteger(radius).value_or(3), 1, 12); }

int readMinScore(std::string_view minScore) { return std::clamp(fieldInteger(minScore).value_or(0), 0, 255); }

int readDepthSmoothFactor(std::string_view text) { return std::max(0, fieldInteger(text).value_or(0)); }

int readPreferValue(std::string_view prefer) { return std::clamp(trimmedFieldInteger(prefer).value_or(0), -100, 100); }

int readPatchValue(std::string_view patch) { return std::clamp(trimmedFieldInteger(patch).value_or(0), -99, 99); }

int readMixInPercent(std::string_view mixIn) {
  auto v = fieldInteger(mixIn);
  if (!v) throw ParameterError(notANumber("Mix in sharp top pixels %", mixIn));
  // A byte reading would turn 300 into 44 and -1 into 255; a percentage outside 0..100 is
  // clamped instead, as typing into the field does for 100 and more.
  return std::clamp(*v, 0, 100);
}

std::string editedRadiusText(std::string_view text) {
  auto v = fieldInteger(text);
  if (text > std::string_view("0") && v && *v > 12) return "12";
  return std::string(text);
}

std::string editedMinScoreText(std::string_view text) {
  auto v = fieldInteger(text);
  if (!(text < std::string_view("0")) && v && *v >= 256) return "255";
  return std::string(text);
}

std::string editedMixInText(std::string_view text) {
  auto v = fieldInteger(text);
  if (v && *v >= 100) return "100";
  return std::string(text);
}

int StackParameters::smoothingRadius() const { return std::min(100, depthSmoothFactor * contrastRadius); }

int StackParameters::blockFillRadius() const { return std::min(150, depthSmoothFactor * 6 * contrastRadius); }

StackParameters readStackParameters(const StackParameterTexts& texts, const StackParameters& options) {
  StackParameters p = options;
  p.contrastRadius = readContrastRadius(editedRadiusText(texts.radius));
  p.minScoreText = editedMinScoreText(texts.minScore);
  // The later passes need the minimum score as a number; a text that is none ends the stack.
  if (!fieldInteger(p.minScoreText))
    throw ParameterError(notANumber("Minimum score/noise suppression", texts.minScore));
  p.minScore = readMinScore(p.minScoreText);
  p.depthSmoothText = texts.smoothing;
  p.depthSmoothFactor = readDepthSmoothFactor(texts.smoothing);
  p.preferValue = readPreferValue(texts.prefer);
  p.patchValue = readPatchValue(texts.patch);
  p.mixInPercent = readMixInPercent(editedMixInText(texts.mixIn));
  return p;
}

bool invalidatesStack(const StackParameters& a, const StackParameters& b) {
  if (a.contrastRadius != b.contrastRadius || a.preferValue != b.preferValue || a.skipCount != b.skipCount ||
      a.alignMode != b.alignMode)
    return true;
  // The size and rotation corrections change the aligned layers only while aligning.
  return b.aligning() && (a.resizeAlign != b.resizeAlign || a.rotationAlign != b.rotationAlign);
}

std::optional<int> parseSkipCount(std::string_view text) {
  auto v = trimmedFieldInteger(text);
  if (v && (*v == 0 || *v == 1 || *v == 2 || *v == 4 || *v == 9)) return v;
  return std::nullopt;
}

bool parseBackground(std::string_view text, BackgroundMode& mode, BackgroundColour& colour) {
  struct Named {
    std::string_view name;
    BackgroundMode mode;
  };
  static constexpr Named names[] = {{"mean", BackgroundMode::Mean},
                                    {"darkest", BackgroundMode::Darkest},
                                    {"brightest", BackgroundMode::Brightest},
                                    {"darkbright", BackgroundMode::DarkBright},
                                    {"last", BackgroundMode::LastImage}};
  for (const auto& n : names)
    if (text == n.name) {
      mode = n.mode;
      return true;
    }
  for (std::string_view prefix : {std::string_view("colour:"), std::string_view("color:")}) {
    if (text.substr(0, prefix.size()) != prefix) continue;
    std::string_view hex = text.substr(prefix.size());
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.size() != 6 || ec != std::errc() || end != hex.data() + hex.size()) return false;
    mode = BackgroundMode::Colour;
    colour = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value)};
    return true;
  }
  return false;
}

std::optional<AlignMode> parseAlignMode(std::string_view text) {
  if (text == "off") return AlignMode::Off;
  if (text == "1x") return AlignMode::Once;
  if (text == "2x") return AlignMode::Twice;
  return std::nullopt;
}

int stackWorkerCount(int processorCount) { return std::clamp(processorCount - 1, 1, 8); }

}  // namespace qx
