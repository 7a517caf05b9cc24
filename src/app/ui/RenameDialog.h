// The rename dialog "QUARNEX    Rename marked files": replace a piece of every marked file name,
// and optionally give later result files a new prefix.
#pragma once
#include <QWidget>


class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qx {
struct Session;
}

namespace qx::ui {

class RenameDialog : public QWidget {
  Q_OBJECT

 public:
  explicit RenameDialog(qx::Session& session);

  QLabel* replaceLabel;         // "String to be replaced   ===>    New string"
  QLineEdit* oldTextEdit;       // "qn"
  QLineEdit* newTextEdit;
  QCheckBox* allNewFilesBox;  // "Do with all new qn files "
  QPushButton* backButton;    // "OK / Back"
  QPushButton* goButton;      // "Go"

  // While a job runs, Go rests (renaming would change the list under the job).
  void setJobRunning(bool running);

  void activate();
  void allNewFilesClicked();
  void newTextChanged();
  void goClicked();

 Q_SIGNALS:
  // The dialog came up: the other tool windows should step aside.
  void activated();
  // "Go": replace `oldText` by `newText` in every marked file name (a list command of the main
  // window, which shows errors and refreshes the list).
  void renameRequested(const QString& oldText, const QString& newText);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  qx::Session& session_;
};

}  // namespace qx::ui
