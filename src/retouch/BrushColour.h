// The brush colour of the colour-and-brush dialog: its R, G, B fields, the colour squares beside
// them, and the colour value other dialogs take over.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "retouch/BrushGeometry.h"

namespace qx {

// The three fields as typed.
struct BrushColourFields {
  std::string red = "0";
  std::string green = "0";
  std::string blue = "0";
  friend bool operator==(const BrushColourFields&, const BrushColourFields&) = default;
};

// The colour the fields give, or nothing when one of them is not a whole number 0..255 (the
// panel then keeps its colour). A text that sorts below "0" ("", "-1") never counts; neither does
// a word or a number above 255, which could not be a channel.
std::optional<Bgr> colourFromFields(const BrushColourFields& fields);
// The fields that show a colour.
BrushColourFields fieldsFromColour(Bgr colour);

// The colour value the panels exchange: R + 256 G + 65536 B.
constexpr std::uint32_t colourValue(Bgr c) { return c.r + 256u * c.g + 65536u * c.b; }
constexpr Bgr colourFromValue(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// A click on the red, green or blue square: its field switches between "0" and "255" ("0" becomes
// "255", anything else "0").
std::string toggledChannelField(const std::string& field);
// The black, silver and white squares set all three fields.
enum class ColourSquare { Black, Silver, White };
BrushColourFields squareFields(ColourSquare square);

}  // namespace qx
