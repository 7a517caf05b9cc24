// The main window: layout, start-up, the logo, closing, panel switching and the timers. Menus,
// options, list and stacking handlers live in the TForm1*.cpp files beside this one.
#include "app/ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/ListCommands.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "windows/ui/TForm3.h"
#include "windows/ui/TForm4.h"
#include "app/ui/Logo.h"
#include "app/ui/QtHost.h"
#include "windows/ui/TForm4.h"
#include "app/ui/TForm7.h"
#include "app/ui/TForm8.h"
#include "app/ui/TForm20.h"
#include "formats/ui/TForm14.h"
#include "imaging/TaskPool.h"
#include "stacking/ui/ExpertPanel.h"

namespace qx::ui {

namespace {
// The file box spans x 4 to 400 and the expert panel starts at 406, leaving a 6-pixel gap.
constexpr int kListWidth = 400;
constexpr int kPanelLeft = 406;
}  // namespace

// Builds the controls and menus only; FormCreate must run afterwards, since it uses actions
// created by buildMenus and fills the list.
TForm1::TForm1(ProgramContext& ctx) : QMainWindow(nullptr), ctx_(ctx) {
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

  GBFiles = new QGroupBox("0 file(s)", central);
  GBFiles->setObjectName("GBFiles");
  // The caption carries a folder of up to 54 characters; a smaller font lets it fit the box.
  QFont captionFont = GBFiles->font();
  // For example a 10-point default becomes 8.5 points.
  captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
  GBFiles->setFont(captionFont);
  ListBox1 = new QListWidget(GBFiles);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont listFont("DejaVu Sans Mono");
  listFont.setStyleHint(QFont::TypeWriter);
  // A fixed-pitch face at the application's own point size; the style hint picks another monospace
  // font where that family is missing.
  listFont.setPointSizeF(QApplication::font().pointSizeF());
  ListBox1->setFont(listFont);
  ListBox1->installEventFilter(this);
  auto* filesLayout = new QVBoxLayout(GBFiles);
  filesLayout->setContentsMargins(4, 4, 4, 4);
  filesLayout->addWidget(ListBox1);

  ImgLogo = new QLabel(central);
  ImgLogo->setObjectName("ImgLogo");
  ImgLogo->setAttribute(Qt::WA_TranslucentBackground);
  ImgLogo->setVisible(false);

  GBSharp = new ExpertPanel(ctx_, central);
  GBSharp->setVisible(false);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Set to 500 ms here but not started; an active timer is what slideShowRunning reports.
  Timer1->setInterval(500);

  buildMenus();

  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });

  // Esc presses "Do stacking" while the expert panel is open (it is the panel's cancel button).
  auto* esc = new QAction(this);
  esc->setShortcut(Qt::Key_Escape);
  esc->setShortcutContext(Qt::WindowShortcut);
  // The shortcut belongs to the whole window, yet acts only while the panel shows and its stack
  // button is enabled; BusyScope disables this action too, as a child of the window.
  connect(esc, &QAction::triggered, this, [this] {
    if (GBSharp->isVisible() && GBSharp->BnGoStack->isEnabled()) GBSharp->BnGoStackClick();
  });
  addAction(esc);
}

