/*
 * Small tool window for pasting the clipboard picture. It shows a hint, the all-marked checkbox
 * and three buttons, and turns their clicks into signals; placing and saving happen in the
 * receivers. Closing the window is reported as backRequested, like the Back button.
 */
#include "retouch/ui/PasteDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx::ui {

PasteDialog::PasteDialog(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form15");
  setWindowTitle("Paste clipboard");
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel("Click on target position to draw clipboard", this);
  hint->setObjectName("LbHint");
  layout->addWidget(hint);
  allMarked_ = new QCheckBox("Apply to all marked images", this);
  allMarked_->setObjectName("CBAll");
  layout->addWidget(allMarked_);
  saveButton = new QPushButton("Save", this);
  saveButton->setObjectName("BnSave");
  undoButton = new QPushButton("Undo", this);
  undoButton->setObjectName("BnUndo");
  backButton = new QPushButton("Back", this);
  backButton->setObjectName("BnBack");
  // autoDefault is off so that Enter does not press Save.
  for (QPushButton* b : {saveButton, undoButton, backButton}) {
    b->setAutoDefault(false);
    layout->addWidget(b);
  }
  connect(saveButton, &QPushButton::clicked, this, &PasteDialog::saveRequested);
  connect(undoButton, &QPushButton::clicked, this, &PasteDialog::undoRequested);
  connect(backButton, &QPushButton::clicked, this, &PasteDialog::backRequested);
}

// Reads the box's current state each time; the dialog keeps no copy of it.
bool PasteDialog::allMarked() const { return allMarked_->isChecked(); }

void PasteDialog::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  Q_EMIT backRequested();
}

}  // namespace qx::ui
