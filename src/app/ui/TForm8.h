// The rename dialog "QUARNEX    Rename marked files": replace a piece of every marked file name,
// and optionally give later result files a new prefix.
#pragma once
#include <QWidget>

#include "app/ui/ProgramContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qx::ui {

class TForm8 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm8(ProgramContext& ctx);

  QLabel* Label1;         // "String to be replaced   ===>    New string"
  QLineEdit* Edold;       // "qn"
  QLineEdit* EdNew;
  QCheckBox* CBnewpname;  // "Do with all new qn files "
  QPushButton* BnBack;    // "OK / Back"
  QPushButton* BnGo;      // "Go"

  void FormActivate();
  void CBnewpnameClick();
  void EdNewChange();
  void BnGoClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProgramContext& ctx_;
};

}  // namespace qx::ui
