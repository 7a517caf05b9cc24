#include "formats/ui/ToolDialogPlacement.h"

#include <QScreen>

namespace qx::ui {

void keepToolDialogOnTop(QDialog& dialog) { dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true); }

void placeToolDialogAtTop(QDialog& dialog) {
  const QScreen* screen = dialog.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  dialog.move(area.left() + (area.width() - dialog.width()) / 2, area.top() + 4);
}

}  // namespace qx::ui
