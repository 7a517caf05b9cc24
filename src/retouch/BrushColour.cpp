/*
 * Converts the dialog's R, G, B text fields to a colour and back, and gives the texts the colour
 * squares set; a colour results only when all three fields parse.
 */
#include "retouch/BrushColour.h"

#include <charconv>

namespace qx {

namespace {
std::optional<int> channel(const std::string& text) {
  // Empty text and a leading minus sort below "0" and are rejected before parsing.
  if (!(text >= "0")) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 0 || v > 255) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Bgr> colourFromFields(const BrushColourFields& fields) {
  const auto r = channel(fields.red), g = channel(fields.green), b = channel(fields.blue);
  if (!r || !g || !b) return std::nullopt;
  return Bgr{static_cast<std::uint8_t>(*b), static_cast<std::uint8_t>(*g), static_cast<std::uint8_t>(*r)};
}

BrushColourFields fieldsFromColour(Bgr c) {
  // Each uint8_t channel is promoted to int, so the text is a number such as "192", not a
  // character.
  return {std::to_string(c.r), std::to_string(c.g), std::to_string(c.b)};
}

std::string toggledChannelField(const std::string& field) { return field == "0" ? "255" : "0"; }

BrushColourFields squareFields(ColourSquare square) {
  const std::string v = square == ColourSquare::Black ? "0" : square == ColourSquare::Silver ? "192" : "255";
  return {v, v, v};
}

}  // namespace qx
