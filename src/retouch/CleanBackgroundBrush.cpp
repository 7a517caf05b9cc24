// The clean-background brush: covers pixels that were close to a picked colour with a chosen
// background colour, fading toward the brush edge.
#include "retouch/Brushes.h"

namespace qx {

void cleanBackgroundStroke(Picture& picture, const Picture& backup, int x, int y, int r,
                           const CleanBackgroundSettings& settings) {
  if (r < 1) return;
  const int q = brushInnerRadius(r);
  // Stored in B, G, R order to match the raw pixel bytes that colourDistance compares.
  const std::uint8_t selected[3] = {settings.selected.b, settings.selected.g, settings.selected.r};
  const int selectedBrightness = cleanBackgroundBrightness(settings.selected);
  const int t[3] = {settings.background.b, settings.background.g, settings.background.r};
  // Clipping to the smaller of the two pictures keeps the backup read and the picture write inside
  // both.
  const int w = std::min(picture.width(), backup.width());
  const int h = std::min(picture.height(), backup.height());
  forEachBrushPixel(w, h, x, y, r, BrushColumns::Whole, [&](int px, int py, int d) {
    if (d > q && q >= 4) return;
    const std::uint8_t* before = backup.pixel(px, py);
    if (colourDistance(before, selected) > settings.colourRange) return;
    const int brightness = cleanBackgroundBrightness({before[0], before[1], before[2]});
    if (std::abs(brightness - selectedBrightness) > settings.brightnessRange) return;
    int a = 255;
    if (d > 3) {
      const double rel = static_cast<double>(d) / r;
      // Example r = 20, d = 10: (0.5)² 255 = 63.75 rounds to 64, so a = 191.
      a = std::max(0, a - roundHalfEven(rel * rel * 255));
    }
    std::uint8_t* p = picture.pixel(px, py);
    // With background 200 over 100 and a = 191: (38200 + 6400) / 256 = 174. Dividing by 256 means
    // even a = 255 falls just short, giving 254 for 255.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((t[c] * a + p[c] * (255 - a)) / 256);
  });
}

}  // namespace qx
