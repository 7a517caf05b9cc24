// The image list of the main window: adding files, the list commands, clicks, double-clicks and
// keys. The list itself is the session's; listWidget mirrors it after every command.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QTimer>

#include "app/DroppedFiles.h"
#include "app/ListCommands.h"
#include "app/Session.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"
#include "app/ui/QtHost.h"
#include "gui/MainWindow.h"
#include "app/ui/RenameDialog.h"

namespace qx::ui {

namespace {

// The text an empty list shows until the first files are added; its lines are no entries.
const char* const kPlaceholderLines[] = {"", "", "", "", "            ----------  Please add image(s)  ----------", "",
                                         "                   ( File | Add image(s)  or  Ctrl-A)"};

// One row of the list: the mark, drawn as "[X] " or "[_] ", and the name.
QString rowText(const qx::ListEntry& entry) {
  // Example: a marked entry named a.jpg becomes "[X] a.jpg"; an unmarked one becomes "[_] a.jpg".
  return QString(entry.marked ? "[X] " : "[_] ") + QString::fromStdString(entry.name);
}

// Patterns of one filter, in lower and upper case (file names on Linux are case-sensitive).
QString patterns(std::initializer_list<const char*> extensions) {
  // Example: {"jpg", "png"} gives "*.jpg *.png *.JPG *.PNG", all lower-case patterns first.
  QStringList out;
  for (const char* e : extensions) out << QString("*.") + e;
  for (const char* e : extensions) out << QString("*.") + QString(e).toUpper();
  return out.join(' ');
}

}  // namespace

// Eight filters, in the order the open dialog lists them. addImages joins them with ";;" into one
// Qt filter string.
QStringList MainWindow::openPictureFilter() const {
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

QString MainWindow::listFolder() const { return QString::fromStdString(ctx_.session.currentFolder); }

// Mirrors the session list into listWidget. Signals are blocked so the item edits and the
// current-row change do not fire the widget's handlers back into the window.
void MainWindow::refreshList() {
  const qx::ImageList& list = ctx_.session.list;
  listWidget->blockSignals(true);
  QStringList rows;
  // An empty list can show the seven placeholder lines instead of entries. These rows are only
  // text and have no entry behind them.
  if (list.showsPlaceholder()) {
    for (const char* line : kPlaceholderLines) rows << line;
  } else {
    for (const qx::ListEntry& entry : list.entries()) rows << rowText(entry);
  }
  const int count = static_cast<int>(rows.size());
  // Rebuild only what changed, so a long list keeps its scroll position.
  while (listWidget->count() > count) delete listWidget->takeItem(listWidget->count() - 1);
  // Example: with 5 widget rows and 3 new rows, the last two items are deleted from the end. The
  // first three are then compared, and only those with different text are rewritten.
  for (int i = 0; i < count; ++i) {
    const QString& text = rows[i];
    if (i < listWidget->count()) {
      if (listWidget->item(i)->text() != text) listWidget->item(i)->setText(text);
    } else {
      listWidget->addItem(text);
    }
  }
  // A session selection of -1 leaves the widget with no current row.
  listWidget->setCurrentRow(list.selected());
  listWidget->blockSignals(false);
  // The caption and the Stack operations states depend on the list, so they are refreshed after
  // the rows.
  updateListCaption();
  updateStackMenu();
}

void MainWindow::updateListCaption() { filesBox->setTitle(QString::fromStdString(qx::listCaption(ctx_.session))); }

// Refused while a job runs. Cancelling the open dialog gives an empty list, and then nothing is
// loaded.
void MainWindow::addImages() {
  if (busy()) return;
  const QStringList chosen = ctx_.host.openFiles(this, "Add image(s)", listFolder(), openPictureFilter().join(";;"));
  if (chosen.isEmpty()) return;
  std::vector<std::string> paths;
  for (const QString& c : chosen) paths.push_back(c.toStdString());
  addChosenFiles(paths);
}

// sortDroppedFiles splits the drop into pictures and refused paths. All refused paths are reported
// in one message, and the pictures are still added.
void MainWindow::addDroppedPaths(const QStringList& paths) {
  if (busy()) return;  // a job began since the drop
  std::vector<std::string> dropped;
  for (const QString& p : paths) dropped.push_back(p.toStdString());
  const qx::DroppedFiles sorted = qx::sortDroppedFiles(dropped);
  if (!sorted.refused.empty()) ctx_.host.information(qx::refusedDropMessage(sorted.refused));
  if (!sorted.pictures.empty()) addChosenFiles(sorted.pictures);
}

// The callback fits the image window after each picture is loaded. Only a successful add hides
// every tool window (nullptr keeps none open), disables the result commands, leaves the panel and
// shows the image window. The list is refreshed either way.
void MainWindow::addChosenFiles(const std::vector<std::string>& paths) {
  bool added = false;
  runCommand([&] {
    added = qx::addFiles(ctx_.session, ctx_.host, paths, [this](qx::Session&, const qx::Picture&) { fitAfterLoading(); });
  });
  if (added) {
    hideToolWindows(nullptr);
    setResultCommandsEnabled(false);
    backFromPanel();
    if (ctx_.windows.imageWindow) ctx_.windows.imageWindow->show();
  }
  refreshList();
}

// fitToWindow decides whether the loading command gets the fitting callback. The result commands
// are disabled and the panel is left before loading starts.
void MainWindow::finishLoading(bool fitToWindow) {
  setResultCommandsEnabled(false);
  backFromPanel();
  runCommand([&] {
    if (fitToWindow)
      qx::finishLoading(ctx_.session, ctx_.host, [this](qx::Session&, const qx::Picture&) { fitAfterLoading(); });
    else
      qx::finishLoading(ctx_.session, ctx_.host);
  });
  refreshList();
  if (ctx_.windows.imageWindow) ctx_.windows.imageWindow->show();
}

void MainWindow::fitAfterLoading() {
  if (ctx_.windows.imageWindow) ctx_.windows.imageWindow->fitAfterLoading();
}

// Copies the widget's current row into the session, but only when it is a valid index. A row of -1
// or one past the last entry leaves the session selection unchanged.
void MainWindow::syncSelectionFromWidget() {
  const int row = listWidget->currentRow();
  if (row >= 0 && row < ctx_.session.list.count()) ctx_.session.list.select(row);
}

// Stops the slide show so it cannot move the selection while the chosen entry is loaded.
// Afterwards the main window is activated again.
void MainWindow::chooseListEntry() {
  slideShowTimer->stop();
  syncSelectionFromWidget();
  runCommand([&] { qx::chooseListEntry(ctx_.session, ctx_.host); });
  activateWindow();
}

void MainWindow::toggleListEntryMark() {
  slideShowTimer->stop();
  syncSelectionFromWidget();
  runListCommand(qx::toggleListEntryMark);
  activateWindow();
}

// Return and the keypad Enter both map to Enter; any unlisted key is passed on as Other. Every key
// release stops the slide show, syncs the selection and runs the list command, and then the list
// is refreshed.
void MainWindow::listKeyReleased(int key) {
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
  slideShowTimer->stop();
  syncSelectionFromWidget();
  runCommand([&] { qx::listKeyReleased(ctx_.session, ctx_.host, k); });
  refreshList();
}

void MainWindow::clearList() {
  runRemovingListCommand(qx::clearList);
}

// After a command that can drop entries, the picture windows are checked for files that are no
// longer listed.
void MainWindow::runRemovingListCommand(const std::function<void(qx::Session&, qx::Host&)>& command) {
  runListCommand(command);
  refreshPictureWindows();
}

// Both windows must exist. An empty list clears both. Otherwise a shown file counts as listed only
// when list.isNewEntry returns false for it. The result window is cleared if any of its files fail
// this, and the image window gets an entry chosen again.
void MainWindow::refreshPictureWindows() {
  ImageWindow* imageWindow = ctx_.windows.imageWindow;
  ResultWindow* resultWindow = ctx_.windows.resultWindow;
  if (!imageWindow || !resultWindow) return;
  qx::ImageList& list = ctx_.session.list;
  if (list.empty()) {
    imageWindow->clearPicture();
    resultWindow->clearPicture();
    setResultCommandsEnabled(false);
    return;
  }
  const auto allListed = [&list](const QStringList& names) {
    for (const QString& n : names)
      if (list.isNewEntry(n.toStdString())) return false;
    return true;
  };
  if (!allListed(resultWindow->shownFiles())) {
    resultWindow->clearPicture();
    setResultCommandsEnabled(false);
  }
  if (!allListed(imageWindow->shownFiles())) {
    // The list is not empty here, so entry 0 is a valid fallback when nothing is selected.
    if (list.selected() < 0) list.select(0);
    // The widget must be refreshed first, because chooseListEntry reads the selection back from
    // its current row.
    refreshList();
    chooseListEntry();
  }
}

// refreshList also rebuilds the caption through updateListCaption. The title is therefore saved
// before and restored after, so the caption stays unchanged.
void MainWindow::reverseList() {
  runCommand([&] { qx::reverseList(ctx_.session, ctx_.host); });
  // The caption is not rebuilt by this command.
  const QString caption = filesBox->title();
  refreshList();
  filesBox->setTitle(caption);
}

void MainWindow::markAll() {
  runListCommand(qx::markAll);
}

void MainWindow::toggleMarks() {
  runListCommand(qx::toggleMarks);
}

// Activating the rename dialog hides the other tool windows, and the dialog follows the
// job-running state. Rename requests that arrive while busy are dropped.
void MainWindow::connectRenameDialog() {
  RenameDialog* dialog = ctx_.windows.renameDialog;
  connect(dialog, &RenameDialog::activated, this, [this, dialog] { hideToolWindows(dialog); });
  connect(this, &MainWindow::jobRunningChanged, dialog, &RenameDialog::setJobRunning);
  connect(dialog, &RenameDialog::renameRequested, this, [this](const QString& oldText, const QString& newText) {
    if (busy()) return;
    runListCommand([&](qx::Session& session, qx::Host& host) {
      qx::renameMarkedFiles(session, host, oldText.toStdString(), newText.toStdString());
    });
  });
}

// Does nothing when there is no rename dialog.
void MainWindow::openRenameDialog() {
  if (!ctx_.windows.renameDialog) return;
  ctx_.windows.renameDialog->show();
  ctx_.windows.renameDialog->raise();
  ctx_.windows.renameDialog->activateWindow();
}

// Goes through runRemovingListCommand so the picture windows drop files that are no longer listed.
void MainWindow::removeMarkedFromList() {
  runRemovingListCommand(qx::removeMarkedFromList);
}

// Result files may be shown in the result window, so the picture windows are checked afterwards.
void MainWindow::deleteMarkedResultFiles() {
  runRemovingListCommand(qx::deleteMarkedResultFiles);
}

void MainWindow::deleteAllResultFiles() {
  runRemovingListCommand(qx::deleteAllResultFiles);
}

// Deletes the marked files themselves, then checks the picture windows like the other removing
// commands.
void MainWindow::deleteMarkedFiles() {
  runRemovingListCommand(qx::deleteMarkedFiles);
}

}  // namespace qx::ui
