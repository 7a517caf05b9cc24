// The main window: layout, start-up, the logo, closing, panel switching and the timers. Menus,
// options, list and stacking handlers live in the MainWindow*.cpp files beside this one.
#include "gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/ListCommands.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/ui/DropPaths.h"
#include "app/ui/WindowPlacement.h"
#include "windows/ui/ImageWindow.h"
#include "gui/Logo.h"
#include "app/ui/QtHost.h"
#include "windows/ui/ResultWindow.h"
#include "gui/ProgressWindow.h"
#include "app/ui/RenameDialog.h"
#include "app/ui/InfoBox.h"
#include "formats/ui/GifDialog.h"
#include "imaging/TaskPool.h"
#include "stacking/ui/ExpertPanel.h"
#include "views3d/ui/Views3dDialog.h"

namespace qx::ui {

namespace {
constexpr int kListWidth = 400;
constexpr int kPanelLeft = 406;
}  // namespace

MainWindow::MainWindow(ProgramContext& ctx) : QMainWindow(nullptr), ctx_(ctx) {
  setObjectName("Form1");
  setWindowTitle("QUARNEX  Version: 2026-11-08");

  auto* central = new QWidget(this);
  central->setObjectName("central");
  setCentralWidget(central);
  // The main window's own colour: red 0x10, green 0x20, blue 0x40.
  central->setAutoFillBackground(true);
  QPalette pal = central->palette();
  pal.setColor(QPalette::Window, QColor(0x10, 0x20, 0x40));
  central->setPalette(pal);

  filesBox = new QGroupBox("0 file(s)", central);
  filesBox->setObjectName("GBFiles");
  // The caption carries a folder of up to 54 characters; a smaller font lets it fit the box.
  QFont captionFont = filesBox->font();
  captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
  filesBox->setFont(captionFont);
  listWidget = new QListWidget(filesBox);
  listWidget->setObjectName("ListBox1");
  listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont listFont("DejaVu Sans Mono");
  listFont.setStyleHint(QFont::TypeWriter);
  listFont.setPointSizeF(QApplication::font().pointSizeF());
  listWidget->setFont(listFont);
  listWidget->installEventFilter(this);
  // Files dropped on the list (its viewport) or anywhere on the window are added.
  setAcceptDrops(true);
  listWidget->viewport()->setAcceptDrops(true);
  listWidget->viewport()->installEventFilter(this);
  auto* filesLayout = new QVBoxLayout(filesBox);
  filesLayout->setContentsMargins(4, 4, 4, 4);
  filesLayout->addWidget(listWidget);

  logoLabel = new QLabel(central);
  logoLabel->setObjectName("ImgLogo");
  logoLabel->setAttribute(Qt::WA_TranslucentBackground);
  logoLabel->setVisible(false);

  expertPanel = new ExpertPanel(ctx_.session, ctx_.host, ctx_.stackOptions, central);
  expertPanel->setVisible(false);

  slideShowTimer = new QTimer(this);
  slideShowTimer->setObjectName("Timer1");
  slideShowTimer->setInterval(500);

  buildMenus();
  connectExpertPanel();

  connect(listWidget, &QListWidget::itemClicked, this, [this] { chooseListEntry(); });
  connect(listWidget, &QListWidget::itemDoubleClicked, this, [this] { toggleListEntryMark(); });

  // Esc presses "Do stacking" while the expert panel is open (it is the panel's cancel button).
  auto* esc = new QAction(this);
  esc->setShortcut(Qt::Key_Escape);
  esc->setShortcutContext(Qt::WindowShortcut);
  connect(esc, &QAction::triggered, this, [this] {
    if (expertPanel->isVisible() && expertPanel->doStackingButton->isEnabled()) expertPanel->doStackingClicked();
  });
  addAction(esc);
}

void MainWindow::connectExpertPanel() {
  connect(expertPanel, &ExpertPanel::stackRequested, this, [this] { runStacking(/*showFirstImage=*/false); });
  // A double-click on a parameter field restacks at once, except during a slide show.
  connect(expertPanel, &ExpertPanel::restackRequested, this, [this] {
    if (!slideShowRunning()) runStacking(/*showFirstImage=*/false);
  });
  connect(expertPanel, &ExpertPanel::backRequested, this, &MainWindow::backFromPanel);
  connect(expertPanel, &ExpertPanel::alignRequested, this, [this] {
    // The list now holds aligned images, which need no further alignment while stacking.
    if (alignCommand()) expertPanel->selectAlignMode(qx::AlignMode::Off);
  });
  connect(expertPanel, &ExpertPanel::resizeAlignToggled, this, &MainWindow::setResizeDuringAlignment);
  connect(expertPanel, &ExpertPanel::rotationAlignToggled, this, &MainWindow::setCorrectRotation);
}

void MainWindow::startUp(const QStringList& args) {
  // Wakes the shared pool so the first stack does not pay for starting its threads.
  qx::TaskPool::shared().run([] {});

  setCorrectRotation(true);
  setResizeDuringAlignment(ctx_.stackOptions.resizeAlign);
  testParameterAction->setVisible(false);
  expertPanel->updateAlignControls();
  ctx_.session.stack.stackValid = false;

  // The frame at top 1, left 2, the screen's width less 4.
  const QRect area = availableArea();
  startFrame_ = QRect(area.left() + 2, area.top() + 1, area.width() - 4, std::min(540, std::max(420, area.height() / 2)));
  placeFrame(*this, startFrame_);
  slideShowTimer->stop();

  // The list from the command line, else CurrentFolder from the settings file; the locale.
  std::vector<std::string> files;
  for (const QString& a : args) files.push_back(a.toStdString());
  commandLineArgs_ = files;
  const QString decimalPoint = QLocale::system().decimalPoint();
  const char separator = decimalPoint.isEmpty() ? '.' : decimalPoint.at(0).toLatin1();
  // The caption is refreshed for a single command-line file too, so it never says "0 file(s)"
  // beside a listed file.
  qx::initSession(ctx_.session, files, ctx_.session.paths, separator);
  if (ctx_.session.list.empty()) ctx_.session.list.showPlaceholder();
  refreshList();

  setResultCommandsEnabled(false);
  ctx_.session.slideShowPosition = 0;
  ctx_.session.slideShowDirection = 1;
  ctx_.session.naming.resultPrefix = "qn";
  ctx_.session.options.subfolderMode = false;
  ctx_.session.naming.nameWithTimeStamp = false;
  expertPanel->setVisible(false);
  showLogo();
}

void MainWindow::openCommandLineFiles() {
  if (commandLineArgs_.empty()) return;
  qx::Session& session = ctx_.session;
  std::string problems;
  runCommand([&] { problems = qx::checkCommandLineFiles(session, commandLineArgs_); });
  commandLineArgs_.clear();
  if (session.list.empty()) session.list.showPlaceholder();
  refreshList();
  if (!problems.empty()) ctx_.host.errorBox(problems);
  if (session.list.empty()) return;

  session.list.select(0);
  refreshList();
  bool shown = false;
  runCommand([&] { shown = qx::chooseListEntry(session, ctx_.host); });
  if (!shown) return;
  ImageWindow* imageWindow = ctx_.windows.imageWindow;
  ResultWindow* resultWindow = ctx_.windows.resultWindow;
  imageWindow->fitAfterLoading();
  imageWindow->applyImageZoom();
  resultWindow->setZoom(session.view.imageZoom);
  resultWindow->applyZoom();
}

void MainWindow::connectPictureWindows() {
  ImageWindow* imageWindow = ctx_.windows.imageWindow;
  ResultWindow* resultWindow = ctx_.windows.resultWindow;
  // No list-changing command of the other windows while a job runs.
  connect(this, &MainWindow::jobRunningChanged, imageWindow, &ImageWindow::setJobRunning);
  connect(this, &MainWindow::jobRunningChanged, resultWindow, &ResultWindow::setJobRunning);
  imageWindow->runLongCommand = [this](const std::function<void()>& job) {
    if (busy()) return;
    BusyScope scope(*this);
    job();
  };
  // Handled once the drop is over (a message box inside the drop would keep the source waiting).
  connect(imageWindow, &ImageWindow::filesDropped, this, &MainWindow::addDroppedPaths, Qt::QueuedConnection);
  connect(imageWindow, &ImageWindow::listEntrySelected, this, [this](int index) {
    if (busy()) return;
    ctx_.session.list.select(index);
    refreshList();
    chooseListEntry();
  });
  connect(imageWindow, &ImageWindow::slideShowStopRequested, slideShowTimer, &QTimer::stop);
  connect(imageWindow, &ImageWindow::exportDepthMapAsGreyRequested, this, &MainWindow::exportGreyDepthMap);
  connect(imageWindow, &ImageWindow::saveResultAvailable, this, [this] {
    if (!busy()) saveResultAction->setEnabled(true);
  });
  connect(imageWindow, &ImageWindow::printResultAvailable, this, [this] {
    if (!busy()) printAction->setEnabled(true);
  });
  connect(imageWindow, &ImageWindow::listChanged, this, &MainWindow::refreshList);
  connect(resultWindow, &ResultWindow::printResultAvailable, this, [this] {
    if (!busy()) printAction->setEnabled(true);
  });
}

void MainWindow::setResultCommandsEnabled(bool on) {
  saveResultAction->setEnabled(on);
  printAction->setEnabled(on);
  saveDepthMapAction->setEnabled(on);
}

void MainWindow::showLogo() {
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const QPixmap pm = loadLogo(dataFolder);
  if (pm.isNull()) {
    logoLabel->setVisible(false);
    return;
  }
  delete logo_;
  logo_ = new QPixmap(pm);
  placeLogo();
  logoLabel->setVisible(true);
  logoLabel->lower();
}

void MainWindow::placeLogo() {
  if (!logo_) return;
  const QWidget* client = centralWidget();
  const int cw = client->width();
  const int ch = client->height();
  const int a = static_cast<int>(std::lround(height() * 0.75));
  if (a <= 0) return;
  logoLabel->setGeometry(cw / 2 + cw / 4 - a / 2, (ch - a) / 2 - a / 8, a, a);
  logoLabel->setPixmap(logo_->scaled(a, a, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void MainWindow::placePanels() {
  const QWidget* client = centralWidget();
  filesBox->setGeometry(4, 4, kListWidth - 4, client->height() - 8);
  const int panelWidth = std::min(560, std::max(300, client->width() - kPanelLeft - 8));
  expertPanel->setGeometry(kPanelLeft, 4, panelWidth, client->height() - 8);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placePanels();
  placeLogo();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (busy() || ctx_.session.job.timerRunning) {
    // A question now would hold the job inside its window-message pump (the watchdog would fire
    // meanwhile). The job is stopped as Stop does; when it has ended, closing goes on with the
    // usual question.
    closeAfterJob_ = true;
    ctx_.session.job.requestStop();
    event->ignore();
    return;
  }
  slideShowTimer->stop();
  bool mayClose = true;
  runCommand([&] { mayClose = qx::askKeepResultFiles(ctx_.session, ctx_.host); });
  refreshList();
  if (!mayClose) {
    event->ignore();
    return;
  }
  ctx_.session.job.requestStop();
  waitForAlignTasks(3000);
  event->accept();
  // The other windows live as long as the main window.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this) w->hide();
  QCoreApplication::quit();
}

void MainWindow::resumeClosing() {
  if (!closeAfterJob_ || busy() || ctx_.session.job.timerRunning) return;
  closeAfterJob_ = false;
  QTimer::singleShot(0, this, [this] { close(); });
}

void MainWindow::exitProgram() {
  slideShowTimer->stop();
  close();
}

void MainWindow::hideToolWindows(QWidget* sender) {
  // Help, 3D display, enhancement, resize, progress, rename, colour and brush, slide show, insert
  // text, scale bar, GIF generator, paste clipboard, test parameter: the ones this program has.
  for (QWidget* w : {static_cast<QWidget*>(ctx_.windows.views3dDialog), static_cast<QWidget*>(ctx_.windows.progressWindow),
                     static_cast<QWidget*>(ctx_.windows.renameDialog), static_cast<QWidget*>(ctx_.windows.gifDialog)})
    if (w && w != sender) w->setVisible(false);
}

void MainWindow::closeOtherPanels(QWidget* keepOpen) {
  if (expertPanel != keepOpen) expertPanel->setVisible(false);
}

void MainWindow::backFromPanel() { expertPanel->setVisible(false); }

void MainWindow::showImageParametersInfo() {
  ctx_.host.information("Images can be enhanced, cropped etc.\n\rfrom the image window ([Enhance image] or\n\r[Edit])");
}

void MainWindow::showDepthMapsInfo() {
  ctx_.host.information("Depth maps and 3D views\n\rare obtained from the result window\n\rafter stacking");
}

bool MainWindow::slideShowRunning() const { return slideShowTimer->isActive(); }

void MainWindow::runListCommand(const std::function<void(qx::Session&, qx::Host&)>& command) {
  runCommand([&] { command(ctx_.session, ctx_.host); });
  refreshList();
}

bool MainWindow::runCommand(const std::function<void()>& command) {
  bool ok = true;
  try {
    command();
  } catch (const std::exception& e) {
    ok = false;
    ctx_.host.errorBox(e.what());
  } catch (...) {
    ok = false;
    ctx_.host.errorBox("Unexpected error.");
  }
  // A command that ended with an error may have left its progress job open.
  if (ctx_.session.job.timerRunning) qx::readyJob(ctx_.session.job, ctx_.host);
  return ok;
}

MainWindow::BusyScope::BusyScope(MainWindow& form) : form_(form) {
  if (form_.busyDepth_++ > 0) return;
  form_.actionsBeforeBusy_.clear();
  for (QAction* a : form_.findChildren<QAction*>()) {
    form_.actionsBeforeBusy_.emplace_back(a, a->isEnabled());
    a->setEnabled(false);
  }
  form_.centralWidget()->setEnabled(false);
  Q_EMIT form_.jobRunningChanged(true);
}

MainWindow::BusyScope::~BusyScope() {
  if (--form_.busyDepth_ > 0) return;
  for (auto& [action, enabled] : form_.actionsBeforeBusy_) action->setEnabled(enabled);
  form_.actionsBeforeBusy_.clear();
  form_.centralWidget()->setEnabled(true);
  Q_EMIT form_.jobRunningChanged(false);
  form_.resumeClosing();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!busy() && !droppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!busy() && !droppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = droppedPaths(event->mimeData());
  if (busy() || paths.isEmpty()) return;
  event->acceptProposedAction();
  // Handled once the drop is over (a message box inside the drop would keep the source waiting).
  QTimer::singleShot(0, this, [this, paths] { addDroppedPaths(paths); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listWidget->viewport()) {
    switch (event->type()) {
      case QEvent::DragEnter: dragEnterEvent(static_cast<QDragEnterEvent*>(event)); return true;
      case QEvent::DragMove: dragMoveEvent(static_cast<QDragMoveEvent*>(event)); return true;
      case QEvent::Drop: dropEvent(static_cast<QDropEvent*>(event)); return true;
      default: return QMainWindow::eventFilter(watched, event);
    }
  }
  if (watched == listWidget && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const bool own = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Insert ||
                     k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_Tab;
    if (event->type() == QEvent::KeyPress) {
      if (!key->isAutoRepeat()) keyPressedOnList_ = k;
      return own;  // these keys act when released
    }
    // A key acts only when its press came to the list too: Enter that closed a message box must
    // not move the selection when it is released over the list.
    if (!key->isAutoRepeat() && k == keyPressedOnList_) {
      keyPressedOnList_ = 0;
      listKeyReleased(k);
    }
    return own;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace qx::ui
