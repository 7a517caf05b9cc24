// The main window's GIF, MPO and side-by-side commands: the two generator dialogs and the list
// commands that mount and split stereo pairs (also reached from the image window's Edit menu).
#include <QAction>
#include <QTimer>

#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "gui/MainWindow.h"
#include "formats/AnimatedGif.h"
#include "formats/SideBySide.h"
#include "formats/ui/GifDialog.h"
#include "formats/ui/MpoDialog.h"
#include "windows/ui/ImageWindow.h"

namespace qx::ui {

namespace {

void bringUp(QWidget* dialog) {
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace

void MainWindow::connectFormatDialogs() {
  if (GifDialog* gif = ctx_.windows.gifDialog) {
    connect(this, &MainWindow::jobRunningChanged, gif, &GifDialog::setJobRunning);
    // A zero or negative time would turn the slide show into a busy loop; such edits are ignored.
    connect(gif, &GifDialog::displayTimeChanged, this, [this](int ms) {
      if (ms > 0) slideShowTimer->setInterval(ms);
    });
    gif->runLongCommand = [this](const std::function<void()>& job) {
      if (busy()) return;  // a stack or an alignment is running; the dialog just closes
      BusyScope scope(*this);
      job();
    };
  }
  if (MpoDialog* mpo = ctx_.windows.mpoDialog)
    connect(this, &MainWindow::jobRunningChanged, mpo, &MpoDialog::setJobRunning);
  if (ImageWindow* imageWindow = ctx_.windows.imageWindow) {
    connect(imageWindow, &ImageWindow::mountSideBySideRequested, this, &MainWindow::mountSideBySide);
    connect(imageWindow, &ImageWindow::splitSideBySideRequested, this, &MainWindow::splitSideBySide);
  }
}

void MainWindow::openGifDialog() {
  GifDialog* gif = ctx_.windows.gifDialog;
  if (busy() || !gif) return;
  if (!qx::enoughImagesForGif(ctx_.session, ctx_.host)) return;
  hideToolWindows(gif);
  bringUp(gif);
}

void MainWindow::openMpoDialog() {
  if (busy() || !ctx_.windows.mpoDialog) return;
  bringUp(ctx_.windows.mpoDialog);
}

void MainWindow::mountSideBySide() {
  if (busy()) return;
  bool mounted = false;
  {
    BusyScope scope(*this);
    runCommand([&] { mounted = qx::mountMarkedSideBySide(ctx_.session, ctx_.host); });
  }
  // Show the mounted pair: its entry is at the top when new, elsewhere when it was listed.
  if (mounted) {
    const std::string written = ctx_.session.lastSavedName();
    qx::ImageList& list = ctx_.session.list;
    for (int i = 0; i < list.count(); ++i)
      if (list.name(i) == written) {
        list.select(i);
        break;
      }
  }
  refreshList();
  if (mounted) chooseListEntry();
}

void MainWindow::splitSideBySide() {
  if (busy()) return;
  slideShowTimer->stop();
  {
    BusyScope scope(*this);
    // The split selects entry 0 and shows it when it is done.
    runCommand([&] { qx::splitMarkedSideBySide(ctx_.session, ctx_.host); });
  }
  refreshList();
}

}  // namespace qx::ui
