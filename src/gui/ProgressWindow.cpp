// Progress window. The texts come from the engine's job control; this window only shows them,
// keeps its timer and turns the buttons into the stop flag.
#include "gui/ProgressWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/JobControl.h"
#include "app/Session.h"
#include "app/ui/WindowPlacement.h"
#include "gui/DoneSignal.h"

namespace qx::ui {

// With no parent and the Tool and stay-on-top flags, this is its own small window that stays above
// the others.
ProgressWindow::ProgressWindow(qx::Session& session, qx::Host& host)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), session_(session), host_(host) {
  setObjectName("Form7");
  setWindowTitle("QUARNEX Progress");
  // Showing the window does not activate it, so the window running the job keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(330, 190);

  jobLabel = new QLabel("LaJob", this);
  jobLabel->setObjectName("Label1");
  QFont big = jobLabel->font();
  big.setPointSize(big.pointSize() + 3);
  big.setBold(true);
  jobLabel->setFont(big);

  progressBar = new QProgressBar(this);
  progressBar->setObjectName("ProgressBar1");
  progressBar->setRange(0, 100);
  progressBar->setValue(0);
  progressBar->setTextVisible(false);

  countLabel = new QLabel("0", this);
  countLabel->setObjectName("LaCount");
  elapsedLabel = new QLabel(" sec", this);
  elapsedLabel->setObjectName("Label2");
  elapsedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  resourcesLabel = new QLabel(" Resources", this);
  resourcesLabel->setObjectName("LblResources");
  resourcesLabel->setStyleSheet("color: #a0a0a0;");

  stopButton = new QPushButton("Stop image processing", this);
  stopButton->setObjectName("PnStop");
  stopButton->setStyleSheet("QPushButton { background: #b01818; color: white; padding: 6px; }");
  beepWhenDoneBox = new QCheckBox("Beep when done", this);
  beepWhenDoneBox->setObjectName("CBBeepwhendone");
  exitButton = new QPushButton("Exit QUARNEX", this);
  exitButton->setObjectName("PaQuit");
  exitButton->setStyleSheet("QPushButton { background: #b01818; color: white; font-weight: bold; padding: 4px; }");
  // Buttons of this window must not take the focus from the window that runs the job.
  for (QWidget* w : {static_cast<QWidget*>(stopButton), static_cast<QWidget*>(beepWhenDoneBox),
                     static_cast<QWidget*>(exitButton)})
    w->setFocusPolicy(Qt::NoFocus);

  auto* grid = new QGridLayout(this);
  grid->addWidget(jobLabel, 0, 0, 1, 2);
  grid->addWidget(progressBar, 1, 0, 1, 2);
  grid->addWidget(countLabel, 2, 0);
  grid->addWidget(elapsedLabel, 2, 1);
  grid->addWidget(resourcesLabel, 3, 0, 1, 2);
  grid->addWidget(stopButton, 4, 0, 1, 2);
  grid->addWidget(beepWhenDoneBox, 5, 0);
  grid->addWidget(exitButton, 5, 1);

  tickTimer = new QTimer(this);
  tickTimer->setObjectName("Timer1");
  // Ticks once a second while running. It is started by start() or showEvent, and stopped by
  // ready() or a tick whose watchdog fired.
  tickTimer->setInterval(1000);

  playDoneSignal = PlayDoneSignal;

  connect(tickTimer, &QTimer::timeout, this, &ProgressWindow::tick);
  connect(stopButton, &QPushButton::clicked, this, &ProgressWindow::stopClicked);
  connect(exitButton, &QPushButton::clicked, this, &ProgressWindow::exitClicked);
  connect(beepWhenDoneBox, &QCheckBox::clicked, this, &ProgressWindow::beepWhenDoneClicked);
}

// The window sits at the right edge: x is area left + width − frame width − 10, e.g. 0 + 1920 −
// 346 − 10 = 1564. The top is 8 below the anchor's frame top, or 8 below the area top once the
// anchor is unset or gone.
void ProgressWindow::placeWindow() {
  const QRect area = availableArea();
  const int mainTop = anchor_ ? anchor_->frameGeometry().top() : area.top();
  moveFrame(*this, QPoint(area.left() + area.width() - frameSizeOf(*this).width() - 10, mainTop + 8));
}

void ProgressWindow::start() {
  placeWindow();
  jobLabel->setText(QString::fromStdString(session_.job.label));
  QCoreApplication::processEvents();
  show();
  raise();
  tickTimer->start();
  // The flag keeps the override cursor to one push. Without it, a second start before ready would
  // stack another wait cursor that ready, which restores only once, would leave behind.
  if (!waitCursor_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
  }
  resourcesLabel->setText(QString());
  progressBar->setValue(0);
  countLabel->setText("0");
  elapsedLabel->setText(" sec");
}

void ProgressWindow::ready() {
  // The beep only comes when the timer was running, so a second ready, such as closing the window
  // after the job ended, stays silent.
  if (tickTimer->isActive()) {
    if (beepWhenDoneBox->isChecked() && playDoneSignal) playDoneSignal();
    tickTimer->stop();
  }
  jobLabel->setText(QString());
  countLabel->setText("0");
  hide();
  if (waitCursor_) {
    QApplication::restoreOverrideCursor();
    waitCursor_ = false;
  }
  Q_EMIT visibilityChanged();
  QCoreApplication::processEvents();
}

// Every show re-places the window and starts the timer if it is off, not only a show through
// start().
void ProgressWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeWindow();
  if (!tickTimer->isActive()) tickTimer->start();
  countLabel->setText("0");
  Q_EMIT visibilityChanged();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // Closing the window ends the job's display, as "ready" does; the job itself goes on.
  event->accept();
  ready();
}

void ProgressWindow::tick() {
  const qx::JobTick tick = qx::timerTick(session_.job, session_.alignDiag, host_);
  jobLabel->setText(QString::fromStdString(tick.label));
  progressBar->setValue(tick.progressPosition);
  countLabel->setText(QString::fromStdString(tick.countText));
  resourcesLabel->setText(QString::fromStdString(tick.resourcesText));
  elapsedLabel->setText(QString::fromStdString(tick.elapsedText));
  if (tick.watchdogFired) {
    // The job sees StopRequested and ends itself; the program keeps running.
    tickTimer->stop();
    // The window stays shown with the last texts, without raise or repaint.
    return;
  }
  // Raised each second so it stays in front of windows opened in the meantime.
  raise();
  repaint();
}

void ProgressWindow::stopClicked() { session_.job.requestStop(); }

void ProgressWindow::exitClicked() {
  // The stop flag is set before the signal, so the job sees it whatever the receiver does.
  session_.job.requestStop();
  Q_EMIT exitRequested();
}

void ProgressWindow::beepWhenDoneClicked() {
  // The session flag mirrors the box, while ready() reads the box itself. Ticking the box plays
  // the sound at once.
  session_.job.beepWhenDone = beepWhenDoneBox->isChecked();
  if (beepWhenDoneBox->isChecked() && playDoneSignal) playDoneSignal();
}

}  // namespace qx::ui