void TForm1::FormCreate(const QStringList& args) {
  // Wakes the shared pool so the first stack does not pay for starting its threads.
  qx::TaskPool::shared().run([] {});

  setCorrectRotation(true);
  setResizeDuringAlignment(ctx_.stackOptions.resizeAlign);
  Testparameter1->setVisible(false);
  GBSharp->UpdateMeasureControls();
  ctx_.session.stack.stackValid = false;

  // Top 1, left 2, the screen's width less 4.
  const QScreen* screen = QApplication::primaryScreen();
  // A 1280 by 900 area is used when there is no primary screen.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 900);
  // Height is half the free height, kept between 420 and 540: 1040 gives 520, 1400 gives 540, 700
  // gives 420.
  setGeometry(area.left() + 2, area.top() + 1, area.width() - 4, std::min(540, std::max(420, area.height() / 2)));
  Timer1->stop();

  // The list from the command line, else CurrentFolder from the settings file; the locale.
  std::vector<std::string> files;
  for (const QString& a : args) files.push_back(a.toStdString());
  const QString decimalPoint = QLocale::system().decimalPoint();
  const char separator = decimalPoint.isEmpty() ? '.' : decimalPoint.at(0).toLatin1();
  // The caption is refreshed for a single command-line file too, so it never says "0 file(s)"
  // beside a listed file.
  qx::initSession(ctx_.session, files, ctx_.session.paths, separator);
  if (ctx_.session.list.empty()) ctx_.session.list.showPlaceholder();
  refreshList();

  // Save, print and depth-map saving start disabled; signals connected in connectPictureWindows
  // turn the first two back on.
  setResultCommandsEnabled(false);
  ctx_.session.slideShowPosition = 0;
  ctx_.session.slideShowDirection = 1;
  ctx_.session.naming.resultPrefix = "qn";
  ctx_.session.options.subfolderMode = false;
  ctx_.session.naming.nameWithTimeStamp = false;
  GBSharp->setVisible(false);
  LoadLogoImage();
}

void TForm1::connectPictureWindows() {
  TForm3* form3 = ctx_.windows.form3;
  TForm4* form4 = ctx_.windows.form4;
  // Ignored while busy, so a running job's list is not changed; otherwise the entry is selected,
  // the widget rebuilt and the click handler run as if the user had clicked it.
  connect(form3, &TForm3::listEntrySelected, this, [this](int index) {
    if (busy()) return;
    ctx_.session.list.select(index);
    refreshList();
    ListBox1Click();
  });
  connect(form3, &TForm3::slideShowStopRequested, Timer1, &QTimer::stop);
  connect(form3, &TForm3::exportDepthMapAsGreyRequested, this, &TForm1::Setdepthmaptogreyscale1Click);
  connect(form3, &TForm3::saveResultAvailable, this, [this] {
    // Dropped while busy, so no action comes back on in the middle of a job.
    if (!busy()) SaveResult1->setEnabled(true);
  });
  connect(form3, &TForm3::printResultAvailable, this, [this] {
    if (!busy()) Print1->setEnabled(true);
  });
  connect(form3, &TForm3::listChanged, this, &TForm1::refreshList);
  connect(form4, &TForm4::printResultAvailable, this, [this] {
    if (!busy()) Print1->setEnabled(true);
  });
}

void TForm1::setResultCommandsEnabled(bool on) {
  SaveResult1->setEnabled(on);
  Print1->setEnabled(on);
  Save3Dmap1->setEnabled(on);
}

void TForm1::LoadLogoImage() {
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const QPixmap pm = loadLogo(dataFolder);
  if (pm.isNull()) {
    ImgLogo->setVisible(false);
    return;
  }
  // logo_ is owned here: the old copy is freed before the new one is stored.
  delete logo_;
  logo_ = new QPixmap(pm);
  placeLogo();
  ImgLogo->setVisible(true);
  ImgLogo->lower();
}

