/*
 * Reads the expert panel's number-field texts into checked integers and a StackParameters set,
 * builds the parameter part of result names, tells which changes stale a stack, and parses the
 * skip, background and alignment option texts. Every number field follows its kStackFields rule
 * through stackField: editedFieldText applies the typing rewrite, fieldValue parses, falls back
 * and clamps, and readStackParameters runs both per field in table order.
 */
#include "stacking/StackParameters.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace qx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Strips only spaces and tabs at both ends; other whitespace stays and later fails the digit
// check.
std::string_view trimmed(std::string_view t) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  return t;
}

std::string notANumber(const char* field, std::string_view text) {
  return std::string(field) + ": '" + std::string(text) + "' is not a valid integer value";
}

}  // namespace

// Accumulates in 64 bits and gives up once past 2147483648, so long digit runs cannot overflow;
// that bound lets "-2147483648" through after negation, while "2147483648" fails the check below.
// Trailing blanks fail the digit test, and a lone sign leaves an empty text, which is rejected.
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

std::string defaultText(StackField field) { return std::to_string(stackField(field).defaultValue); }

std::string& StackParameterTexts::operator[](StackField field) {
  // Reuses the const overload so the field-to-member mapping lives in one switch; the cast only
  // undoes the const that std::as_const added.
  return const_cast<std::string&>(std::as_const(*this)[field]);
}

const std::string& StackParameterTexts::operator[](StackField field) const {
  switch (field) {
    case StackField::Radius: return radius;
    case StackField::MinScore: return minScore;
    case StackField::Smoothing: return smoothing;
    case StackField::Prefer: return prefer;
    case StackField::Patch: return patch;
    case StackField::MixIn: return mixIn;
  }
  throw std::invalid_argument("StackParameterTexts: no such field");
}

int fieldValue(StackField field, std::string_view text) {
  const StackFieldRule& rule = stackField(field);
  std::optional<int> value = rule.trimmed ? trimmedFieldInteger(text) : fieldInteger(text);
  // E.g. Radius "abc" takes its fallback 3, MinScore "abc" has none and throws, and Smoothing "-5"
  // parses and is clamped to 0.
  if (!value) value = rule.fallback;
  if (!value) throw ParameterError(notANumber(rule.name, text));
  return std::clamp(*value, rule.low, rule.high);
}

std::string editedFieldText(StackField field, std::string_view text) {
  const StackFieldRule& rule = stackField(field);
  if (!rule.rewriteFrom) return std::string(text);
  const std::optional<int> value = fieldInteger(text);
  // For Radius "15" becomes "12", but " 15" or "+15" stays as typed because digitFirstOnly needs a
  // digit first; MixIn lacks that flag, so " 150" becomes "100".
  const bool digitFirst = !text.empty() && text.front() >= '0' && text.front() <= '9';
  if (value && *value >= *rule.rewriteFrom && (digitFirst || !rule.digitFirstOnly)) return std::to_string(rule.high);
  return std::string(text);
}

// E.g. factor 3 × radius 3 gives 9; factor 50 × radius 12 gives 600, capped to 100.
int StackParameters::smoothingRadius() const { return std::min(100, depthSmoothFactor * contrastRadius); }

int StackParameters::blockFillRadius() const { return std::min(150, depthSmoothFactor * 6 * contrastRadius); }

StackParameters readStackParameters(const StackParameterTexts& texts, const StackParameters& options) {
  // Each text gets the typing rewrite first, so a read matches what the panel would show after
  // editing; Radius has a fallback, so MinScore is the first field that can throw.
  auto read = [&texts](StackField field) { return fieldValue(field, editedFieldText(field, texts[field])); };
  StackParameters p = options;
  p.contrastRadius = read(StackField::Radius);
  // The edited texts are kept for result names, so a min score typed as "300" is named "255" while
  // "015" stays "015".
  p.minScoreText = editedFieldText(StackField::MinScore, texts.minScore);
  p.minScore = read(StackField::MinScore);
  p.depthSmoothText = editedFieldText(StackField::Smoothing, texts.smoothing);
  p.depthSmoothFactor = read(StackField::Smoothing);
  p.preferValue = read(StackField::Prefer);
  p.patchValue = read(StackField::Patch);
  p.mixInPercent = read(StackField::MixIn);
  return p;
}

std::string resultNameParameters(const StackParameters& p) {
  // With the defaults this gives "_rad3_sm3_sup15".
  std::string s = "_rad" + std::to_string(p.contrastRadius);
  if (p.depthSmoothFactor > 0) s += "_sm" + p.depthSmoothText;
  if (p.minScore > 0) s += "_sup" + p.minScoreText;
  if (p.patchValue != 0) s += "_pa" + std::to_string(p.patchValue);
  if (p.preferValue < 0) s += "_Lo" + std::to_string(-p.preferValue);
  else if (p.preferValue > 0) s += "_Hi" + std::to_string(p.preferValue);
  if (p.skipCount != 0) s += "_skip" + std::to_string(p.skipCount);
  switch (p.backgroundMode) {
    case BackgroundMode::Colour: s += "_bgcol"; break;
    case BackgroundMode::LastImage: s += "_bglast"; break;
    case BackgroundMode::DarkBright: s += "_bgmix"; break;
    case BackgroundMode::Brightest: s += "_bgbrit"; break;
    case BackgroundMode::Darkest: s += "_bgdark"; break;
    case BackgroundMode::Mean: break;
  }
  if (p.mixInPercent != 0) s += "_pam" + std::to_string(p.mixInPercent);
  if (p.alignMode == AlignMode::Twice) s += "_al2";
  else if (p.alignMode == AlignMode::Once) s += "_al1";
  return s;
}

bool invalidatesStack(const StackParameters& a, const StackParameters& b) {
  // Past this test both sets share alignMode, so b.aligning() also says whether a was aligning.
  if (a.contrastRadius != b.contrastRadius || a.preferValue != b.preferValue || a.skipCount != b.skipCount ||
      a.alignMode != b.alignMode)
    return true;
  // The size and rotation corrections change the aligned layers only while aligning.
  return b.aligning() && (a.resizeAlign != b.resizeAlign || a.rotationAlign != b.rotationAlign);
}

std::optional<int> parseSkipCount(std::string_view text) {
  // " 4 " gives 4; "3" gives nullopt.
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
    // The hex must be exactly six digits after an optional '#'; from_chars takes no sign, and six
    // digits fit 24 bits, so each shift-and-cast keeps one byte: "colour:#FF8000" gives red 255,
    // green 128, blue 0. mode and colour are written only on success.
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

// E.g. 1 processor gives 1, 4 give 3, 16 give 8; zero or negative counts also give 1.
int stackWorkerCount(int processorCount) { return std::clamp(processorCount - 1, 1, 8); }

}  // namespace qx
