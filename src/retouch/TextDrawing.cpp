/*
 * Draws and measures single lines of text with FreeType. Each drawText or measureText call builds
 * a LoadedFace. It finds the font file, starts a FreeType library, opens the face and sets its
 * pixel size, and its unique_ptrs release everything on return or on a throw. rasterise decodes
 * the UTF-8, renders each glyph and hands every inked pixel, in line-box coordinates, to a
 * callback. drawText maps those pixels onto the picture and blends them in; measureText keeps only
 * the advance.
 */
#include "retouch/TextDrawing.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/FileNames.h"
#include "imaging/Arith.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

std::string fileForFamily(const std::string& family) {
  const std::string lower = toLowerAscii(family);
  // A name ending in ".ttf" or ".otf" passes through unchanged; the size check means a bare ".ttf"
  // does not.
  if (lower.size() > 4 && (lower.ends_with(".ttf") || lower.ends_with(".otf"))) return family;
  if (lower == "dejavu sans mono") return "DejaVuSansMono.ttf";
  if (lower == "dejavu serif") return "DejaVuSerif.ttf";
  if (lower == "dejavu sans bold") return "DejaVuSans-Bold.ttf";
  // Every other family, "arial" included, falls back to DejaVu Sans.
  return "DejaVuSans.ttf";
}

std::vector<std::string> fontFolders() {
  std::vector<std::string> folders;
  // The environment folder is searched first, and an empty value is ignored; the trailing
  // separator lets folder + file join directly.
  if (const char* env = std::getenv("QUARNEX_FONT_DIR"); env && *env) folders.push_back(withTrailingSeparator(env));
  folders.push_back(kDefaultFontDir);
  return folders;
}

// Decodes UTF-8; a broken sequence gives U+FFFD for its first byte.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes: 0xxxxxxx gives 0, 110xxxxx gives 1,
    // 1110xxxx gives 2 and 11110xxx gives 3. Anything else, a stray continuation byte included,
    // gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // For multi-byte forms this checks that all continuation bytes lie inside the string; for a
    // single byte the +1 makes it always true.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      // Every continuation byte must have the form 10xxxxxx.
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is consumed on failure, so "\xC3A" decodes to U+FFFD followed by 'A'.
      ++i;
    } else {
      out.push_back(cp);
      i += static_cast<std::size_t>(extra) + 1;
    }
  }
  return out;
}

struct LibraryDeleter {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};

// A loaded face at the font's pixel size.
class LoadedFace {
 public:
  // The library is owned before the face is opened, so a throw at any later step still releases
  // whatever was already created.
  explicit LoadedFace(const TextFont& font) {
    const std::string path = findFontFile(font.family);
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw FontError("the font rasteriser could not be started");
    library_.reset(lib);
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) throw FontError(path + ": not a font file FreeType can read");
    face_.reset(face);
    // The size is checked after the face is opened but before any picture is touched.
    if (font.pointSize < 1 || font.pointSize > 1000) throw FontError("font size must be 1 to 1000 points");
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(fontPixelSize(font.pointSize))) != 0)
      throw FontError(path + ": the font has no size " + std::to_string(font.pointSize));
  }
  FT_Face face() const { return face_.get(); }
  // The metrics are 26.6 fixed point: adding 63 before shifting rounds up to whole pixels, and the
  // descender, being negative, is negated first.
  int ascent() const { return static_cast<int>((face_->size->metrics.ascender + 63) >> 6); }
  int descent() const { return static_cast<int>((-face_->size->metrics.descender + 63) >> 6); }

 private:
  // Declared before face_, so the face is destroyed before the library it belongs to.
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
};

// Calls fn(u, v, coverage) for every inked pixel of the line, u along the line from the pen start,
// v down from the top of the line box. Returns the advance width.
template <class Fn>
int rasterise(const LoadedFace& loaded, const std::string& text, Fn&& fn) {
  FT_Face face = loaded.face();
  // The baseline sits at the ascent, so v is measured from the top of the line box.
  const int baseline = loaded.ascent();
  int pen = 0;
  for (char32_t cp : codePoints(text)) {
    // A character that fails to load is skipped and adds no advance.
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        const std::uint8_t cov = bm.buffer[static_cast<std::ptrdiff_t>(row) * bm.pitch + col];
        // Pixels with zero coverage are skipped, so the callback only sees inked pixels.
        if (cov) fn(pen + g->bitmap_left + static_cast<int>(col), baseline - g->bitmap_top + static_cast<int>(row), cov);
      }
    // The advance is in 26.6 units, and the shift truncates it to whole pixels.
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return pen;
}

}  // namespace

std::string findFontFile(const std::string& family) {
  std::error_code ec;
  // A family containing '/' is taken as a path and must name a regular file; the error_code form
  // turns filesystem errors into "not found" instead of an exception.
  if (family.find('/') != std::string::npos) {
    if (fs::is_regular_file(family, ec)) return family;
    throw FontError("font file " + family + " not found");
  }
  const std::string file = fileForFamily(family);
  std::string searched;
  for (const std::string& folder : fontFolders()) {
    if (fs::is_regular_file(folder + file, ec)) return folder + file;
    // Collects the folders searched for the error message.
    searched += (searched.empty() ? "" : ", ") + folder;
  }
  throw FontError("no font file " + file + " in " + searched +
                  " (install fonts-dejavu-core, or set QUARNEX_FONT_DIR to a folder holding it)");
}

// 12 pt gives 16 px, and 10 pt gives 13.33, rounded to 13.
int fontPixelSize(int pointSize) { return roundHalfEven(pointSize * 96.0 / 72.0); }

void drawText(Picture& picture, int x, int y, const std::string& text, const TextFont& font, TextDirection direction) {
  // Loading the font first means a FontError is thrown before the picture is touched.
  const LoadedFace loaded(font);
  const int t[3] = {font.colour.b, font.colour.g, font.colour.r};
  rasterise(loaded, text, [&](int u, int v, std::uint8_t cov) {
    // Turned a quarter left about (x, y): the line runs up, its box lies to the right of x.
    const int px = direction == TextDirection::Horizontal ? x + u : x + v;
    const int py = direction == TextDirection::Horizontal ? y + v : y - u;
    // Clipping is done pixel by pixel, so text may start or run outside the picture.
    if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) return;
    std::uint8_t* p = picture.pixel(px, py);
    // Linear blend by coverage: 255 gives the font colour and 0 leaves the pixel as it was. With
    // colour 0, pixel 200 and coverage 128, the result is 200 × 127 / 255 = 99.6, which rounds to
    // 100.
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<std::uint8_t>(roundHalfEven(static_cast<double>(t[c] * cov + p[c] * (255 - cov)) / 255));
  });
}

TextExtent measureText(const std::string& text, const TextFont& font) {
  const LoadedFace loaded(font);
  // The width is the sum of the glyph advances rather than the inked extent, and empty text gives
  // 0. The height depends only on the font.
  const int width = rasterise(loaded, text, [](int, int, std::uint8_t) {});
  return {width, loaded.ascent() + loaded.descent()};
}

}  // namespace qx
