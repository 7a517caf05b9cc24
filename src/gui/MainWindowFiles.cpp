// "Save result as", "Save depth map as" and "Print result window" of the File menu.
#include <QAction>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "app/ImageFiles.h"
#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "windows/ui/QtPicture.h"
#include "windows/ui/ResultWindow.h"
#include "gui/MainWindow.h"

namespace qx::ui {

namespace {
// Two Qt file filters separated by ";;": the picture formats, then every file.
constexpr const char* kSaveFilter = "Pictures (*.jpg *.jpeg *.bmp *.png *.gif);;All files (*)";
}

// Opens the save dialog in the session's last save folder. An empty name means the user cancelled,
// and nothing is written. The picture is captured by reference, so it must stay alive until
// runCommand returns.
void MainWindow::saveShownPicture(const QString& title, const qx::Picture& picture) {
  const QString folder = QString::fromStdString(ctx_.session.naming.lastSaveFolder);
  const QString chosen = ctx_.host.saveFile(this, title, folder, kSaveFilter);
  if (chosen.isEmpty()) return;
  runCommand([&] { qx::saveResultAs(ctx_.session, ctx_.host, picture, chosen.toStdString()); });
}

void MainWindow::saveResult() {
  if (!ctx_.windows.resultWindow) return;
  saveShownPicture("Save  R E S U L T as", ctx_.windows.resultWindow->picture());
}

// The depth map comes from the session's stack, not from a window.
void MainWindow::saveDepthMap() { saveShownPicture("Save depth map as", ctx_.session.stack.depthMapImage); }

void MainWindow::printResult() {
  // Nothing is printed when there is no result window or its picture is empty.
  if (!ctx_.windows.resultWindow || ctx_.windows.resultWindow->picture().empty()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The result picture is converted only after the print dialog is accepted.
  const QImage copy = toQImage(ctx_.windows.resultWindow->picture());
  QPainter painter;
  // If the painter cannot start on the printer, an error box is shown and the image is not drawn.
  if (!painter.begin(&printer)) {
    ctx_.host.errorBox("The printer could not be started.");
    return;
  }
  // Unscaled, centred on the page in printer pixels.
  const int x = (printer.width() - copy.width()) / 2;
  // Example: a page 4960 printer pixels wide and an image 3000 wide give x = (4960 - 3000) / 2 =
  // 980.
  const int y = (printer.height() - copy.height()) / 2;
  painter.drawImage(x, y, copy);
  // Ending the painter finishes the page and sends the job to the printer.
  painter.end();
}

}  // namespace qx::ui
