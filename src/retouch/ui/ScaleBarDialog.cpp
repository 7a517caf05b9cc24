#include "retouch/ui/ScaleBarDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace qx::ui {

namespace {

class Square : public QLabel {
 public:
  Square(const char* name, QColor colour, std::function<void()> clicked, QWidget* parent)
      : QLabel(parent), clicked_(std::move(clicked)) {
    setObjectName(name);
    setFixedSize(22, 22);
    setAutoFillBackground(true);
    showColour(colour);
  }
  void showColour(QColor colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && clicked_) clicked_();
  }

 private:
  std::function<void()> clicked_;
};

}  // namespace

ScaleBarDialog::ScaleBarDialog(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form12");
  setWindowTitle("Scale bar");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Width (pixels)", this), 0, 0);
  width_ = new QLineEdit("105", this);
  width_->setObjectName("EdScaleX");
  grid->addWidget(width_, 0, 1, 1, 3);
  grid->addWidget(new QLabel("Height (pixels)", this), 1, 0);
  height_ = new QLineEdit("10", this);
  height_->setObjectName("EdScaleY");
  grid->addWidget(height_, 1, 1, 1, 3);
  colourPanel_ = new Square("PnTarget", QColor(0, 0, 0), nullptr, this);
  colourPanel_->setFixedSize(60, 22);
  grid->addWidget(colourPanel_, 2, 0);
  grid->addWidget(new Square("PnBlack", QColor(0, 0, 0), [this] { setColour(QColor(0, 0, 0)); }, this), 2, 1);
  grid->addWidget(new Square("PnSilver", QColor(192, 192, 192), [this] { setColour(QColor(192, 192, 192)); }, this), 2, 2);
  grid->addWidget(new Square("PnWhite", QColor(255, 255, 255), [this] { setColour(QColor(255, 255, 255)); }, this), 2, 3);
  layout->addLayout(grid);
  anotherColourButton = new QPushButton("Another  colour", this);
  anotherColourButton->setObjectName("BnColour");
  layout->addWidget(anotherColourButton);
  allMarked_ = new QCheckBox("Apply to all marked images", this);
  allMarked_->setObjectName("CBBarAll");
  layout->addWidget(allMarked_);
  saveButton = new QPushButton("Save", this);
  saveButton->setObjectName("BnSave");
  undoButton = new QPushButton("Undo", this);
  undoButton->setObjectName("BnUndo");
  backButton = new QPushButton("Back", this);
  backButton->setObjectName("BnBack");
  for (QPushButton* b : {saveButton, undoButton, backButton}) {
    b->setAutoDefault(false);
    layout->addWidget(b);
  }
  connect(width_, &QLineEdit::textChanged, this, &ScaleBarDialog::readFields);
  connect(height_, &QLineEdit::textChanged, this, &ScaleBarDialog::readFields);
  connect(allMarked_, &QCheckBox::toggled, this, &ScaleBarDialog::readFields);
  connect(anotherColourButton, &QPushButton::clicked, this, [this] {
    const QColor c = QColorDialog::getColor(QColor(settings_.colour.r, settings_.colour.g, settings_.colour.b), this);
    if (c.isValid()) setColour(c);
  });
  connect(saveButton, &QPushButton::clicked, this, &ScaleBarDialog::saveRequested);
  connect(undoButton, &QPushButton::clicked, this, &ScaleBarDialog::undoRequested);
  connect(backButton, &QPushButton::clicked, this, &ScaleBarDialog::backRequested);
}

void ScaleBarDialog::readFields() {
  bool ok = false;
  const int w = width_->text().toInt(&ok);
  if (ok) settings_.size.width = w;
  const int h = height_->text().toInt(&ok);
  if (ok) settings_.size.height = h;
  settings_.allMarked = allMarked_->isChecked();
  Q_EMIT settingsChanged();
}

void ScaleBarDialog::setColour(const QColor& colour) {
  settings_.colour = {static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.green()),
                      static_cast<std::uint8_t>(colour.red())};
  static_cast<Square*>(colourPanel_)->showColour(colour);
  Q_EMIT settingsChanged();
}

void ScaleBarDialog::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  Q_EMIT backRequested();
}

}  // namespace qx::ui
