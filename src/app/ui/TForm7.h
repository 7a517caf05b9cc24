// The progress window "QUARNEX Progress": job label, tick bar, count, elapsed time, CPU/memory
// line, "Stop image processing", "Exit QUARNEX" and "Beep when done".
#pragma once
#include <QWidget>
#include <functional>

#include "app/ui/ProgramContext.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qx::ui {

class TForm7 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm7(ProgramContext& ctx);

  QLabel* Label1;            // job label ("LaJob")
  QProgressBar* ProgressBar1;
  QLabel* LaCount;           // "3/10"
  QLabel* Label2;            // elapsed time " sec"
  QLabel* LblResources;      // "CPU: ..%   Mem: .. MB"
  QPushButton* PnStop;       // "Stop image processing"
  QCheckBox* CBBeepwhendone; // "Beep when done"
  QPushButton* PaQuit;       // "Exit QUARNEX"
  QTimer* Timer1;            // once a second while a job runs

  // The engine started a job (label and total are in the session's job control).
  void start();
  // The job ended: done signal if asked for, timer off, window hidden.
  void Ready();
  void Timer1Timer();
  void PnStopClick();
  void PaQuitClick();
  void CBBeepwhendoneClick();

  // The sound played when a job ends with "Beep when done" ticked; tests count it instead.
  std::function<void()> playDoneSignal;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void placeWindow();
  ProgramContext& ctx_;
  bool waitCursor_ = false;
};

}  // namespace qx::ui
