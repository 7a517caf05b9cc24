/*
 * Builds the tool window that holds the brush colour, the brush width and the point readouts of
 * the clone tools, and turns edits into colourChanged and brushRadiusChanged signals. The R, G, B
 * fields and the width field hold the values. Squares, arrows, setColour and setBrushRadius only
 * write field text. The textChanged handlers then parse that text, reject bad input and update
 * selected_ or radius_. A QStackedWidget holds one page per tool group, and showGroup and
 * showColourOnly decide which rows are visible. Closing the window is reported like the Back
 * button.
 */
#include "retouch/ui/BrushColourDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "retouch/BrushGeometry.h"

#include "app/ui/ColourPanel.h"
#include "app/ui/WindowPlacement.h"

namespace qx::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }


// Makes a readout label for a clone point, reading "0" until a show call replaces it.
QLabel* valueLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel("0", parent);
  l->setObjectName(name);
  l->setMinimumWidth(40);
  return l;
}

}  // namespace

BrushColourDialog::BrushColourDialog(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("Form9");
  setWindowTitle("Define colour & brush");
  auto* layout = new QVBoxLayout(this);

  // Colour: R, G, B fields with their squares, black, silver, white, and the selected colour.
  auto* colourBox = new QGroupBox("Colour", this);
  colourBox->setObjectName("GroupColour");
  auto* grid = new QGridLayout(colourBox);
  // Captures grid and colourBox by reference, so it only works while the constructor runs. Each
  // edit's textChanged goes to fieldsEdited, so typing updates the selected colour as it happens.
  const auto field = [&](QLineEdit*& edit, const char* name, const char* caption, int row) {
    grid->addWidget(new QLabel(caption, colourBox), row, 0);
    edit = new QLineEdit("0", colourBox);
    edit->setObjectName(name);
    edit->setMaximumWidth(50);
    grid->addWidget(edit, row, 1);
    connect(edit, &QLineEdit::textChanged, this, &BrushColourDialog::fieldsEdited);
  };
  // These must run before the toggle lambdas below, which copy the edit pointers; built earlier,
  // those lambdas would hold uninitialised pointers.
  field(red_, "EdR", "R", 0);
  field(green_, "EdG", "G", 1);
  field(blue_, "EdB", "B", 2);
  // A click on the red, green or blue square rewrites that channel's field through
  // toggledChannelField, and the new text then goes through fieldsEdited like typed text.
  const auto toggle = [this](QLineEdit* edit) {
    return [edit] { edit->setText(qs(qx::toggledChannelField(edit->text().toStdString()))); };
  };
  grid->addWidget(new ColourPanel("PnRed", QColor(255, 0, 0), toggle(red_), colourBox), 0, 2);
  grid->addWidget(new ColourPanel("PnGreen", QColor(0, 255, 0), toggle(green_), colourBox), 1, 2);
  grid->addWidget(new ColourPanel("PnBlue", QColor(0, 0, 255), toggle(blue_), colourBox), 2, 2);
  // The black, silver and white squares set all three fields at once through setFields, so one
  // colour change is reported instead of three.
  const auto square = [this](qx::ColourSquare s) { return [this, s] { setFields(qx::squareFields(s)); }; };
  grid->addWidget(new ColourPanel("PnBlack", QColor(0, 0, 0), square(qx::ColourSquare::Black), colourBox), 0, 3);
  grid->addWidget(new ColourPanel("PnSilver", QColor(192, 192, 192), square(qx::ColourSquare::Silver), colourBox), 1, 3);
  grid->addWidget(new ColourPanel("PnWhite", QColor(255, 255, 255), square(qx::ColourSquare::White), colourBox), 2, 3);
  grid->addWidget(new QLabel("Selected colour", colourBox), 3, 0, 1, 2);
  // Starts from selected_, which is black, and has no click action; it changes only when
  // fieldsEdited accepts a new colour.
  selectedPanel_ = new ColourPanel("PnVar", selected_, nullptr, colourBox);
  selectedPanel_->setFixedSize(60, 22);
  selectedPanel_->setToolTip("Use RGB/B/W or RIGHT-click on original image to set");
  grid->addWidget(selectedPanel_, 3, 2, 1, 2);
  layout->addWidget(colourBox);

  // Brush width with its arrows.
  brushRow_ = new QWidget(this);
  auto* brushRow = new QHBoxLayout(brushRow_);
  brushRow->setContentsMargins(0, 0, 0, 0);
  brushRow->addWidget(new QLabel("Brush width", brushRow_));
  // Starts at "8", the same as radius_, so the first text gives no brushRadiusChanged.
  brushField_ = new QLineEdit("8", brushRow_);
  brushField_->setObjectName("Edbrush");
  brushField_->setMaximumWidth(50);
  brushRow->addWidget(brushField_);
  auto* arrows = new QWidget(brushRow_);
  arrows->setObjectName("UpDown1");
  auto* arrowLayout = new QVBoxLayout(arrows);
  arrowLayout->setContentsMargins(0, 0, 0, 0);
  arrowLayout->setSpacing(0);
  auto* up = new QToolButton(arrows);
  up->setObjectName("UpDown1Up");
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton(arrows);
  down->setObjectName("UpDown1Down");
  down->setArrowType(Qt::DownArrow);
  arrowLayout->addWidget(up);
  arrowLayout->addWidget(down);
  brushRow->addWidget(arrows);
  brushRow->addStretch();
  layout->addWidget(brushRow_);
  connect(brushField_, &QLineEdit::textChanged, this, &BrushColourDialog::brushFieldEdited);
  // The arrows take the next width from radius_, the last accepted value, and only write it to the
  // field; brushFieldEdited then checks and stores it.
  connect(up, &QToolButton::clicked, this, [this] { setBrushRadius(qx::brushWidthUp(radius_)); });
  connect(down, &QToolButton::clicked, this, [this] { setBrushRadius(qx::brushWidthDown(radius_)); });

  // The tool groups, one in front at a time.
  groups_ = new QStackedWidget(this);
  groups_->setObjectName("ToolGroups");
  groups_->addWidget(new QWidget(groups_));  // the colour group above serves the paintbrush

  blurPanel_ = new QGroupBox("Blur", groups_);
  blurPanel_->setObjectName("PnBlur");
  groups_->addWidget(blurPanel_);

  auto* cloneResult = new QGroupBox("Clone from left to right image ", groups_);
  cloneResult->setObjectName("GroupCloneToResult");
  auto* cr = new QGridLayout(cloneResult);
  leftSourceX_ = valueLabel("LbSrcX", cloneResult);
  leftSourceY_ = valueLabel("LbSrcy", cloneResult);
  rightTargetX_ = valueLabel("Lbtargx", cloneResult);
  rightTargetY_ = valueLabel("LbTargy", cloneResult);
  deltaX_ = valueLabel("Lbdeltax", cloneResult);
  deltaY_ = valueLabel("LbDeltay", cloneResult);
  cr->addWidget(new QLabel("Source (left)", cloneResult), 0, 0);
  cr->addWidget(leftSourceX_, 0, 1);
  cr->addWidget(leftSourceY_, 0, 2);
  cr->addWidget(new QLabel("Target (right)", cloneResult), 1, 0);
  cr->addWidget(rightTargetX_, 1, 1);
  cr->addWidget(rightTargetY_, 1, 2);
  cr->addWidget(new QLabel("dx =", cloneResult), 2, 0);
  cr->addWidget(deltaX_, 2, 1);
  cr->addWidget(new QLabel("dy =", cloneResult), 3, 0);
  cr->addWidget(deltaY_, 3, 1);
  groups_->addWidget(cloneResult);

  auto* cloneWithin = new QGroupBox("Clone within image window", groups_);
  cloneWithin->setObjectName("GroupCloneWithin");
  auto* cw = new QGridLayout(cloneWithin);
  targetX_ = valueLabel("Lxsrc", cloneWithin);
  targetY_ = valueLabel("Lysrc", cloneWithin);
  sourceX_ = valueLabel("Lxtarg", cloneWithin);
  sourceY_ = valueLabel("Lytarg", cloneWithin);
  cw->addWidget(new QLabel("1. RIGHT click", cloneWithin), 0, 0);
  cw->addWidget(new QLabel("Target", cloneWithin), 0, 1);
  cw->addWidget(targetX_, 0, 2);
  cw->addWidget(targetY_, 0, 3);
  cw->addWidget(new QLabel("2. Left click", cloneWithin), 1, 0);
  cw->addWidget(new QLabel("Source", cloneWithin), 1, 1);
  cw->addWidget(sourceX_, 1, 2);
  cw->addWidget(sourceY_, 1, 3);
  groups_->addWidget(cloneWithin);
  layout->addWidget(groups_);

  nameLabel_ = new QLabel(this);
  nameLabel_->setObjectName("LbName");
  layout->addWidget(nameLabel_);

  saveButton = new QPushButton("Save with new name", this);
  saveButton->setObjectName("BnSave");
  overwrite_ = new QPushButton("Overwrite current image", this);
  overwrite_->setObjectName("BnOverwrite");
  overwrite_->setStyleSheet("color: red");
  backButton = new QPushButton("Back", this);
  backButton->setObjectName("BnBack");
  // autoDefault is off so that Enter in one of the fields does not press a button such as
  // Overwrite.
  for (QPushButton* b : {saveButton, overwrite_, backButton}) {
    b->setAutoDefault(false);
    layout->addWidget(b);
  }
  connect(saveButton, &QPushButton::clicked, this, &BrushColourDialog::saveRequested);
  connect(overwrite_, &QPushButton::clicked, this, &BrushColourDialog::overwriteRequested);
  connect(backButton, &QPushButton::clicked, this, &BrushColourDialog::backRequested);
}

