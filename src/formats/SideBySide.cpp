#include "formats/SideBySide.h"

#include <algorithm>
#include <cstring>

namespace qx {

namespace {

// Copies columns [x0, x0 + w) of `src` (clipped to it) into a black picture w wide.
Picture columns(const Picture& src, int x0, int w) {
  Picture out(w, src.height());
  const int x1 = std::min(src.width(), x0 + w);
  if (x1 <= x0) return out;
  const std::size_t bytes = 3 * static_cast<std::size_t>(x1 - x0);
  for (int y = 0; y < src.height(); ++y) std::memcpy(out.row(y), src.pixel(x0, y), bytes);
  return out;
}

void blit(Picture& dst, const Picture& src, int x0) {
  const int h = std::min(dst.height(), src.height());
  const int w = std::min(src.width(), dst.width() - x0);
  if (w <= 0) return;
  for (int y = 0; y < h; ++y) std::memcpy(dst.pixel(x0, y), src.row(y), 3 * static_cast<std::size_t>(w));
}

// The letter goes in front of the extension. (Counting four characters from the end instead would
// split ".jpeg" and ".tiff", and then both halves, saved without the broken extension, would be
// written to the same file.)
std::string withSideLetter(const std::string& name, char letter) {
  const std::size_t dot = name.rfind('.');
  const std::size_t at = dot == std::string::npos ? name.size() : dot;
  return name.substr(0, at) + "_" + letter + name.substr(at);
}

}  // namespace

std::string sideBySideName(const std::string& firstName, const std::string& secondName) {
  std::string stem;
  for (std::size_t i = 0; i < firstName.size(); ++i) {
    if (firstName[i] == '.') {
      i += 3;  // the dot and the three characters after it
      continue;
    }
    stem += firstName[i];
  }
  return "SBS_" + stem + "_" + secondName;
}

Picture mountSideBySide(const Picture& first, const Picture& second) {
  const int w = std::max(first.width(), second.width());
  const int h = std::max(first.height(), second.height());
  Picture out(2 * w, h);
  blit(out, first, 0);
  blit(out, second, w);
  return out;
}

Picture leftHalf(const Picture& sbs) { return columns(sbs, 0, (sbs.width() + 1) / 2); }

Picture rightHalf(const Picture& sbs) {
  const int h = (sbs.width() + 1) / 2;
  return columns(sbs, h, h);
}

std::string rightHalfName(const std::string& name) { return withSideLetter(name, 'R'); }
std::string leftHalfName(const std::string& name) { return withSideLetter(name, 'L'); }

}  // namespace qx
