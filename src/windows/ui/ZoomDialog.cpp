// The exact zoom dialog of both image windows.
#include "windows/ui/ZoomDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "windows/ZoomRules.h"

namespace qx::ui {

// Builds a modal dialog with the labelled edit above a right-aligned OK and Cancel row; OK is the
// default button, so Enter in the edit accepts, and Cancel rejects.
ZoomDialog::ZoomDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("FormZoomInput");
  setWindowTitle("QUARNEX - Zoom");
  setModal(true);
  label_ = new QLabel("Zoom (%):", this);
  label_->setObjectName("LblZoom");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("EdZoom");
  label_->setBuddy(edit_);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("BnOK");
  ok_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("BnCancel");
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(label_);
  row->addWidget(edit_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

// Puts the current zoom in the edit, fully selected and focused, so typing a new number replaces
// it at once.
void ZoomDialog::preset(int zoom) {
  edit_->setText(QString::number(zoom));
  edit_->selectAll();
  edit_->setFocus();
}

QString ZoomDialog::text() const { return edit_->text(); }

// Runs the dialog on the stack, and exec blocks until it closes. Cancel returns nothing and shows
// no message. Accepted text goes through parseExactZoom, and kExactZoomMessage reaches `message`
// only when parsing fails and a callback was given. For example, "abc" gives nothing plus the
// message.
std::optional<int> ZoomDialog::ask(QWidget* parent, int zoom,
                                       const std::function<void(const QString&)>& message) {
  ZoomDialog dialog(parent);
  dialog.preset(zoom);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::optional<int> value = qx::parseExactZoom(dialog.text().toStdString());
  if (!value && message) message(QString::fromUtf8(qx::kExactZoomMessage));
  return value;
}

}  // namespace qx::ui
