/*
 * Holds the clean-background brush settings: a picked colour, the background colour that replaces
 * it, two tolerance ranges and a brush width separate from the brush dialog's. All three fields
 * feed recompute. It re-parses every field, keeps the last valid value of each, repaints both
 * panels and the readout, and emits settingsChanged. Clicking either panel copies the picked
 * colour into the background colour. Closing is reported like Back.
 */
#include "retouch/ui/CleanBackgroundDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "app/ui/ColourPanel.h"

namespace qx::ui {

namespace {


// Bgr keeps the channels in blue, green, red order, while QColor takes red first.
QColor toQColor(qx::Bgr c) { return QColor(c.r, c.g, c.b); }

}  // namespace

CleanBackgroundDialog::CleanBackgroundDialog(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form19");
  setWindowTitle("Clean background");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Selected colour (RIGHT click)", this), 0, 0);
  // Both panels share one action: a click on either one copies the selected colour into the
  // background colour.
  selectedPanel_ = new ColourPanel("Selectedcolour", QColor(0, 0, 0), [this] { takeOverSelected(); }, this, QSize(60, 22));
  grid->addWidget(selectedPanel_, 0, 1);
  grid->addWidget(new QLabel("Background colour", this), 1, 0);
  backgroundPanel_ = new ColourPanel("PaTColour", QColor(0, 0, 0), [this] { takeOverSelected(); }, this, QSize(60, 22));
  grid->addWidget(backgroundPanel_, 1, 1);
  const auto field = [&](QLineEdit*& edit, const char* name, const char* caption, const char* text, int row) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setMaximumWidth(60);
    grid->addWidget(edit, row, 1);
    connect(edit, &QLineEdit::textChanged, this, &CleanBackgroundDialog::recompute);
  };
  // The preset texts are parsed by the recompute call at the end of the constructor, so settings_
  // starts from 60 and 45.
  field(brightnessRange_, "EdTolBright", "Brightness range", "60", 2);
  field(colourRange_, "EdTolCol", "Colour range", "45", 3);
  field(brushField_, "Edbrush", "Brush width", "8", 4);
  layout->addLayout(grid);
  brightnessLabel_ = new QLabel(this);
  brightnessLabel_->setObjectName("LbSelected");
  layout->addWidget(brightnessLabel_);
  nameLabel_ = new QLabel(this);
  nameLabel_->setObjectName("LbName");
  layout->addWidget(nameLabel_);

  saveButton = new QPushButton("Save with new name", this);
  saveButton->setObjectName("BnSave");
  overwriteButton = new QPushButton("Overwrite current image", this);
  overwriteButton->setObjectName("BnOverwrite");
  overwriteButton->setStyleSheet("color: red");
  backButton = new QPushButton("Back", this);
  backButton->setObjectName("BnBack");
  for (QPushButton* b : {saveButton, overwriteButton, backButton}) {
    b->setAutoDefault(false);
    layout->addWidget(b);
  }
  connect(saveButton, &QPushButton::clicked, this, &CleanBackgroundDialog::saveRequested);
  connect(overwriteButton, &QPushButton::clicked, this, &CleanBackgroundDialog::overwriteRequested);
  connect(backButton, &QPushButton::clicked, this, &CleanBackgroundDialog::backRequested);
  // Fills settings_ from the preset texts and paints the panels. The width text "8" equals
  // radius_, so no brushRadiusChanged is emitted here.
  recompute();
}

// Only the selected colour changes here; the background colour follows it only when a panel is
// clicked.
void CleanBackgroundDialog::setSelectedColour(const QColor& colour) {
  settings_.selected = {static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.green()),
                        static_cast<std::uint8_t>(colour.red())};
  recompute();
}

void CleanBackgroundDialog::takeOverSelected() {
  settings_.background = settings_.selected;
  recompute();
  // Emitted after recompute, so settingsChanged already carries the new background colour when
  // colourTakenOver is sent.
  Q_EMIT colourTakenOver(toQColor(settings_.selected));
}

// Parses all three fields on any change. A range is kept only if it is a whole number of at least
// zero, so "-5" or "" leaves the previous value. The width must lie within
// kMinBrushRadius..kMaxBrushRadius and differ from radius_ before it is emitted. settingsChanged
// goes out every time, even when nothing changed.
void CleanBackgroundDialog::recompute() {
  bool ok = false;
  const int bright = brightnessRange_->text().toInt(&ok);
  if (ok && bright >= 0) settings_.brightnessRange = bright;
  const int col = colourRange_->text().toInt(&ok);
  if (ok && col >= 0) settings_.colourRange = col;
  const int r = brushField_->text().toInt(&ok);
  if (ok && r >= qx::kMinBrushRadius && r <= qx::kMaxBrushRadius && r != radius_) {
    radius_ = r;
    Q_EMIT brushRadiusChanged(r);
  }
  selectedPanel_->showColour(toQColor(settings_.selected));
  backgroundPanel_->showColour(toQColor(settings_.background));
  const qx::Bgr s = settings_.selected;
  // Shows the picked colour's channels and the brightness that cleanBackgroundBrightness computes
  // for it.
  brightnessLabel_->setText(QString("B %1  G %2  R %3  L %4").arg(s.b).arg(s.g).arg(s.r).arg(qx::cleanBackgroundBrightness(s)));
  Q_EMIT settingsChanged(settings_);
}

void CleanBackgroundDialog::setNameLabel(const QString& name) { nameLabel_->setText(name); }

// A close through the window frame is reported like Back.
void CleanBackgroundDialog::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  Q_EMIT backRequested();
}

}  // namespace qx::ui
