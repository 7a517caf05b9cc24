/*
 * Helpers the generator dialogs call: one sets the stay-on-top flag, the other centres the frame
 * horizontally in the available area, 4 pixels below its top.
 */
#include "formats/ui/ToolDialogPlacement.h"

#include "app/ui/WindowPlacement.h"

namespace qx::ui {

void keepToolDialogOnTop(QDialog& dialog) { dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true); }

void placeToolDialogAtTop(QDialog& dialog) {
  const QRect area = availableArea();
  moveFrame(dialog, QPoint(area.left() + (area.width() - frameSizeOf(dialog).width()) / 2, area.top() + 4));
}

}  // namespace qx::ui
