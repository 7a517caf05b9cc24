/*
 * Shows the MPO generator dialog under short field names. refresh, run on each show, stores
 * findMpoPair's result in pair_ and fills the labels and the name field. BnGoClick sends that
 * stored pair and the edited name to generateMpo, which reports failures itself, and closes the
 * dialog.
 */
#include "formats/ui/TForm18.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Host.h"
#include "app/Session.h"
#include "formats/ui/ToolDialogPlacement.h"

namespace qx::ui {

TForm18::TForm18(Session& session, Host& host, QWidget* parent) : QDialog(parent), session_(session), host_(host) {
  setObjectName("TForm18");
  setWindowTitle("QUARNEX MPO generator");
  keepToolDialogOnTop(*this);

  auto* intro = new QLabel("This will generate an MPO file from the first 2 marked jpgs in the list.", this);
  LbName1 = new QLabel(this);
  LbName1->setObjectName("LbName1");
  LbName2 = new QLabel(this);
  LbName2->setObjectName("LbName2");
  auto* nameLabel = new QLabel("Edit MPO name:", this);
  EdMPOname = new QLineEdit(kMpoNamePlaceholder, this);
  EdMPOname->setObjectName("EdMPOname");
  nameLabel->setBuddy(EdMPOname);
  BnCancel = new QPushButton("Cancel/Back", this);
  BnCancel->setObjectName("BnCancel");
  BnGo = new QPushButton("Go", this);
  BnGo->setObjectName("BnGo");
  BnGo->setDefault(true);
  // Go stays disabled until refresh finds a pair.
  BnGo->setEnabled(false);

  connect(BnGo, &QPushButton::clicked, this, &TForm18::BnGoClick);
  connect(BnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BnCancel);
  buttons->addStretch();
  buttons->addWidget(BnGo);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(LbName1);
  layout->addWidget(LbName2);
  layout->addWidget(nameLabel);
  layout->addWidget(EdMPOname);
  layout->addLayout(buttons);
}

void TForm18::refresh() {
  pair_ = findMpoPair(session_.list);
  LbName1->setText(QString::fromStdString(pair_.first));
  LbName2->setText(QString::fromStdString(pair_.second));
  EdMPOname->setText(QString::fromStdString(pair_.mpoName));
  // Only the pair decides Go's state; this dialog keeps no job state.
  BnGo->setEnabled(pair_.found);
}

void TForm18::showEvent(QShowEvent* event) {
  refresh();
  placeToolDialogAtTop(*this);
  QDialog::showEvent(event);
}

void TForm18::BnGoClick() {
  // Uses the pair from the last show, so marks changed since then are not seen.
  generateMpo(session_, host_, pair_, EdMPOname->text().toStdString());
  accept();
}

}  // namespace qx::ui
