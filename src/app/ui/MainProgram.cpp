/*
 * Owns the Session, the Qt host and the program context, creates the program's windows in a fixed
 * order, and connects the host's hooks to them. The context holds references to the session and
 * host, so both are made before it and outlive it. Hooks capture the windows struct by reference
 * and are cleared in the destructor before any window is deleted. show() lays out and raises the
 * windows and starts an update check only when a site address is configured.
 */
#include "app/ui/MainProgram.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <thread>

#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm20.h"
#include "app/ui/TForm7.h"
#include "app/ui/TForm8.h"
#include "windows/ui/TForm3.h"
#include "windows/ui/TForm4.h"
#include "app/ui/UpdateCheck.h"
#include "formats/ui/TForm14.h"
#include "formats/ui/TForm18.h"
#include "alignment/ui/TFormAlignConfirm.h"
#include "stacking/ui/TFormStackIntro.h"

namespace qx::ui {

ProgramFolders standardFolders() {
  return {QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

MainProgram::MainProgram(const QStringList& args, const ProgramFolders& folders)
    : session_(std::make_unique<qx::Session>()), host_(std::make_unique<QtHost>()), folders_(folders) {
  // Made after session_ and host_ because it holds references to both.
  ctx_.reset(new ProgramContext{*session_, *host_, {}, {}, {}});
  ctx_->exitProcess = [](int code) { QCoreApplication::exit(code); };

  qx::Session& s = *session_;
  s.paths.settingsFile = QDir(folders.config).filePath("quarnex.ini").toStdString();
  s.paths.crashLogFile = QDir(folders.data).filePath("quarnex_crashlog.txt").toStdString();
  // Trailing '/' so the path can serve as CurrentFolder, which is kept with a trailing separator.
  s.paths.programPath = (QCoreApplication::applicationDirPath() + "/").toStdString();
  // The 1u keeps the count at least 1 when hardware_concurrency reports 0.
  s.job.processorCount = std::max(1u, std::thread::hardware_concurrency());

  // The windows of the program, in their creation order; the ones other parts of the program
  // will bring (help, enhancement, 3D display, ...) are not created.
  ProgramWindows& w = ctx_->windows;
  w.form1 = new TForm1(*ctx_);
  w.form3 = new TForm3(s, *host_);
  w.form4 = new TForm4(s, *host_);
  linkWindows(w.form3, w.form4);
  w.form8 = new TForm8(*ctx_);
  w.form7 = new TForm7(*ctx_);
  w.form14 = new TForm14(s, *host_);
  w.form18 = new TForm18(s, *host_);
  w.form20 = new TForm20;
  w.stackIntro = new TFormStackIntro;
  w.alignConfirm = new TFormAlignConfirm;

  QtHost::Hooks& hooks = host_->hooks();
  // The hooks capture `w`, a reference into ctx_, so they stay valid only as long as ctx_ and its
  // windows do.
  hooks.dialogParent = [&w] { return static_cast<QWidget*>(w.form1); };
  hooks.jobStarted = [&w] { w.form7->start(); };
  hooks.jobReady = [&w] { w.form7->Ready(); };
  hooks.showImage = [&w, &s](const qx::Picture& picture, const std::string& caption) {
    // A list entry that is a GIF plays as an animation (CurrentImage keeps its first frame).
    if (s.loaded.gif && &picture == &s.loaded.currentImage)
      w.form3->ShowGIF(QString::fromStdString(s.currentFolder + s.loaded.lastLoadedName));
    else
      w.form3->showPicture(picture);
    // An empty caption leaves the window title as it is.
    if (!caption.empty()) w.form3->setWindowTitle(QString::fromStdString(caption));
    w.form3->applyImageZoom();
    if (!w.form3->isVisible()) w.form3->show();
  };
  hooks.showResult = [&w](const qx::Picture& picture, const std::string& caption) {
    w.form4->showPicture(picture, QString::fromStdString(caption));
    w.form4->grosskleinr();
    if (!w.form4->isVisible()) w.form4->show();
  };
  hooks.showAnimatedGif = [&w](const std::string& path) {
    w.form3->ShowGIF(QString::fromStdString(path));
    if (!w.form3->isVisible()) w.form3->show();
  };
  hooks.listChanged = [&w] { w.form1->refreshList(); };
  hooks.infoBoxLine = [&w](const std::string& line) { w.form20->insertLine(QString::fromStdString(line)); };

  w.form1->FormCreate(args);
  w.form1->connectPictureWindows();
  w.form1->connectFormatDialogs();
}

MainProgram::~MainProgram() {
  ProgramWindows& w = ctx_->windows;
  // Reverse creation order; the host's hooks must not reach a window that is gone.
  host_->hooks() = {};
  delete w.alignConfirm;
  delete w.stackIntro;
  delete w.form20;
  delete w.form18;
  delete w.form14;
  delete w.form7;
  delete w.form8;
  delete w.form4;
  delete w.form3;
  delete w.form1;
  // Leaves every window pointer null after the deletes.
  w = {};
}

qx::Session& MainProgram::session() { return *session_; }
QtHost& MainProgram::host() { return *host_; }

void MainProgram::show() {
  ProgramWindows& w = ctx_->windows;
  w.form1->show();
  const int mainHeight = w.form1->frameGeometry().height();
  // Both picture windows are placed below the main window using its frame height, which is known
  // only after it is shown.
  w.form3->placeHalfScreen(mainHeight, true);
  w.form4->placeHalfScreen(mainHeight, true);
  w.form3->show();
  w.form4->show();
  // The picture windows were shown after the main window, so it is raised and activated again to
  // keep focus.
  w.form1->raise();
  w.form1->activateWindow();

  // Without a configured site address no update check is made.
  const QString site = configuredSiteAddress(folders_.config);
  if (!site.isEmpty()) {
    auto* check = new UpdateCheck(site, [this](const std::string& text) { host_->information(text); }, w.form1);
    check->start();
  }
}

}  // namespace qx::ui
