// Qt implementation of the engine's Host.
#include "app/ui/QtHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

namespace qx::ui {

namespace {

// Maps the engine's button set to Qt's flags; the return after the switch covers a value outside
// the five listed ones, which then gets a lone OK.
QMessageBox::StandardButtons toStandard(qx::Buttons buttons) {
  switch (buttons) {
    case qx::Buttons::Ok: return QMessageBox::Ok;
    case qx::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case qx::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case qx::Buttons::YesCancel: return QMessageBox::Yes | QMessageBox::Cancel;
    case qx::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Ok, Yes and No map one to one; any other button, Cancel included, comes back as Cancel.
qx::Answer fromStandard(int button) {
  switch (button) {
    case QMessageBox::Ok: return qx::Answer::Ok;
    case QMessageBox::Yes: return qx::Answer::Yes;
    case QMessageBox::No: return qx::Answer::No;
    default: return qx::Answer::Cancel;
  }
}

}  // namespace

// Picks the parent: an open modal dialog first, so a box raised from a dialog stays above it, then
// the active window, then the hook; with none of these it returns nullptr and the box has no
// parent.
QWidget* QtHost::parentWidget() const {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  return hooks_.dialogParent ? hooks_.dialogParent() : nullptr;
}

// The title is filled in before the script sees the request, so a test gets the title the user
// would see; a script takes the place of the box, the cursor change and the event loop.
qx::Answer QtHost::ask(MessageRequest request) {
  if (request.title.empty()) request.title = kBoxTitle;
  if (messageScript_) return messageScript_(request);

  QMessageBox box(parentWidget());
  box.setWindowTitle(QString::fromStdString(request.title));
  // Texts break lines with LF CR; a carriage return has no meaning in a Qt label.
  box.setText(QString::fromStdString(request.text).remove('\r'));
  switch (request.kind) {
    case MessageRequest::Kind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageRequest::Kind::Confirm: box.setIcon(QMessageBox::Question); break;
    case MessageRequest::Kind::Error: box.setIcon(QMessageBox::Critical); break;
  }
  box.setStandardButtons(toStandard(request.buttons));
  // A wait cursor set by a running job must not hide the pointer over the box.
  const bool overridden = QApplication::overrideCursor() != nullptr;
  // Qt keeps override cursors on a stack: the arrow is pushed over the wait cursor and the restore
  // below pops only the arrow, so the wait cursor comes back once the box closes.
  if (overridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (overridden) QApplication::restoreOverrideCursor();
  // Closing the box without a button counts as Cancel (or OK when that is the only button).
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  // For example a YesNo box shut from its title bar yields NoButton and is answered Cancel,
  // although Cancel was not offered.
  if (clicked == QMessageBox::NoButton)
    return request.buttons == qx::Buttons::Ok ? qx::Answer::Ok : qx::Answer::Cancel;
  return fromStandard(clicked);
}

void QtHost::information(const std::string& text) {
  // The empty last member is the title, which ask replaces by kBoxTitle.
  ask({MessageRequest::Kind::Information, text, qx::Buttons::Ok, {}});
}

qx::Answer QtHost::confirm(const std::string& text, qx::Buttons buttons) {
  return ask({MessageRequest::Kind::Confirm, text, buttons, {}});
}

void QtHost::errorBox(const std::string& text) {
  ask({MessageRequest::Kind::Error, text, qx::Buttons::Ok, {}});
}

// Runs the pending events once, so click or timer handlers may run before this returns.
void QtHost::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtHost::postToMainThread(std::function<void()> work) {
  // The functor is queued to qApp's thread and runs from its event loop later, never inside this
  // call, even when called on that thread.
  QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

void QtHost::jobStarted() {
  // Each job and display call forwards to its hook and does nothing while the hook is unset, so
  // the engine may call before the windows have registered.
  if (hooks_.jobStarted) hooks_.jobStarted();
}

void QtHost::jobStep(int done, int total) {
  if (hooks_.jobStep) hooks_.jobStep(done, total);
}

void QtHost::jobReady() {
  if (hooks_.jobReady) hooks_.jobReady();
}

void QtHost::showImage(const qx::Picture& picture, const std::string& caption) {
  if (hooks_.showImage) hooks_.showImage(picture, caption);
}

void QtHost::showResult(const qx::Picture& picture, const std::string& caption) {
  if (hooks_.showResult) hooks_.showResult(picture, caption);
}

void QtHost::showLabelledImage(const qx::Picture& picture, const std::string& label) {
  if (hooks_.showLabelledImage) hooks_.showLabelledImage(picture, label);
}

void QtHost::showAnimatedGif(const std::string& path) {
  if (hooks_.showAnimatedGif) hooks_.showAnimatedGif(path);
}

void QtHost::listChanged() {
  if (hooks_.listChanged) hooks_.listChanged();
}

void QtHost::infoBoxLine(const std::string& line) {
  if (hooks_.infoBoxLine) hooks_.infoBoxLine(line);
}

void QtHost::beep() { QApplication::beep(); }

QStringList QtHost::openFiles(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) {
  // A script's list is returned as it stands; an empty list means cancelled, as with the real
  // dialog.
  if (fileDialogScript_) return fileDialogScript_({FileDialogRequest::Kind::OpenFiles, title, folder, filter});
  return QFileDialog::getOpenFileNames(parent, title, folder, filter);
}

QString QtHost::saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
  if (fileDialogScript_) {
    const QStringList chosen = fileDialogScript_({FileDialogRequest::Kind::SaveFile, title, folder, filter});
    // Only the first scripted path counts; an empty list gives an empty string, the same result
    // the real dialog returns on cancel.
    return chosen.isEmpty() ? QString() : chosen.first();
  }
  // The program asks its own overwrite question, so the dialog must not ask as well.
  return QFileDialog::getSaveFileName(parent, title, folder, filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

}  // namespace qx::ui