void TForm1::placeLogo() {
  if (!logo_) return;
  const QWidget* client = centralWidget();
  const int cw = client->width();
  const int ch = client->height();
  // The side is three quarters of the window's full height: height 520 with a client area of 1916
  // by 500 gives a = 390, x = 958 + 479 - 195 = 1242 and y = (500 - 390) / 2 - 48 = 7.
  const int a = static_cast<int>(std::lround(height() * 0.75));
  if (a <= 0) return;
  ImgLogo->setGeometry(cw / 2 + cw / 4 - a / 2, (ch - a) / 2 - a / 8, a, a);
  ImgLogo->setPixmap(logo_->scaled(a, a, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TForm1::placePanels() {
  const QWidget* client = centralWidget();
  GBFiles->setGeometry(4, 4, kListWidth - 4, client->height() - 8);
  // The panel is 300 to 560 wide: a client 1916 wide gives 1502, cut to 560; one 600 wide gives
  // 186, raised to 300.
  const int panelWidth = std::min(560, std::max(300, client->width() - kPanelLeft - 8));
  GBSharp->setGeometry(kPanelLeft, 4, panelWidth, client->height() - 8);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placePanels();
  placeLogo();
}

void TForm1::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  bool mayClose = true;
  // pfilesloeschen decides whether closing may go on; if it throws, the error box shows and
  // mayClose stays true, so the window still closes.
  runCommand([&] { mayClose = qx::pfilesloeschen(ctx_.session, ctx_.host); });
  refreshList();
  if (!mayClose) {
    event->ignore();
    return;
  }
  // Jobs are asked to stop and align tasks get up to 3 seconds before the event is accepted.
  ctx_.session.job.requestStop();
  waitForAlignTasks(3000);
  event->accept();
  // The other windows live as long as the main window.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this) w->hide();
  QCoreApplication::quit();
}

void TForm1::ExitProgram1Click() {
  Timer1->stop();
  close();
}

// Hides form7, form8 and form14 except the sender; a window not yet created (null) is skipped.
void TForm1::formtotop(QWidget* sender) {
  // Help, 3D display, enhancement, resize, progress, rename, colour and brush, slide show, insert
  // text, scale bar, GIF generator, paste clipboard, test parameter: the ones this program has.
  for (QWidget* w : {static_cast<QWidget*>(ctx_.windows.form7), static_cast<QWidget*>(ctx_.windows.form8),
                     static_cast<QWidget*>(ctx_.windows.form14)})
    if (w && w != sender) w->setVisible(false);
}

void TForm1::CloseOtherPanels(QWidget* keepOpen) {
  if (GBSharp != keepOpen) GBSharp->setVisible(false);
}

void TForm1::BnBack1Click() { GBSharp->setVisible(false); }

void TForm1::InfoChangeimageparameters1Click() {
  ctx_.host.information("Images can be enhanced, cropped etc.\n\rfrom the image window ([Enhance image] or\n\r[Edit])");
}

void TForm1::Generate3Dviews1Click() {
  ctx_.host.information("Depth maps and 3D views\n\rare obtained from the result window\n\rafter stacking");
}

bool TForm1::slideShowRunning() const { return Timer1->isActive(); }

void TForm1::runListCommand(const std::function<void(qx::Session&, qx::Host&)>& command) {
  // The list is refreshed whether or not the command threw, since runCommand catches the
  // exception.
  runCommand([&] { command(ctx_.session, ctx_.host); });
  refreshList();
}

// Returns false when the command threw; any exception becomes an error box, with what() as its
// text or a fixed message for other types.
bool TForm1::runCommand(const std::function<void()>& command) {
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

TForm1::BusyScope::BusyScope(TForm1& form) : form_(form) {
  // Only the outermost scope saves and disables; nested ones just count, so the inner exit from
  // depth 2 to 1 changes nothing.
  if (form_.busyDepth_++ > 0) return;
  form_.actionsBeforeBusy_.clear();
  // findChildren searches the whole subtree, so every QAction below this window is included, the
  // Esc action among them.
  for (QAction* a : form_.findChildren<QAction*>()) {
    form_.actionsBeforeBusy_.emplace_back(a, a->isEnabled());
    a->setEnabled(false);
  }
  form_.centralWidget()->setEnabled(false);
}

TForm1::BusyScope::~BusyScope() {
  if (--form_.busyDepth_ > 0) return;
  // Each action gets back its state from before the outermost scope, so changes made while busy
  // are undone; actions created meanwhile are not in the list.
  for (auto& [action, enabled] : form_.actionsBeforeBusy_) action->setEnabled(enabled);
  form_.actionsBeforeBusy_.clear();
  form_.centralWidget()->setEnabled(true);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Space, Enter, Insert, Delete, Backspace and Tab are swallowed on press and release, so the
  // list neither handles them nor loses focus, and they act once on release; auto-repeat releases
  // are skipped. Other keys pass through, and their release also reaches ListBox1KeyUp: Down moves
  // the row, then its release calls the handler.
  if (watched == ListBox1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const bool own = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Insert ||
                     k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_Tab;
    if (event->type() == QEvent::KeyPress) return own;  // these keys act when released
    if (!key->isAutoRepeat()) ListBox1KeyUp(k);
    return own;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace qx::ui
