// The image list of the main window: adding files, the list commands, clicks, double-clicks and
// keys. The list itself is the session's; ListBox1 mirrors it after every command.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QTimer>

#include "app/ListCommands.h"
#include "app/Session.h"
#include "windows/ui/TForm3.h"
#include "app/ui/QtHost.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm8.h"

namespace qx::ui {

namespace {

// Patterns of one filter, in lower and upper case (file names on Linux are case-sensitive).
QString patterns(std::initializer_list<const char*> extensions) {
  // Each extension is listed in lower case and then in upper case. For example, {"jpg","jpeg"}
  // becomes "*.jpg *.jpeg *.JPG *.JPEG".
  QStringList out;
  for (const char* e : extensions) out << QString("*.") + e;
  for (const char* e : extensions) out << QString("*.") + QString(e).toUpper();
  return out.join(' ');
}

}  // namespace

// Each entry is a Qt name filter of the form "label (patterns)". SelectPictures1Click joins them
// with ";;" for the file dialog.
QStringList TForm1::openPictureFilter() const {
  return {
      "All (gif, jpg, jpeg, bmp, tif, tiff, raw) (" +
          patterns({"jpg", "jpeg", "bmp", "gif", "tif", "tiff", "png", "dng", "cr2", "nef", "mpo"}) + ")",
      "JPG Images (jpg, jpeg,jps) (" + patterns({"jpg", "jpeg", "jps"}) + ")",
      "Bitmaps (bmp) (" + patterns({"bmp"}) + ")",
      "GIF Images (gif) (" + patterns({"gif"}) + ")",
      "PNG images (png) (" + patterns({"png"}) + ")",
      "TIFF images (tif, tiff) (" + patterns({"tif", "tiff"}) + ")",
      "RAW images (dng; cr2; nef) (" + patterns({"dng", "cr2", "nef"}) + ")",
      "MPO files (" + patterns({"mpo"}) + ")",
  };
}

QString TForm1::listFolder() const { return QString::fromStdString(ctx_.session.currentFolder); }

// Signals are blocked while the widget is rebuilt, so the setText and setCurrentRow calls do not
// feed selection changes back into the session. For example, if the widget has 5 rows and the list
// has 3, rows 4 and 3 are removed and rows 0 to 2 are renamed only where their text differs.
void TForm1::refreshList() {
  const qx::ImageList& list = ctx_.session.list;
  ListBox1->blockSignals(true);
  const int count = list.count();
  // Rebuild only what changed, so a long list keeps its scroll position.
  while (ListBox1->count() > count) delete ListBox1->takeItem(ListBox1->count() - 1);
  for (int i = 0; i < count; ++i) {
    const QString text = QString::fromStdString(list.entry(i));
    if (i < ListBox1->count()) {
      if (ListBox1->item(i)->text() != text) ListBox1->item(i)->setText(text);
    } else {
      // takeItem above hands the removed item to the caller, which is why it is deleted there. New
      // rows are appended only past the widget's current count.
      ListBox1->addItem(text);
    }
  }
  // The session's selection is the source, and the widget row follows it.
  ListBox1->setCurrentRow(list.selected());
  ListBox1->blockSignals(false);
  listcaption();
  updateStackMenu();
}

void TForm1::listcaption() { GBFiles->setTitle(QString::fromStdString(qx::listcaption(ctx_.session))); }

void TForm1::SelectPictures1Click() {
  const QStringList chosen = ctx_.host.openFiles(this, "Add image(s)", listFolder(), openPictureFilter().join(";;"));
  // A cancelled dialog returns an empty list, and nothing is run.
  if (chosen.isEmpty()) return;
  std::vector<std::string> paths;
  for (const QString& c : chosen) paths.push_back(c.toStdString());
  bool added = false;
  runCommand([&] {
    // The callback fits the image window after each picture is loaded.
    added = qx::addFiles(ctx_.session, ctx_.host, paths, [this](qx::Session&, const qx::Picture&) { fitAfterLoading(); });
  });
  // The result commands are disabled and the image window is shown only when something was added.
  // The list is refreshed in both cases.
  if (added) {
    formtotop(nullptr);
    setResultCommandsEnabled(false);
    BnBack1Click();
    if (ctx_.windows.form3) ctx_.windows.form3->show();
  }
  refreshList();
}

void TForm1::afterloading(bool fitToWindow) {
  setResultCommandsEnabled(false);
  BnBack1Click();
  runCommand([&] {
    if (fitToWindow)
      qx::afterloading(ctx_.session, ctx_.host, [this](qx::Session&, const qx::Picture&) { fitAfterLoading(); });
    else
      qx::afterloading(ctx_.session, ctx_.host);
  });
  refreshList();
  if (ctx_.windows.form3) ctx_.windows.form3->show();
}

void TForm1::fitAfterLoading() {
  if (ctx_.windows.form3) ctx_.windows.form3->fitAfterLoading();
}

// A row of -1 (no current row) or a row beyond the session list leaves the session's selection as
// it was.
void TForm1::syncSelectionFromWidget() {
  const int row = ListBox1->currentRow();
  if (row >= 0 && row < ctx_.session.list.count()) ctx_.session.list.select(row);
}

void TForm1::ListBox1Click() {
  // Timer1 is stopped, and the widget row is copied into the session, before the command runs, so
  // the command acts on the clicked entry. This handler does not call refreshList.
  Timer1->stop();
  syncSelectionFromWidget();
  runCommand([&] { qx::ListBox1Click(ctx_.session, ctx_.host); });
  activateWindow();
}

void TForm1::ListBox1DblClick() {
  Timer1->stop();
  syncSelectionFromWidget();
  runListCommand(qx::ListBox1DblClick);
  activateWindow();
}

void TForm1::ListBox1KeyUp(int key) {
  // Return and Enter both map to Enter. Any other key is passed on as Other rather than being
  // dropped.
  qx::ListKey k = qx::ListKey::Other;
  switch (key) {
    case Qt::Key_Space: k = qx::ListKey::Space; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k = qx::ListKey::Enter; break;
    case Qt::Key_Insert: k = qx::ListKey::Insert; break;
    case Qt::Key_Delete: k = qx::ListKey::Delete; break;
    case Qt::Key_Backspace: k = qx::ListKey::Backspace; break;
    case Qt::Key_Tab: k = qx::ListKey::Tab; break;
    default: break;
  }
  Timer1->stop();
  syncSelectionFromWidget();
  runCommand([&] { qx::ListBox1KeyUp(ctx_.session, ctx_.host, k); });
  refreshList();
}

void TForm1::Clearlist1Click() {
  runListCommand(qx::Clearlist1Click);
}

void TForm1::Reverselist1Click() {
  runCommand([&] { qx::Reverselist1Click(ctx_.session, ctx_.host); });
  // The caption is not rebuilt by this command.
  const QString caption = GBFiles->title();
  // refreshList rewrites the title through listcaption, so the title read before the refresh is
  // put back afterwards.
  refreshList();
  GBFiles->setTitle(caption);
}

void TForm1::Markall1Click() {
  runListCommand(qx::Markall1Click);
}

void TForm1::Togglemarks1Click() {
  runListCommand(qx::Togglemarks1Click);
}

void TForm1::Renamemarkedfiles1Click() {
  // The rename window opens without blocking. Nothing happens if that window was not created.
  if (!ctx_.windows.form8) return;
  ctx_.windows.form8->show();
  ctx_.windows.form8->raise();
  ctx_.windows.form8->activateWindow();
}

void TForm1::RemoveMARKEDfilesfromlist1Click() {
  runListCommand(qx::RemoveMARKEDfilesfromlist1Click);
}

void TForm1::Deleteallresfiles1Click() {
  runListCommand(qx::Deleteallresfiles1Click);
}

void TForm1::Deleteallresfiles2Click() {
  runListCommand(qx::Deleteallresfiles2Click);
}

void TForm1::Deletemarkedoriginals1Click() {
  runListCommand(qx::Deletemarkedoriginals1Click);
}

}  // namespace qx::ui
