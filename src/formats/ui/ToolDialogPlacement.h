// Where the tool dialogs of the output formats appear: on top of all windows, 4 pixels below the
// top of the screen, centred horizontally.
#pragma once
#include <QDialog>

namespace qx::ui {

// Keeps the dialog above all windows; call while it is hidden (changing window flags hides a
// shown window).
void keepToolDialogOnTop(QDialog& dialog);
// Moves its frame 4 pixels below the top of the screen's area for windows, centred horizontally
// (on showing).
void placeToolDialogAtTop(QDialog& dialog);

}  // namespace qx::ui
