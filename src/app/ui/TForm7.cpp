// Progress window. The texts come from the engine's job control; this window only shows them,
// keeps its timer and turns the buttons into the stop flag.
#include "app/ui/TForm7.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/JobControl.h"
#include "app/Session.h"
#include "app/ui/DoneSignal.h"
#include "app/ui/QtHost.h"
#include "app/ui/TForm1.h"

namespace qx::ui {

// WA_ShowWithoutActivating together with the stays-on-top hint puts the window above the others
// without taking activation from the window that runs the job.
TForm7::TForm7(ProgramContext& ctx)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), ctx_(ctx) {
  setObjectName("Form7");
  setWindowTitle("QUARNEX Progress");
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(330, 190);

  Label1 = new QLabel("LaJob", this);
  Label1->setObjectName("Label1");
  QFont big = Label1->font();
  big.setPointSize(big.pointSize() + 3);
  big.setBold(true);
  Label1->setFont(big);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  LaCount = new QLabel("0", this);
  LaCount->setObjectName("LaCount");
  Label2 = new QLabel(" sec", this);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblResources = new QLabel(" Resources", this);
  LblResources->setObjectName("LblResources");
  LblResources->setStyleSheet("color: #a0a0a0;");

  PnStop = new QPushButton("Stop image processing", this);
  PnStop->setObjectName("PnStop");
  PnStop->setStyleSheet("QPushButton { background: #b01818; color: white; padding: 6px; }");
  CBBeepwhendone = new QCheckBox("Beep when done", this);
  CBBeepwhendone->setObjectName("CBBeepwhendone");
  PaQuit = new QPushButton("Exit QUARNEX", this);
  PaQuit->setObjectName("PaQuit");
  PaQuit->setStyleSheet("QPushButton { background: #b01818; color: white; font-weight: bold; padding: 4px; }");
  // Buttons of this window must not take the focus from the window that runs the job.
  for (QWidget* w : {static_cast<QWidget*>(PnStop), static_cast<QWidget*>(CBBeepwhendone),
                     static_cast<QWidget*>(PaQuit)})
    w->setFocusPolicy(Qt::NoFocus);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0, 1, 2);
  grid->addWidget(ProgressBar1, 1, 0, 1, 2);
  grid->addWidget(LaCount, 2, 0);
  grid->addWidget(Label2, 2, 1);
  grid->addWidget(LblResources, 3, 0, 1, 2);
  grid->addWidget(PnStop, 4, 0, 1, 2);
  grid->addWidget(CBBeepwhendone, 5, 0);
  grid->addWidget(PaQuit, 5, 1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Each timeout pulls the job's current state through timerTick; the window itself keeps no
  // progress state.
  Timer1->setInterval(1000);

  // Ready and the checkbox check this for null before calling it, so clearing it silences the
  // signal.
  playDoneSignal = PlayDoneSignal;

  connect(Timer1, &QTimer::timeout, this, &TForm7::Timer1Timer);
  connect(PnStop, &QPushButton::clicked, this, &TForm7::PnStopClick);
  connect(PaQuit, &QPushButton::clicked, this, &TForm7::PaQuitClick);
  connect(CBBeepwhendone, &QCheckBox::clicked, this, &TForm7::CBBeepwhendoneClick);
}

// Puts the frame's right edge 10 px inside the primary screen's work area and 8 px below the main
// window's top. Without a screen a width of 1280 is assumed; for example, a 340-px frame on a
// 1920-px work area lands at x=1570.
void TForm7::placeWindow() {
  const QScreen* screen = QApplication::primaryScreen();
  const int workWidth = screen ? screen->availableGeometry().width() : 1280;
  const int mainTop = ctx_.windows.form1 ? ctx_.windows.form1->geometry().top() : 0;
  move(workWidth - frameGeometry().width() - 10, mainTop + 8);
}

void TForm7::start() {
  placeWindow();
  Label1->setText(QString::fromStdString(ctx_.session.job.label));
  // Lets pending events run, so the new label is painted before the window appears.
  QCoreApplication::processEvents();
  show();
  raise();
  Timer1->start();
  // The flag keeps a single override cursor however often start runs, so the one restore in Ready
  // undoes it.
  if (!waitCursor_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
  }
  LblResources->setText(QString());
  ProgressBar1->setValue(0);
  LaCount->setText("0");
  Label2->setText(" sec");
}

void TForm7::Ready() {
  // The signal plays only while the timer still runs. A second Ready, or one after the watchdog
  // stopped the timer, stays silent.
  if (Timer1->isActive()) {
    if (CBBeepwhendone->isChecked() && playDoneSignal) playDoneSignal();
    Timer1->stop();
  }
  Label1->setText(QString());
  LaCount->setText("0");
  hide();
  if (waitCursor_) {
    QApplication::restoreOverrideCursor();
    waitCursor_ = false;
  }
  // Lets the main window redraw its list caption now that no job is shown.
  if (ctx_.windows.form1) ctx_.windows.form1->listcaption();
  QCoreApplication::processEvents();
}

void TForm7::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeWindow();
  // start() reaches here through show(), which places the window a second time; a show from
  // anywhere else still gets the timer running.
  if (!Timer1->isActive()) Timer1->start();
  LaCount->setText("0");
  if (ctx_.windows.form1) ctx_.windows.form1->listcaption();
}

void TForm7::closeEvent(QCloseEvent* event) {
  // Closing the window ends the job's display, as "Ready" does; the job itself goes on.
  event->accept();
  Ready();
}

void TForm7::Timer1Timer() {
  const qx::JobTick tick = qx::timerTick(ctx_.session.job, ctx_.session.alignDiag, ctx_.host);
  Label1->setText(QString::fromStdString(tick.label));
  ProgressBar1->setValue(tick.progressPosition);
  LaCount->setText(QString::fromStdString(tick.countText));
  LblResources->setText(QString::fromStdString(tick.resourcesText));
  Label2->setText(QString::fromStdString(tick.elapsedText));
  // After the watchdog fires no further ticks come, so the texts of this last tick stay on show.
  if (tick.watchdogFired) {
    // The job sees StopRequested and ends itself; the program keeps running.
    Timer1->stop();
    return;
  }
  // Raising the window on every tick keeps it above the job's windows, and repaint draws the new
  // texts at once rather than at the next event pass.
  raise();
  repaint();
}

// Sets only the stop flag; the window stays up until the job ends and Ready hides it.
void TForm7::PnStopClick() { ctx_.session.job.requestStop(); }

// Sets the stop flag first, then gives the align tasks a limit of 3000 to finish before
// exitProcess is called with 0, if one is set.
void TForm7::PaQuitClick() {
  ctx_.session.job.requestStop();
  if (ctx_.windows.form1) ctx_.windows.form1->waitForAlignTasks(3000);
  if (ctx_.exitProcess) ctx_.exitProcess(0);
}

// Ticking the box stores the choice on the job and plays the signal once as a sample; unticking it
// is silent.
void TForm7::CBBeepwhendoneClick() {
  ctx_.session.job.beepWhenDone = CBBeepwhendone->isChecked();
  if (CBBeepwhendone->isChecked() && playDoneSignal) playDoneSignal();
}

}  // namespace qx::ui
