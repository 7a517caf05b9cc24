// Moving pictures between the engine's Picture and Qt's QImage (clipboard, GIF frames, screenshots).
#pragma once
#include <QImage>

#include "imaging/Picture.h"

namespace qx::ui {

// A QImage over the picture's own bytes (Format_BGR888 with the picture's stride); valid only while
// the picture lives and keeps its size. Use .copy() to keep it.
QImage wrapPicture(const qx::Picture& picture);
// A deep copy as a QImage (for the clipboard).
QImage toQImage(const qx::Picture& picture);
// Any QImage as a 24-bit picture (alpha is dropped onto black, as a bitmap paste would).
qx::Picture fromQImage(const QImage& image);
// Writes `text` onto the picture with its top-left corner at `at`: black letters in Arial, 14
// points (19 pixels), on a silver box just large enough for them; cut at the picture's edges.
void writeLabel(qx::Picture& picture, const QString& text, QPoint at);
// True when the clipboard holds a picture that "Paste" can take.
bool clipboardHasPicture();

}  // namespace qx::ui
