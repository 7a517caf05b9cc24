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

class MpoDialog : public QDialog {
  Q_OBJECT

 public:
  MpoDialog(Session& session, Host& host, QWidget* parent = nullptr);

  QLabel* firstNameLabel;
  QLabel* secondNameLabel;
  QLineEdit* nameEdit;
  QPushButton* goButton;
  QPushButton* cancelButton;

  // Finds the pair in the list and fills the labels, the name and Go's state (done on showing).
  void refresh();
  // While a job runs, Go rests (the list may change under the pair); afterwards the pair is
  // looked up again.
  void setJobRunning(bool running);

  // "Go": writes CurrentFolder + the edited name; on failure "Sorry, for some reason no mpo file
  // generated."; the dialog closes in both cases.
  void goClicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Session& session_;
  Host& host_;
  MpoPair pair_;
  bool jobRunning_ = false;
};

}  // namespace qx::ui
