/*
 * Builds a stay-on-top tool window with the old and new texts, the prefix box and two buttons, and
 * turns their use into calls. Go, or Enter in the new-text field, emits renameRequested with both
 * texts and hides the window; the box, and each edit of the new text made while it is checked,
 * send the box state and the new text to the session. Every show runs activate, which emits
 * activated, moves the window to the top centre and focuses the new text.
 */
#include "app/ui/RenameDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ListCommands.h"
#include "app/ui/WindowPlacement.h"
#include "app/Session.h"

namespace qx::ui {

RenameDialog::RenameDialog(qx::Session& session)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), session_(session) {
  setObjectName("Form8");
  setWindowTitle("QUARNEX    Rename marked files");

  replaceLabel = new QLabel("String to be replaced   ===>    New string", this);
  replaceLabel->setObjectName("Label1");
  oldTextEdit = new QLineEdit("qn", this);
  oldTextEdit->setObjectName("Edold");
  newTextEdit = new QLineEdit(this);
  newTextEdit->setObjectName("EdNew");
  allNewFilesBox = new QCheckBox("Do with all new qn files ", this);
  allNewFilesBox->setObjectName("CBnewpname");
  backButton = new QPushButton("OK / Back", this);
  backButton->setObjectName("BnBack");
  goButton = new QPushButton("Go", this);
  goButton->setObjectName("BnGo");
  QFont bold = goButton->font();
  bold.setBold(true);
  goButton->setFont(bold);

  auto* grid = new QGridLayout(this);
  grid->addWidget(replaceLabel, 0, 0, 1, 2);
  grid->addWidget(oldTextEdit, 1, 0);
  grid->addWidget(newTextEdit, 1, 1);
  grid->addWidget(allNewFilesBox, 2, 0, 1, 2);
  grid->addWidget(backButton, 3, 0);
  grid->addWidget(goButton, 3, 1);

  connect(backButton, &QPushButton::clicked, this, &QWidget::hide);
  connect(goButton, &QPushButton::clicked, this, &RenameDialog::goClicked);
  connect(newTextEdit, &QLineEdit::returnPressed, this, &RenameDialog::goClicked);
  connect(allNewFilesBox, &QCheckBox::clicked, this, &RenameDialog::allNewFilesClicked);
  connect(newTextEdit, &QLineEdit::textChanged, this, &RenameDialog::newTextChanged);
}

void RenameDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  activate();
}

void RenameDialog::activate() {
  Q_EMIT activated();
  const QRect area = availableArea();
  // Horizontal centre from the frame width: an area 1920 wide at left 0 and a frame 400 wide give
  // x = 760; y sits 4 below the area's top.
  moveFrame(*this, QPoint(area.left() + (area.width() - frameSizeOf(*this).width()) / 2, area.top() + 4));
  raise();
  activateWindow();
  newTextEdit->setFocus();
}

void RenameDialog::allNewFilesClicked() {
  qx::allNewFilesClicked(session_, allNewFilesBox->isChecked(), newTextEdit->text().toStdString());
}

void RenameDialog::newTextChanged() {
  if (allNewFilesBox->isChecked()) allNewFilesClicked();
}

void RenameDialog::setJobRunning(bool running) { goButton->setEnabled(!running); }

void RenameDialog::goClicked() {
  // Disabling Go stops clicks but not returnPressed, so the check is repeated here.
  if (!goButton->isEnabled()) return;  // Enter while a job runs
  Q_EMIT renameRequested(oldTextEdit->text(), newTextEdit->text());
  hide();
}

}  // namespace qx::ui
