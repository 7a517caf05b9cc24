/*
 * Builds the insert-text dialog and reports its state. settings() reads the text, direction and
 * check box from the widgets on each call. The font lives in font_, which only setFont and the
 * font picker change. Edits to the text, the direction or the check box emit settingsChanged. The
 * Back button hides the dialog while closingByButton_ is set, and closeEvent emits closedByWindow
 * only while that flag is clear.
 */
#include "retouch/ui/TextDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qx::ui {

TextDialog::TextDialog(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form11");
  setWindowTitle("Insert text");
  auto* layout = new QVBoxLayout(this);
  text_ = new QLineEdit("QUARNEX ", this);
  text_->setObjectName("EdText");
  layout->addWidget(text_);
  auto* hint = new QLabel("(Click on image to write) ", this);
  hint->setObjectName("LbHint");
  layout->addWidget(hint);
  fontButton = new QPushButton("Select Font", this);
  fontButton->setObjectName("BnFont");
  layout->addWidget(fontButton);
  horizontal_ = new QRadioButton("Horizontal", this);
  horizontal_->setObjectName("RBhorizontal");
  horizontal_->setChecked(true);
  vertical_ = new QRadioButton("Vertical", this);
  vertical_->setObjectName("RBVertical");
  layout->addWidget(horizontal_);
  layout->addWidget(vertical_);
  allMarked_ = new QCheckBox("Write on all marked images", this);
  allMarked_->setObjectName("CBTextAll");
  layout->addWidget(allMarked_);
  undoButton = new QPushButton("Undo", this);
  undoButton->setObjectName("BnUndo");
  saveButton = new QPushButton("Save", this);
  saveButton->setObjectName("BnSave");
  backButton = new QPushButton(" Back", this);
  backButton->setObjectName("BnBack");
  for (QPushButton* b : {undoButton, saveButton, backButton}) {
    b->setAutoDefault(false);
    layout->addWidget(b);
  }
  connect(text_, &QLineEdit::textChanged, this, &TextDialog::settingsChanged);
  // Radio buttons that share a parent are auto-exclusive, so choosing Vertical also toggles
  // Horizontal and this one connection covers both.
  connect(horizontal_, &QRadioButton::toggled, this, &TextDialog::settingsChanged);
  connect(allMarked_, &QCheckBox::toggled, this, &TextDialog::settingsChanged);
  connect(fontButton, &QPushButton::clicked, this, [this] {
    bool ok = false;
    // The font dialog opens on the current family and size; cancelling changes nothing.
    const QFont chosen = QFontDialog::getFont(&ok, QFont(QString::fromStdString(font_.family), font_.pointSize), this);
    if (!ok) return;
    // Starts from a copy of font_, so fields the dialog does not set, such as the colour, are
    // kept.
    qx::TextFont f = font_;
    f.family = chosen.family().toStdString();
    // pointSize() is -1 for a font sized in pixels, and in that case the previous point size is
    // kept.
    f.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : f.pointSize;
    setFont(f);
  });
  connect(undoButton, &QPushButton::clicked, this, &TextDialog::undoRequested);
  connect(saveButton, &QPushButton::clicked, this, &TextDialog::saveRequested);
  connect(backButton, &QPushButton::clicked, this, [this] {
    closingByButton_ = true;
    hide();
    closingByButton_ = false;
    // Emitted after the dialog is hidden and the flag is cleared again.
    Q_EMIT backRequested();
  });
}

TextSettings TextDialog::settings() const {
  TextSettings s;
  s.text = text_->text().toStdString();
  s.font = font_;
  s.direction = vertical_->isChecked() ? qx::TextDirection::Vertical : qx::TextDirection::Horizontal;
  s.allMarked = allMarked_->isChecked();
  return s;
}

void TextDialog::setFont(const qx::TextFont& font) {
  font_ = font;
  Q_EMIT settingsChanged();
}

void TextDialog::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  if (!closingByButton_) Q_EMIT closedByWindow();
}

}  // namespace qx::ui