// Chooses the page by the index it got in the constructor. For example, CloneToResult shows page 2
// and hides Overwrite, while Colour hides the whole stack and leaves the colour box and width row
// above the buttons.
void BrushColourDialog::showGroup(Group group) {
  // A tool brings back what the colour-only view put aside.
  for (QWidget* w : {brushRow_, static_cast<QWidget*>(nameLabel_), static_cast<QWidget*>(saveButton)}) w->setVisible(true);
  overwrite_->setVisible(group != Group::CloneToResult);
  groups_->setVisible(group != Group::Colour);  // the colour group is always shown
  switch (group) {
    case Group::Colour: groups_->setCurrentIndex(0); break;
    case Group::Blur:
    case Group::Sharpen:
      blurPanel_->setTitle(group == Group::Blur ? "Blur" : "Sharpen");
      groups_->setCurrentIndex(1);
      break;
    case Group::CloneToResult: groups_->setCurrentIndex(2); break;
    case Group::CloneWithin: groups_->setCurrentIndex(3); break;
  }
}

// Hides everything except the colour box and Back, then shrinks the window to its content. The
// width is kept at least captionFitWidth so the title still fits.
void BrushColourDialog::showColourOnly() {
  for (QWidget* w : {brushRow_, static_cast<QWidget*>(groups_), static_cast<QWidget*>(nameLabel_),
                     static_cast<QWidget*>(saveButton), static_cast<QWidget*>(overwrite_)})
    w->setVisible(false);
  adjustSize();
  resize(std::max(width(), captionFitWidth(*this)), height());
}

