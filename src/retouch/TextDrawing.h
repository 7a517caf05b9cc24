// Text drawn into pictures (the text tool and scale-bar labels), rasterised with FreeType from a
// TrueType font file, so the engine needs no window toolkit.
#pragma once
#include <stdexcept>
#include <string>

#include "imaging/Picture.h"
#include "retouch/BrushGeometry.h"

namespace qx {

// The font the text tool writes with. `family` is a family name ("DejaVu Sans", "arial"), a
// font file name ("DejaVuSerif.ttf") or a path to a font file.
struct TextFont {
  std::string family = "arial";
  int pointSize = 12;  // at 96 pixels per inch: 12 pt is an em of 16 pixels
  Bgr colour;          // black
};

// "Horizontal" writes left to right; "Vertical" turns the text a quarter left, so it runs
// upward from the click point (an escapement of 90 degrees).
enum class TextDirection { Horizontal, Vertical };

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder searched when the environment variable QUARNEX_FONT_DIR names none: where Debian's
// fonts-dejavu-core puts its files.
inline constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu/";

// The font file for a family: a path that exists is taken as it is; a file name is looked for in
// QUARNEX_FONT_DIR and then the default folder. Families without a file of their own ("arial",
// "MS Sans Serif" ...) are drawn with DejaVu Sans, as a desktop substitutes a missing font.
// Throws FontError naming the folders searched when no file is found.
std::string findFontFile(const std::string& family);

// The em size in pixels of a point size at 96 pixels per inch: round(size x 96 / 72).
int fontPixelSize(int pointSize);

// Writes UTF-8 `text` with the top-left corner of its line box at (x, y) (the box is the font's
// ascent over its descent); glyphs are anti-aliased and blended over the picture in the font
// colour, clipped to the picture. Throws FontError when the font cannot be loaded, before the
// picture is touched.
void drawText(Picture& picture, int x, int y, const std::string& text, const TextFont& font, TextDirection direction);

// The size of the text's line box, horizontal: advance width x (ascent + descent) in pixels.
struct TextExtent {
  int width = 0, height = 0;
};
TextExtent measureText(const std::string& text, const TextFont& font);

}  // namespace qx
