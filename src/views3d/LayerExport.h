// "Export layers" of a hologram run: one picture per layer holding only the pixels kept for it,
// with an alpha value rising with the layer, for programs that stack them as transparent sheets.
#pragma once
#include <cstdint>
#include <string>

#include "imaging/Picture.h"

namespace qx {

// "Rad" + radius text + "_Min" + minimum text + "_Layer_" + k as three digits + ".bmp".
std::string layerFileName(const std::string& radiusText, const std::string& minimumText, int k);

// round(k x 255 / markedCount).
std::uint8_t layerAlpha(int k, int markedCount);

// Closes one-pixel gaps once: every pixel whose green byte is not 0 copies its colour into each of
// its eight neighbours (inside the picture) whose green byte is 0, both judged on the picture as
// it was before the step. Pixels are visited row by row from the top, so where two pixels fill
// the same gap the later one's colour stays.
void closeLayerGaps(Picture& canvas);

}  // namespace qx