// QColor gives red first, while Bgr is filled blue, green, red. fieldsFromColour turns the colour
// into field text, and setFields applies it in one step.
void BrushColourDialog::setColour(const QColor& colour) {
  setFields(qx::fieldsFromColour({static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.green()),
                                  static_cast<std::uint8_t>(colour.red())}));
}

// Each setText emits textChanged. Without settingFields_, going from black to white would report
// 255,0,0 and then 255,255,0 before reaching 255,255,255. The fieldsEdited call at the end reports
// once, and only if the colour differs.
void BrushColourDialog::setFields(const qx::BrushColourFields& fields) {
  settingFields_ = true;  // one change of the panel for the three fields
  red_->setText(qs(fields.red));
  green_->setText(qs(fields.green));
  blue_->setText(qs(fields.blue));
  settingFields_ = false;
  fieldsEdited();
}

// Runs on every keystroke in R, G or B. Text that colourFromFields rejects, or a colour equal to
// selected_, changes nothing, so the panel keeps the last valid colour.
void BrushColourDialog::fieldsEdited() {
  if (settingFields_) return;
  const std::optional<qx::Bgr> c =
      qx::colourFromFields({red_->text().toStdString(), green_->text().toStdString(), blue_->text().toStdString()});
  if (!c) return;
  const QColor colour(c->r, c->g, c->b);
  if (colour == selected_) return;
  selected_ = colour;
  selectedPanel_->showColour(colour);
  Q_EMIT colourChanged(colour);
}

// The value goes through the same checks as typed text. An out-of-range r stays visible in the
// field, while radius_ and the signal stay unchanged.
void BrushColourDialog::setBrushRadius(int r) {
  brushField_->setText(QString::number(r));  // brushFieldEdited takes it over
}

// Accepts only a whole number within kMinBrushRadius..kMaxBrushRadius that differs from radius_.
// Anything else, such as "12a" or an empty field, leaves radius_ as it was and emits nothing.
void BrushColourDialog::brushFieldEdited() {
  bool ok = false;
  const int r = brushField_->text().toInt(&ok);
  if (!ok || r < qx::kMinBrushRadius || r > qx::kMaxBrushRadius || r == radius_) return;
  radius_ = r;
  Q_EMIT brushRadiusChanged(r);
}

// The source and target arrive as ready-made label text from the points object, while the offsets
// are printed as numbers.
void BrushColourDialog::showCloneToResult(const qx::CloneToResultPoints& p) {
  leftSourceX_->setText(qs(p.sourceXLabel()));
  leftSourceY_->setText(qs(p.sourceYLabel()));
  rightTargetX_->setText(qs(p.targetXLabel()));
  rightTargetY_->setText(qs(p.targetYLabel()));
  deltaX_->setText(QString::number(p.dx()));
  deltaY_->setText(QString::number(p.dy()));
}

void BrushColourDialog::showCloneWithin(const qx::CloneWithinPoints& p) {
  targetX_->setText(QString::number(p.targetX()));
  targetY_->setText(QString::number(p.targetY()));
  // While a source is still awaited, both source readouts show "?" instead of a number.
  sourceX_->setText(p.awaitingSource() ? "?" : QString::number(p.sourceX()));
  sourceY_->setText(p.awaitingSource() ? "?" : QString::number(p.sourceY()));
}

void BrushColourDialog::setNameLabel(const QString& name) { nameLabel_->setText(name); }

// A close through the window frame ends the edit the same way as Back.
void BrushColourDialog::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  Q_EMIT backRequested();
}

}  // namespace qx::ui
