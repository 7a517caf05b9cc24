/*
 * Builds the small always-on-top tool window holding the three relief texts, which start from the
 * defaults of ReliefFields. fields() and setFields move those texts unchanged between the edits
 * and ReliefFields, and showBeside places and raises the window so that it stays clear of the 3D
 * views dialog.
 */
#include "views3d/ui/ReliefWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "app/ui/WindowPlacement.h"

namespace qx::ui {

namespace {

// Makes a centred 50-pixel edit whose object name identifies the field.
QLineEdit* numberField(const char* name, const char* text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignCenter);
  edit->setFixedWidth(50);
  return edit;
}

}  // namespace

// A tool window that stays on top, so it floats beside the dialog that owns it.
ReliefWindow::ReliefWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("FormRelief");
  setWindowTitle("QUARNEX  Relief parameters");
  const qx::ReliefFields defaults;
  intensityEdit = numberField("Edintensity", defaults.shadowIntensity.c_str(), this);
  densityEdit = numberField("Eddotdensity", defaults.dotDensity.c_str(), this);
  overlayEdit = numberField("EdStructureOverlay", defaults.structureOverlay.c_str(), this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Shadow intensity (%)", this), 0, 0);
  grid->addWidget(intensityEdit, 0, 1);
  auto* light = new QLabel("(Light coming from top left)", this);
  grid->addWidget(light, 1, 0, 1, 2);
  grid->addWidget(new QLabel("Dot density (%)", this), 2, 0);
  grid->addWidget(densityEdit, 2, 1);
  grid->addWidget(new QLabel("Structure overlay (%)", this), 3, 0);
  grid->addWidget(overlayEdit, 3, 1);
  grid->addWidget(new QLabel("(Structure in B/W)", this), 4, 0, 1, 2);
  // Wide enough for its caption: window managers cut a long title short on a narrow window.
  const QSize hint = sizeHint();
  // Fixed size: the layout's hint, widened when the caption needs more room.
  setFixedSize(std::max(hint.width(), captionFitWidth(*this)), hint.height());
}

qx::ReliefFields ReliefWindow::fields() const {
  // The texts are passed on as typed; no check is made here.
  return {intensityEdit->text().toStdString(), densityEdit->text().toStdString(), overlayEdit->text().toStdString()};
}

void ReliefWindow::setFields(const qx::ReliefFields& f) {
  intensityEdit->setText(QString::fromStdString(f.shadowIntensity));
  densityEdit->setText(QString::fromStdString(f.dotDensity));
  overlayEdit->setText(QString::fromStdString(f.structureOverlay));
}

void ReliefWindow::showBeside(const QRect& dialogFrame) {
  const QRect area = availableArea();
  const QSize size = frameSizeOf(*this);
  // Example: dialog left edge at 100 and window width 200 give 100 - 4 - 200 = -104; with the area
  // starting at 0 that does not fit, so the window goes 5 pixels below the dialog.
  QPoint at = area.topLeft() + QPoint(240, 5);
  if (QRect(at, size).intersects(dialogFrame)) {
    const int leftOfDialog = dialogFrame.left() - 4 - size.width();
    at = leftOfDialog >= area.left() ? QPoint(leftOfDialog, at.y()) : QPoint(at.x(), dialogFrame.bottom() + 1 + 4);
  }
  moveFrame(*this, at);
  show();
  raise();
}

}  // namespace qx::ui
