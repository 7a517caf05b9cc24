// The progress window "QUARNEX Progress": job label, tick bar, count, elapsed time, CPU/memory
// line, "Stop image processing", "Exit QUARNEX" and "Beep when done".
#pragma once
#include <QWidget>
#include <functional>

#include <QPointer>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qx {
class Host;
struct Session;
}  // namespace qx

namespace qx::ui {

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  ProgressWindow(qx::Session& session, qx::Host& host);
  // The window sits at the right edge of the screen, level with the top of `anchor` (the main
  // window).
  void setAnchor(QWidget* anchor) { anchor_ = anchor; }

  QLabel* jobLabel;            // job label ("LaJob")
  QProgressBar* progressBar;
  QLabel* countLabel;           // "3/10"
  QLabel* elapsedLabel;            // elapsed time " sec"
  QLabel* resourcesLabel;      // "CPU: ..%   Mem: .. MB"
  QPushButton* stopButton;       // "Stop image processing"
  QCheckBox* beepWhenDoneBox; // "Beep when done"
  QPushButton* exitButton;       // "Exit QUARNEX"
  QTimer* tickTimer;            // once a second while a job runs

  // The engine started a job (label and total are in the session's job control).
  void start();
  // The job ended: done signal if asked for, timer off, window hidden.
  void ready();
  void tick();
  void stopClicked();
  void exitClicked();
  void beepWhenDoneClicked();

  // The sound played when a job ends with "Beep when done" ticked; tests count it instead.
  std::function<void()> playDoneSignal;

 Q_SIGNALS:
  // The window came up or went away: the list caption shows whether a job runs.
  void visibilityChanged();
  // "Exit QUARNEX": the job was asked to stop; the program should end now.
  void exitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void placeWindow();
  qx::Session& session_;
  qx::Host& host_;
  QPointer<QWidget> anchor_;
  bool waitCursor_ = false;
};

}  // namespace qx::ui
