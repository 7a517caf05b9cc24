/*
 * Wraps the MPO generator in a dialog. refresh runs on every show and after a job ends; it stores
 * findMpoPair's result in pair_ and copies it into the two labels and the name field. Go is
 * enabled only when a pair was found and no job runs. goClicked passes the stored pair and the
 * edited name to generateMpo, which reports its own failures, and then closes the dialog.
 */
#include "formats/ui/MpoDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Host.h"
#include "app/Session.h"
#include "formats/ui/ToolDialogPlacement.h"

namespace qx::ui {

MpoDialog::MpoDialog(Session& session, Host& host, QWidget* parent) : QDialog(parent), session_(session), host_(host) {
  setObjectName("TForm18");
  setWindowTitle("QUARNEX MPO generator");
  keepToolDialogOnTop(*this);

  auto* intro = new QLabel("This will generate an MPO file from the first 2 marked jpgs in the list.", this);
  firstNameLabel = new QLabel(this);
  firstNameLabel->setObjectName("LbName1");
  secondNameLabel = new QLabel(this);
  secondNameLabel->setObjectName("LbName2");
  auto* nameLabel = new QLabel("Edit MPO name:", this);
  // The placeholder stays only until the first refresh overwrites it.
  nameEdit = new QLineEdit(kMpoNamePlaceholder, this);
  nameEdit->setObjectName("EdMPOname");
  nameLabel->setBuddy(nameEdit);
  cancelButton = new QPushButton("Cancel/Back", this);
  cancelButton->setObjectName("BnCancel");
  goButton = new QPushButton("Go", this);
  goButton->setObjectName("BnGo");
  goButton->setDefault(true);
  // Go stays disabled until a refresh finds a pair.
  goButton->setEnabled(false);

  connect(goButton, &QPushButton::clicked, this, &MpoDialog::goClicked);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  buttons->addWidget(goButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(firstNameLabel);
  layout->addWidget(secondNameLabel);
  layout->addWidget(nameLabel);
  layout->addWidget(nameEdit);
  layout->addLayout(buttons);
}

void MpoDialog::refresh() {
  pair_ = findMpoPair(session_.list);
  firstNameLabel->setText(QString::fromStdString(pair_.first));
  secondNameLabel->setText(QString::fromStdString(pair_.second));
  nameEdit->setText(QString::fromStdString(pair_.mpoName));
  goButton->setEnabled(pair_.found && !jobRunning_);
}

void MpoDialog::setJobRunning(bool running) {
  jobRunning_ = running;
  // When a job ends, refresh rereads the list, so marks the job changed are picked up and any edit
  // in the name field is replaced by the default.
  if (running)
    goButton->setEnabled(false);
  else
    refresh();
}

void MpoDialog::showEvent(QShowEvent* event) {
  refresh();
  QDialog::showEvent(event);
  placeToolDialogAtTop(*this);
}

void MpoDialog::goClicked() {
  // The flag is tested rather than the button, so a call during a job does nothing however it is
  // reached.
  if (jobRunning_) return;
  // This uses the pair captured at the last refresh, not the list's current marks.
  generateMpo(session_, host_, pair_, nameEdit->text().toStdString());
  accept();
}

}  // namespace qx::ui
