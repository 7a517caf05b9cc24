// Where the tool dialogs of the output formats appear: on top of all windows, 4 pixels below the
// top of the screen, centred horizontally.
#pragma once
#include <QDialog>

namespace qx::ui {

void placeToolDialogAtTop(QDialog& dialog);

}  // namespace qx::ui
