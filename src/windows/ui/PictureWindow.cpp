// The common part of the image and result windows.
#include "windows/ui/PictureWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "app/ui/WindowPlacement.h"
#include "imaging/Arith.h"
#include "windows/ui/ZoomDialog.h"

namespace qx::ui {

PictureWindow::PictureWindow(qx::Session& session, qx::Host& host, qx::ScreenSide side, QWidget* parent)
    : QMainWindow(parent), session_(session), host_(host), side_(side) {
  QPalette pal = palette();
  // The dark background colour, also the default of PictureView.
  pal.setColor(QPalette::Window, QColor(0x10, 0x20, 0x40));
  setPalette(pal);
}

void PictureWindow::placeHalfScreen(int mainWindowHeight, bool atCreation) {
  mainWindowHeight_ = mainWindowHeight;
  const QRect s = availableArea();
  const qx::WindowRect r = qx::halfScreenRect(side_, s.width(), s.height(), mainWindowHeight, atCreation);
  // The computed rectangle is relative to the available screen area, so it is shifted by that
  // area's top-left corner.
  placeFrame(*this, QRect(s.left() + r.left, s.top() + r.top, r.width, r.height));
}

void PictureWindow::toggleFullScreen() {
  if (!isMaximized()) {
    showMaximized();
    return;
  }
  // Leaving full screen places the window back in its half, using the main window height stored by
  // the last placement.
  showNormal();
  placeHalfScreen(mainWindowHeight_, false);
}

void PictureWindow::addBarItem(QAction*& action, const char* name, const QString& caption) {
  action = menuBar()->addAction(caption);
  action->setObjectName(name);
}

std::optional<int> PictureWindow::askZoom(double zoom) {
  // The preset is rounded half to even, so 2.5 shows as 2 and 3.5 as 4; the host shows the reason
  // when the dialog refuses a value.
  return ZoomDialog::ask(this, qx::roundHalfEven(zoom),
                             [this](const QString& text) { host_.information(text.toStdString()); });
}

void PictureWindow::closeEvent(QCloseEvent* event) {
  // Spontaneous closes, which come from the window system such as the title bar's button, are
  // ignored; close() called by the program is accepted.
  if (event->spontaneous())
    event->ignore();
  else
    event->accept();
}

void PictureWindow::keyPressEvent(QKeyEvent* event) {
  // Esc is taken only in full screen; otherwise the key goes on to QMainWindow.
  if (event->key() == Qt::Key_Escape && isMaximized()) {
    toggleFullScreen();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace qx::ui
