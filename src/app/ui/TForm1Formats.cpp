// The main window's GIF, MPO and side-by-side commands: the two generator dialogs and the list
// commands that mount and split stereo pairs (also reached from the image window's Edit menu).
#include <QAction>
#include <QTimer>

#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "app/ui/TForm1.h"
#include "formats/AnimatedGif.h"
#include "formats/SideBySide.h"
#include "formats/ui/TForm14.h"
#include "formats/ui/TForm18.h"
#include "windows/ui/TForm3.h"

namespace qx::ui {

namespace {

void bringUp(QWidget* dialog) {
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace

void TForm1::connectFormatDialogs() {
  if (TForm14* gif = ctx_.windows.form14) {
    // A zero or negative time would turn the slide show into a busy loop; such edits are ignored.
    connect(gif, &TForm14::displayTimeChanged, this, [this](int ms) {
      if (ms > 0) Timer1->setInterval(ms);
    });
    gif->runLongCommand = [this](const std::function<void()>& job) {
      if (busy()) return;  // a stack or an alignment is running; the dialog just closes
      BusyScope scope(*this);
      job();
    };
  }
  if (TForm3* form3 = ctx_.windows.form3) {
    connect(form3, &TForm3::mountSideBySideRequested, this, &TForm1::Mount2markedimagessidebyside1Click);
    connect(form3, &TForm3::splitSideBySideRequested, this, &TForm1::SplitallmarkedLRimages1Click);
  }
}

void TForm1::Generateanimatedgif1Click() {
  TForm14* gif = ctx_.windows.form14;
  if (busy() || !gif) return;
  if (!qx::enoughImagesForGif(ctx_.session, ctx_.host)) return;
  formtotop(gif);
  bringUp(gif);
}

void TForm1::GenerateMPOfile1Click() {
  if (busy() || !ctx_.windows.form18) return;
  bringUp(ctx_.windows.form18);
}

void TForm1::Mount2markedimagessidebyside1Click() {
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
  if (mounted) ListBox1Click();
}

void TForm1::SplitallmarkedLRimages1Click() {
  if (busy()) return;
  Timer1->stop();
  {
    BusyScope scope(*this);
    // The split selects entry 0 and shows it when it is done.
    runCommand([&] { qx::splitMarkedSideBySide(ctx_.session, ctx_.host); });
  }
  refreshList();
}

}  // namespace qx::ui
