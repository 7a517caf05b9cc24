/*
 * Builds the rename dialog and wires it to the session's list commands. Go, or Return in the
 * new-name field, sends the old and new strings to renameMarkedFiles; the main list is then
 * redrawn and the dialog hides, whatever the rename did. The checkbox passes its state and the
 * current new string to CBnewpnameClick. While the box stays ticked, every edit of the new string
 * sends that string again, so the stored value follows the field. Each show centres the window at
 * the top of the primary screen and puts the focus on the new-name field.
 */
#include "app/ui/TForm8.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/ListCommands.h"
#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "app/ui/TForm1.h"

namespace qx::ui {

TForm8::TForm8(ProgramContext& ctx) : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), ctx_(ctx) {
  setObjectName("Form8");
  setWindowTitle("QUARNEX    Rename marked files");

  Label1 = new QLabel("String to be replaced   ===>    New string", this);
  Label1->setObjectName("Label1");
  Edold = new QLineEdit("qn", this);
  Edold->setObjectName("Edold");
  EdNew = new QLineEdit(this);
  EdNew->setObjectName("EdNew");
  CBnewpname = new QCheckBox("Do with all new qn files ", this);
  CBnewpname->setObjectName("CBnewpname");
  BnBack = new QPushButton("OK / Back", this);
  BnBack->setObjectName("BnBack");
  BnGo = new QPushButton("Go", this);
  BnGo->setObjectName("BnGo");
  QFont bold = BnGo->font();
  bold.setBold(true);
  BnGo->setFont(bold);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0, 1, 2);
  grid->addWidget(Edold, 1, 0);
  grid->addWidget(EdNew, 1, 1);
  grid->addWidget(CBnewpname, 2, 0, 1, 2);
  grid->addWidget(BnBack, 3, 0);
  grid->addWidget(BnGo, 3, 1);

  // "OK / Back" only hides the window; both strings keep their text for the next show.
  connect(BnBack, &QPushButton::clicked, this, &QWidget::hide);
  connect(BnGo, &QPushButton::clicked, this, &TForm8::BnGoClick);
  connect(EdNew, &QLineEdit::returnPressed, this, &TForm8::BnGoClick);
  connect(CBnewpname, &QCheckBox::clicked, this, &TForm8::CBnewpnameClick);
  connect(EdNew, &QLineEdit::textChanged, this, &TForm8::EdNewChange);
}

void TForm8::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormActivate();
}

void TForm8::FormActivate() {
  if (ctx_.windows.form1) ctx_.windows.form1->formtotop(this);
  const QScreen* screen = QApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 1280;
  // Without a screen a width of 1280 is assumed; for example, a 400-px frame on a 1920-px screen
  // lands at x=760.
  move((screenWidth - frameGeometry().width()) / 2, 4);
  raise();
  activateWindow();
  EdNew->setFocus();
}

void TForm8::CBnewpnameClick() {
  qx::CBnewpnameClick(ctx_.session, CBnewpname->isChecked(), EdNew->text().toStdString());
}

void TForm8::EdNewChange() {
  if (CBnewpname->isChecked()) CBnewpnameClick();
}

void TForm8::BnGoClick() {
  // With no main window nothing is renamed, but the dialog still hides.
  if (ctx_.windows.form1) {
    ctx_.windows.form1->runCommand([&] {
      qx::renameMarkedFiles(ctx_.session, ctx_.host, Edold->text().toStdString(), EdNew->text().toStdString());
    });
    ctx_.windows.form1->refreshList();
  }
  hide();
}

}  // namespace qx::ui
