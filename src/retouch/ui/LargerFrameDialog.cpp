/*
 * Collects the settings for drawing images into a larger frame: a new width and height, and a
 * frame colour kept as Bgr. prepare shows the current size and the marked count and presets the
 * new size. The caller reads newSize and frameColour when goRequested arrives. Every way of
 * choosing a colour ends in setFrameColour, which stores the colour, repaints the panel and emits
 * colourChosen.
 */
#include "retouch/ui/LargerFrameDialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "retouch/Drawing.h"

#include "app/ui/ColourPanel.h"

namespace qx::ui {

namespace {


QColor toQColor(qx::Bgr c) { return QColor(c.r, c.g, c.b); }

}  // namespace

// colour_ starts at kDefaultFrameColour, and the panel below is first painted from it.
LargerFrameDialog::LargerFrameDialog(QWidget* parent) : QDialog(parent), colour_(qx::kDefaultFrameColour) {
  setObjectName("Form16");
  setWindowTitle("Draw into larger frame");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Current values:", this), 0, 0);
  currentX_ = new QLabel(this);
  currentX_->setObjectName("LbCurrX");
  currentY_ = new QLabel(this);
  currentY_->setObjectName("LbCurrY");
  grid->addWidget(currentX_, 0, 1);
  grid->addWidget(currentY_, 0, 2);
  grid->addWidget(new QLabel("New width", this), 1, 0);
  width_ = new QLineEdit(this);
  width_->setObjectName("EdX");
  grid->addWidget(width_, 1, 1, 1, 2);
  grid->addWidget(new QLabel("New height", this), 2, 0);
  height_ = new QLineEdit(this);
  height_->setObjectName("EdY");
  grid->addWidget(height_, 2, 1, 1, 2);
  grid->addWidget(new QLabel("Frame colour", this), 3, 0);
  colourPanel_ = new ColourPanel("Pncolour", toQColor(colour_), [this] {
    // A cancelled colour dialog returns an invalid colour, which leaves the frame colour
    // unchanged.
    const QColor c = QColorDialog::getColor(toQColor(colour_), this);
    if (c.isValid()) setFrameColour(c);
  }, this);
  colourPanel_->setFixedSize(60, 22);
  grid->addWidget(colourPanel_, 3, 1, 1, 2);
  grid->addWidget(new ColourPanel("PnBlack", QColor(0, 0, 0), [this] { setFrameColour(QColor(0, 0, 0)); }, this), 4, 0);
  grid->addWidget(new ColourPanel("PnSilver", QColor(192, 192, 192), [this] { setFrameColour(QColor(192, 192, 192)); }, this), 4, 1);
  grid->addWidget(new ColourPanel("PnWhite", QColor(255, 255, 255), [this] { setFrameColour(QColor(255, 255, 255)); }, this), 4, 2);
  marked_ = new QLabel(this);
  marked_->setObjectName("Lbmarked");
  grid->addWidget(marked_, 5, 0, 1, 3);
  goButton = new QPushButton("Go", this);
  goButton->setObjectName("BnGo");
  goButton->setAutoDefault(false);
  grid->addWidget(goButton, 6, 0, 1, 3);
  connect(goButton, &QPushButton::clicked, this, &LargerFrameDialog::goRequested);
}

// Presets each side 100 pixels larger, so a 640 × 480 picture gives 740 and 580 in the fields.
void LargerFrameDialog::prepare(int width, int height, int markedCount) {
  currentX_->setText(QString::number(width));
  currentY_->setText(QString::number(height));
  width_->setText(QString::number(width + 100));
  height_->setText(QString::number(height + 100));
  marked_->setText(QString("Marked images: %1").arg(markedCount));
}

// Writes both outputs in every case. A field that is no whole number yields 0 there and makes the
// result false, so a caller must check the result before using the sizes.
bool LargerFrameDialog::newSize(int* width, int* height) const {
  bool okW = false, okH = false;
  *width = width_->text().toInt(&okW);
  *height = height_->text().toInt(&okH);
  return okW && okH;
}

// Stores the colour blue first and emits it, so listeners follow even a click on a preset square.
void LargerFrameDialog::setFrameColour(const QColor& colour) {
  colour_ = {static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.green()),
             static_cast<std::uint8_t>(colour.red())};
  colourPanel_->showColour(colour);
  Q_EMIT colourChosen(colour);
}

}  // namespace qx::ui
