/*
 * Builds the desktop program: a session and a Qt host, the session's file paths and processor
 * count, then the windows in a fixed order, with the host's hooks wired to them. The constructor
 * creates and wires the windows without showing any. show() places and shows the three main
 * windows, then opens the command-line files and may start an update check. The hooks capture the
 * window table and the session by reference, so the destructor clears them before deleting the
 * windows in reverse order.
 */
#include "gui/MainProgram.h"

#include "app/FileNames.h"
#include "app/Settings.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <thread>

#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "gui/MainWindow.h"
#include "app/ui/InfoBox.h"
#include "gui/ProgressWindow.h"
#include "app/ui/RenameDialog.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"
#include "gui/UpdateCheck.h"
#include "formats/ui/GifDialog.h"
#include "formats/ui/MpoDialog.h"
#include "alignment/ui/AlignConfirmDialog.h"
#include "stacking/ui/SimpleModeDialog.h"
#include "retouch/ui/BrushColourDialog.h"
#include "retouch/ui/CleanBackgroundDialog.h"
#include "retouch/ui/LargerFrameDialog.h"
#include "retouch/ui/PasteDialog.h"
#include "retouch/ui/RetouchTools.h"
#include "retouch/ui/ScaleBarDialog.h"
#include "retouch/ui/TextDialog.h"
#include "gui/RetouchWiring.h"
#include "gui/Views3dWiring.h"
#include "views3d/ui/Views3dDialog.h"
#include "viewer3d/ui/Viewer3dWindow.h"

