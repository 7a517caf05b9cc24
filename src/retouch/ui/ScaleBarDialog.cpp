/*
 * Builds the scale-bar dialog and keeps its values in settings_. Width, height and the check box
 * are read by readFields, and colour changes go through setColour; both emit settingsChanged. The
 * calibration section works out a width from a length and a pixels-per-unit value. It writes that
 * width into the width field, so readFields takes it up through textChanged. Save, Undo and Back
 * are passed on as signals, and closing the window also emits backRequested.
 */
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
#include <stdexcept>

#include "app/ui/ColourPanel.h"

namespace qx::ui {

// A tool window that stays above the other windows.
ScaleBarDialog::ScaleBarDialog(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form12");
  setWindowTitle("Scale bar");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Width (pixels)", this), 0, 0);
  // The "105" and "10" given at construction emit no textChanged. settings_.size therefore keeps
  // ScaleBarSize's own defaults until the user first edits a size field.
  width_ = new QLineEdit("105", this);
  width_->setObjectName("EdScaleX");
  grid->addWidget(width_, 0, 1, 1, 3);
  grid->addWidget(new QLabel("Height (pixels)", this), 1, 0);
  height_ = new QLineEdit("10", this);
  height_->setObjectName("EdScaleY");
  grid->addWidget(height_, 1, 1, 1, 3);
  // The target panel only shows the current colour and has no click action. The three swatches
  // beside it call setColour.
  colourPanel_ = new ColourPanel("PnTarget", QColor(0, 0, 0), nullptr, this);
  colourPanel_->setFixedSize(60, 22);
  grid->addWidget(colourPanel_, 2, 0);
  grid->addWidget(new ColourPanel("PnBlack", QColor(0, 0, 0), [this] { setColour(QColor(0, 0, 0)); }, this), 2, 1);
  grid->addWidget(new ColourPanel("PnSilver", QColor(192, 192, 192), [this] { setColour(QColor(192, 192, 192)); }, this), 2, 2);
  grid->addWidget(new ColourPanel("PnWhite", QColor(255, 255, 255), [this] { setColour(QColor(255, 255, 255)); }, this), 2, 3);
  layout->addLayout(grid);

  // Calibration: a bar of a length in the picture's units.
  auto* calibration = new QGridLayout;
  // Adds a caption and an empty edit in the given row, and stores the new edit through the
  // referenced member pointer.
  const auto field = [&](QLineEdit*& edit, const char* name, const char* caption, int row) {
    calibration->addWidget(new QLabel(caption, this), row, 0);
    edit = new QLineEdit(this);
    edit->setObjectName(name);
    calibration->addWidget(edit, row, 1);
  };
  field(length_, "EdLength", "Length (units)", 0);
  field(perUnit_, "EdPerUnit", "Pixels per unit", 1);
  field(unit_, "EdUnit", "Unit", 2);
  calibrateButton = new QPushButton("Set width", this);
  calibrateButton->setObjectName("BnCalibrate");
  // Not auto-default, so pressing Return in one of the fields does not run calibration.
  calibrateButton->setAutoDefault(false);
  calibration->addWidget(calibrateButton, 3, 0, 1, 2);
  calibration_ = new QLabel(this);
  calibration_->setObjectName("LbCalibration");
  calibration_->setWordWrap(true);
  calibration->addWidget(calibration_, 4, 0, 1, 2);
  layout->addLayout(calibration);
  connect(calibrateButton, &QPushButton::clicked, this, &ScaleBarDialog::calibrate);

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
  // The same holds for Save, Undo and Back: Return in a size field clicks none of them.
  for (QPushButton* b : {saveButton, undoButton, backButton}) {
    b->setAutoDefault(false);
    layout->addWidget(b);
  }
  // readFields runs on every keystroke, so settings_ follows the fields as they are typed.
  connect(width_, &QLineEdit::textChanged, this, &ScaleBarDialog::readFields);
  connect(height_, &QLineEdit::textChanged, this, &ScaleBarDialog::readFields);
  connect(allMarked_, &QCheckBox::toggled, this, &ScaleBarDialog::readFields);
  connect(anotherColourButton, &QPushButton::clicked, this, [this] {
    // The picker opens on the current colour. Cancelling returns an invalid QColor, which leaves
    // the colour unchanged.
    const QColor c = QColorDialog::getColor(QColor(settings_.colour.r, settings_.colour.g, settings_.colour.b), this);
    if (c.isValid()) setColour(c);
  });
  connect(saveButton, &QPushButton::clicked, this, &ScaleBarDialog::saveRequested);
  connect(undoButton, &QPushButton::clicked, this, &ScaleBarDialog::undoRequested);
  connect(backButton, &QPushButton::clicked, this, &ScaleBarDialog::backRequested);
}

// Any text that toInt accepts is taken, including 0 or a negative number. Text such as "" or "12a"
// fails, and that dimension keeps its previous value.
void ScaleBarDialog::readFields() {
  bool ok = false;
  const int w = width_->text().toInt(&ok);
  if (ok) settings_.size.width = w;
  const int h = height_->text().toInt(&ok);
  if (ok) settings_.size.height = h;
  // The check box is always re-read and the signal is always emitted, even when neither size
  // parsed.
  settings_.allMarked = allMarked_->isChecked();
  Q_EMIT settingsChanged();
}

void ScaleBarDialog::calibrate() {
  bool okLength = false, okPerUnit = false;
  // A field that fails to parse is passed as 0. If calibratedBarWidth throws
  // std::invalid_argument, its message is shown in red and neither the width field nor the label
  // changes.
  const double length = length_->text().toDouble(&okLength);
  const double perUnit = perUnit_->text().toDouble(&okPerUnit);
  int width = 0;
  try {
    width = qx::calibratedBarWidth(okLength ? length : 0, okPerUnit ? perUnit : 0);
  } catch (const std::invalid_argument& e) {
    // The bar stays as it was.
    calibration_->setStyleSheet("color: red");
    calibration_->setText(QString::fromStdString(e.what()));
    return;
  }
  // Clears the red style left by an earlier failed calibration.
  calibration_->setStyleSheet({});
  calibration_->setText(QString("%1 pixels").arg(width));
  const QString unit = unit_->text().trimmed();
  // For example, a length of 50 with unit "µm" gives the label "50 µm". A blank unit clears the
  // label, so no text is drawn with the bar.
  settings_.label = unit.isEmpty() ? std::string() : (QString::number(length) + " " + unit).toStdString();
  width_->setText(QString::number(width));  // readFields takes it over
}

void ScaleBarDialog::setColour(const QColor& colour) {
  // Bgr takes its channels in blue, green, red order, so the QColor's components are given in
  // reverse.
  settings_.colour = {static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.green()),
                      static_cast<std::uint8_t>(colour.red())};
  colourPanel_->showColour(colour);
  Q_EMIT settingsChanged();
}

void ScaleBarDialog::closeEvent(QCloseEvent* event) {
  // Closing the window emits the same signal as the Back button.
  QDialog::closeEvent(event);
  Q_EMIT backRequested();
}

}  // namespace qx::ui
