// The rename dialog "QUARNEX    Rename marked files": replace a piece of every marked file name,
// and optionally give later result files a new prefix.
#pragma once
#include <QWidget>

#include "gui/ProgramContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qx::ui {

class RenameDialog : public QWidget {
  Q_OBJECT

 public:
  explicit RenameDialog(ProgramContext& ctx);

  QLabel* replaceLabel;         // "String to be replaced   ===>    New string"
  QLineEdit* oldTextEdit;       // "qn"
  QLineEdit* newTextEdit;
  QCheckBox* allNewFilesBox;  // "Do with all new qn files "
  QPushButton* backButton;    // "OK / Back"
  QPushButton* goButton;      // "Go"

  void activate();
  void allNewFilesClicked();
  void newTextChanged();
  void goClicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProgramContext& ctx_;
};

}  // namespace qx::ui
