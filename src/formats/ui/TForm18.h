// The "QUARNEX MPO generator" dialog: an MPO stereo file from the first two marked JPEG entries.
#pragma once
#include <QDialog>

#include "formats/MpoGenerator.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qx {
class Host;
struct Session;
}  // namespace qx

namespace qx::ui {

class TForm18 : public QDialog {
  Q_OBJECT

 public:
  TForm18(Session& session, Host& host, QWidget* parent = nullptr);

  QLabel* LbName1;
  QLabel* LbName2;
  QLineEdit* EdMPOname;
  QPushButton* BnGo;
  QPushButton* BnCancel;

  // Finds the pair in the list and fills the labels, the name and Go's state (done on showing).
  void refresh();
  // "Go": writes CurrentFolder + the edited name; on failure "Sorry, for some reason no mpo file
  // generated."; the dialog closes in both cases.
  void BnGoClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Session& session_;
  Host& host_;
  MpoPair pair_;
};

}  // namespace qx::ui
