// The "Animated GIF generator" dialog: file name, display time and the end-of-list behaviour of
// an animation of the marked images.
#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qx {
class Host;
struct Session;
}  // namespace qx

namespace qx::ui {

class GifDialog : public QDialog {
  Q_OBJECT

 public:
  GifDialog(Session& session, Host& host, QWidget* parent = nullptr);

  QLineEdit* nameEdit;
  QLineEdit* intervalEdit;
  QRadioButton* goBackwardsButton;
  QRadioButton* jumpToFirstButton;
  QLabel* imageCountLabel;
  QPushButton* goButton;
  QPushButton* cancelButton;

  // "Go": with fewer than 2 marked images the message "No marked images (at least 2)..."; else
  // MakeGIF with the name field's text. Errors are shown; the dialog closes in every case.
  void goClicked();

  // While another job runs, Go rests (the animation would be a job inside it).
  void setJobRunning(bool running);

  // Runs Go's animation job; the main window puts its own guard around it (no commands while the
  // job lets window messages run). By default the job simply runs.
  std::function<void(const std::function<void()>&)> runLongCommand = [](const std::function<void()>& job) { job(); };

 Q_SIGNALS:
  // The display time was edited to a whole number: the main window's slide show uses it too.
  void displayTimeChanged(int milliseconds);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Session& session_;
  Host& host_;
};

}  // namespace qx::ui