namespace qx::ui {

// Both folders are the running user's writable per-application locations as Qt reports them;
// nothing is created here.
ProgramFolders standardFolders() {
  return {QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

MainProgram::MainProgram(const QStringList& args, const ProgramFolders& folders)
    : session_(std::make_unique<qx::Session>()), host_(std::make_unique<QtHost>()), folders_(folders) {
  // The context holds references to the session and the host, so it is built after both; ctx_ is
  // declared after them, so it is also destroyed before them.
  ctx_.reset(new ProgramContext{*session_, *host_, {}, {}, {}, {}});
  // Ends the Qt event loop with the given code rather than the process itself; the exit request
  // below uses code 0.
  ctx_->exitProcess = [](int code) { QCoreApplication::exit(code); };

  qx::Session& s = *session_;
  // The settings and site-settings files sit in the config folder and the crash log in the data
  // folder; the local settings are applied here, before any window exists.
  s.paths.settingsFile = QDir(folders.config).filePath("quarnex.ini").toStdString();
  s.paths.crashLogFile = QDir(folders.data).filePath("quarnex_crashlog.txt").toStdString();
  s.paths.localSettingsFile = QDir(folders.config).filePath(kSiteSettingsFile).toStdString();
  qx::applyLocalSettings(s.paths.localSettingsFile);
  s.decodeLimits = qx::DecodeLimits{};
  // The trailing slash lets file names be appended directly.
  s.paths.programPath = (QCoreApplication::applicationDirPath() + "/").toStdString();
  // hardware_concurrency may return 0 when the count is unknown, so at least one processor is
  // assumed.
  s.job.processorCount = std::max(1u, std::thread::hardware_concurrency());

  // The windows of the program, in their creation order; the ones other parts of the program
  // will bring (help, enhancement, ...) are not created.
  ProgramWindows& w = ctx_->windows;
  w.mainWindow = new MainWindow(*ctx_);
  w.imageWindow = new ImageWindow(s, *host_);
  w.resultWindow = new ResultWindow(s, *host_);
  linkWindows(w.imageWindow, w.resultWindow);
  w.renameDialog = new RenameDialog(s);
  w.progressWindow = new ProgressWindow(s, *host_);
  w.progressWindow->setAnchor(w.mainWindow);
  w.gifDialog = new GifDialog(s, *host_);
  w.mpoDialog = new MpoDialog(s, *host_);
  w.infoBox = new InfoBox;
  w.simpleModeDialog = new SimpleModeDialog;
  w.alignConfirmDialog = new AlignConfirmDialog;
  w.brushColourDialog = new BrushColourDialog;
  w.cleanBackgroundDialog = new CleanBackgroundDialog;
  w.textDialog = new TextDialog;
  w.scaleBarDialog = new ScaleBarDialog;
  w.largerFrameDialog = new LargerFrameDialog;
  w.pasteDialog = new PasteDialog;
  // Takes references to the image window, the result window and the brush colour dialog, so those
  // must exist first; the destructor deletes it before them.
  w.retouchTools = new RetouchTools(s, *host_, *w.imageWindow, *w.resultWindow, *w.brushColourDialog);
  connectRetouchTools(w, s, *host_);
  w.views3dDialog = new Views3dDialog;

  QtHost::Hooks& hooks = host_->hooks();
  // w refers into the heap-held context, so it stays valid while ctx_ lives; the destructor
  // empties the hooks before any window is deleted.
  hooks.dialogParent = [&w] { return static_cast<QWidget*>(w.mainWindow); };
  hooks.jobStarted = [&w] { w.progressWindow->start(); };
  // The progress window ends first; resumeClosing then does nothing while the window is still busy
  // or a job timer runs.
  hooks.jobReady = [&w] {
    w.progressWindow->ready();
    w.mainWindow->resumeClosing();  // a close asked for during the job goes on
  };
  // The list file a shown picture came from: CurrentImage is the last file loaded; other pictures
  // (results on their way, side-by-side previews) are no list file yet.
  const auto shownFileOf = [&s](const qx::Picture& picture) {
    // The match is by object identity, not content: a copy of the current image, or a result, gets
    // an empty list.
    return &picture == &s.loaded.currentImage ? QStringList{QString::fromStdString(s.loaded.lastLoadedName)}
                                               : QStringList{};
  };
  // For a GIF list entry, the file is read again from the current folder plus the last loaded
  // name, so it plays as an animation.
  hooks.showImage = [&w, &s, shownFileOf](const qx::Picture& picture, const std::string& caption) {
    // A list entry that is a GIF plays as an animation (CurrentImage keeps its first frame).
    if (s.loaded.gif && &picture == &s.loaded.currentImage)
      w.imageWindow->showGif(QString::fromStdString(s.currentFolder + s.loaded.lastLoadedName));
    else
      w.imageWindow->showPicture(picture);
    w.imageWindow->setShownFiles(shownFileOf(picture));
    if (!caption.empty()) w.imageWindow->setWindowTitle(QString::fromStdString(caption));
    w.imageWindow->applyImageZoom();
    if (!w.imageWindow->isVisible()) w.imageWindow->show();
  };
  hooks.showLabelledImage = [&w](const qx::Picture& picture, const std::string& label) {
    w.imageWindow->showLabelledPicture(picture, QString::fromStdString(label));
    // A labelled picture belongs to no list file, so the window's file list is emptied.
    w.imageWindow->setShownFiles({});
    w.imageWindow->applyImageZoom();
    if (!w.imageWindow->isVisible()) w.imageWindow->show();
  };
  hooks.showResult = [&w, shownFileOf](const qx::Picture& picture, const std::string& caption) {
    w.resultWindow->showPicture(picture, QString::fromStdString(caption));
    w.resultWindow->setShownFiles(shownFileOf(picture));
    w.resultWindow->applyZoom();
    if (!w.resultWindow->isVisible()) w.resultWindow->show();
  };
  hooks.showAnimatedGif = [&w](const std::string& path) {
    w.imageWindow->showGif(QString::fromStdString(path));
    // Only the file-name part of the path is passed as the shown file.
    w.imageWindow->setShownFiles({QString::fromStdString(qx::fileNamePart(path))});
    if (!w.imageWindow->isVisible()) w.imageWindow->show();
  };
  hooks.listChanged = [&w] { w.mainWindow->refreshList(); };
  hooks.infoBoxLine = [&w](const std::string& line) { w.infoBox->insertLine(QString::fromStdString(line)); };

  // Start-up runs first because the connect calls below rely on the state and windows it sets up.
  w.mainWindow->startUp(args);
  w.mainWindow->connectPictureWindows();
  w.mainWindow->connectFormatDialogs();
  w.mainWindow->connectRenameDialog();
  connectViews3d(*ctx_);
  QObject::connect(w.progressWindow, &ProgressWindow::visibilityChanged, w.mainWindow, &MainWindow::updateListCaption);
  QObject::connect(w.progressWindow, &ProgressWindow::exitRequested, w.mainWindow, [this] {
    // Waits up to 3000 ms for alignment tasks before asking the context to exit with code 0.
    ctx_->windows.mainWindow->waitForAlignTasks(3000);
    if (ctx_->exitProcess) ctx_->exitProcess(0);
  });
}

MainProgram::~MainProgram() {
  ProgramWindows& w = ctx_->windows;
  // Reverse creation order; the host's hooks must not reach a window that is gone.
  host_->hooks() = {};
  delete w.viewer3dWindow;
  delete w.views3dDialog;
  delete w.retouchTools;
  delete w.pasteDialog;
  delete w.largerFrameDialog;
  delete w.scaleBarDialog;
  delete w.textDialog;
  delete w.cleanBackgroundDialog;
  delete w.brushColourDialog;
  delete w.alignConfirmDialog;
  delete w.simpleModeDialog;
  delete w.infoBox;
  delete w.mpoDialog;
  delete w.gifDialog;
  delete w.progressWindow;
  delete w.renameDialog;
  delete w.resultWindow;
  delete w.imageWindow;
  delete w.mainWindow;
  // Resets every pointer, so the context keeps none that points at a deleted window.
  w = {};
}

qx::Session& MainProgram::session() { return *session_; }
QtHost& MainProgram::host() { return *host_; }

void MainProgram::show() {
  ProgramWindows& w = ctx_->windows;
  w.mainWindow->show();
  // Below the main window's frame as placed, not as measured: a window manager may not have
  // framed it yet.
  const int mainHeight = w.mainWindow->startFrameHeight();
  w.imageWindow->placeHalfScreen(mainHeight, true);
  w.resultWindow->placeHalfScreen(mainHeight, true);
  w.imageWindow->show();
  w.resultWindow->show();
  // The main window is raised and activated after the other two appear, so it keeps the focus.
  w.mainWindow->raise();
  w.mainWindow->activateWindow();
  // Runs only after the windows are on screen, so fitting the first entry uses their shown size.
  w.mainWindow->openCommandLineFiles();

  const QString site = configuredSiteAddress(folders_.config);
  if (!site.isEmpty()) {
    // The check is parented to the main window, so Qt deletes it with that window; its text goes
    // to the host's information box.
    auto* check = new UpdateCheck(site, [this](const std::string& text) { host_->information(text); }, w.mainWindow);
    check->start();
  }
}

}  // namespace qx::ui
