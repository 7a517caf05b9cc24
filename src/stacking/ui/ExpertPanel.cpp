// Expert panel: builds the controls with their texts and hints, turns their changes into session
// state and stack options, and signals the commands. The stack itself is the engine's DoStacking.
#include "stacking/ui/ExpertPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "app/Session.h"
#include "app/ui/QtHost.h"

namespace qx::ui {

namespace {

// The tooltip is set only for a non-empty hint, so kFieldControls entries without a labelHint
// leave their labels with none.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  if (!hint.isEmpty()) l->setToolTip(hint);
  return l;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  e->setToolTip(hint);
  e->setMaximumWidth(70);
  return e;
}

// Section headings: bold, with a fixed colour from a style sheet.
QLabel* sectionLabel(QWidget* parent, const char* name, const QString& text) {
  QLabel* l = makeLabel(parent, name, text);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet("color: #c8d4e0;");
  return l;
}

// The panel's side of each number field; the caption and the starting text come from kStackFields.
struct FieldControls {
  qx::StackField field;
  // Pointers to ExpertPanel members: buildParameterSection stores the created widgets through
  // them, and connectControls, texts and fieldEdited read them back, so one table drives creation,
  // wiring and reading.
  QLabel* ExpertPanel::*label;
  const char* labelName;
  const char* labelHint = "";
  QLineEdit* ExpertPanel::*edit;
  const char* editName;
  const char* editHint;
  bool doubleClickRestacks = false;  // a double-click on the field restacks at once
};

// Entry order is the grid's row order, and controlsOf returns the first entry for a field, so each
// field should appear once. Radius and MixIn have no double-click restack.
const FieldControls kFieldControls[] = {
    {.field = qx::StackField::Radius,
     .label = &ExpertPanel::radiusLabel, .labelName = "LbFilter",
     .edit = &ExpertPanel::radiusEdit, .editName = "EdWA", .editHint = "1= high- 9=low-pass filter"},
    {.field = qx::StackField::MinScore,
     .label = &ExpertPanel::minScoreLabel, .labelName = "Label9", .labelHint = "excludes pixels with lower scores",
     .edit = &ExpertPanel::minScoreEdit, .editName = "EdMinCont", .editHint = "average low-contrast pixels",
     .doubleClickRestacks = true},
    {.field = qx::StackField::Smoothing,
     .label = &ExpertPanel::smoothingLabel, .labelName = "LbDepthSmooth",
     .labelHint = "edge-preserving smoothing of the depth map, weighted by contrast (factor x radius, 0 = off)",
     .edit = &ExpertPanel::smoothingEdit, .editName = "EdDepthSmooth",
     .editHint = "smoothing radius = this factor x Radius (0 = off)",
     .doubleClickRestacks = true},
    {.field = qx::StackField::Prefer,
     .label = &ExpertPanel::preferLabel, .labelName = "LbPrefS",
     .labelHint = "prefer structures from the top frames (+) or the bottom frames (-) of the stack, in percent; 0 = off",
     .edit = &ExpertPanel::preferEdit, .editName = "EdPrefS",
     .editHint = "percent: + prefers top frames, - prefers bottom frames, 0 = off",
     .doubleClickRestacks = true},
    {.field = qx::StackField::Patch,
     .label = &ExpertPanel::patchLabel, .labelName = "LbPatchS",
     .labelHint = "widen (+) or shrink (-) the sharp patches (areas above the minimum score) by this many pixels; 0 = off",
     .edit = &ExpertPanel::patchEdit, .editName = "EdPatchS", .editHint = "pixels: + widen, - shrink, 0 = off",
     .doubleClickRestacks = true},
    {.field = qx::StackField::MixIn,
     .label = &ExpertPanel::mixInLabel, .labelName = "Label8",
     .labelHint = "mixes the sharpest single pixels of all layers into the result, in percent; 0 = off",
     .edit = &ExpertPanel::mixInEdit, .editName = "EdWeightedaverage",
     .editHint = "percent of the sharp top pixels mixed into the result; 0 = off"},
};

// Linear search over the six entries; a field with no entry throws std::invalid_argument.
const FieldControls& controlsOf(qx::StackField field) {
  for (const FieldControls& c : kFieldControls)
    if (c.field == field) return c;
  throw std::invalid_argument("ExpertPanel: no controls for this field");
}

QString captionOf(qx::StackField field) { return QString::fromUtf8(qx::stackField(field).name); }

}  // namespace

// The builders create every widget before connectControls wires them, so that call must stay last.
ExpertPanel::ExpertPanel(qx::Session& session, QtHost& host, qx::StackParameters& options, QWidget* parent)
    : QGroupBox("Expert focus stacking", parent), session_(session), host_(host), options_(options) {
  setObjectName("GBSharp");
  setToolTip("includes pixels /w scores < maximum ");
  setAutoFillBackground(true);

  auto* column = new QVBoxLayout(this);
  column->setSpacing(6);
  buildAlignmentSection(column);
  column->addSpacing(8);
  buildParameterSection(column);
  column->addStretch(1);
  buildButtonRow(column);
  connectControls();
}

void ExpertPanel::buildAlignmentSection(QBoxLayout* column) {
  alignmentLabel = sectionLabel(this, "LbAlignment", "Alignment");
  quickTestLabel = makeLabel(this, "LbQuickTest", "Quick test:");
  alignHintLabel = makeLabel(this, "LblAlignHint", QString());
  alignHintLabel->setStyleSheet("color: lime;");
  atStackingLabel = makeLabel(this, "LbAtStacking", "At stacking",
                              "Alignment while stacking (images that are already aligned need none)");
  alignModePanel = new QWidget(this);
  alignModePanel->setObjectName("PnAlignMode");
  alignOffButton = new QRadioButton("Off", alignModePanel);
  alignOffButton->setObjectName("RBAlignOff");
  // The three buttons share alignModePanel as parent, so Qt's auto-exclusivity keeps one checked;
  // Off starts checked whatever the options passed in say.
  alignOffButton->setChecked(true);
  alignOnceButton = new QRadioButton("1x", alignModePanel);
  alignOnceButton->setObjectName("RB1x");
  alignOnceButton->setToolTip("align on the fly");
  alignTwiceButton = new QRadioButton("2x", alignModePanel);
  alignTwiceButton->setObjectName("RB2x");
  alignTwiceButton->setToolTip("2x alignment");
  alignOptionsBox = new QCheckBox("Align", this);
  alignOptionsBox->setObjectName("CBalign");
  // Never shown; its checked state is the flag alignOptionsClicked reads to show or hide the
  // corrections.
  alignOptionsBox->setVisible(false);
  correctShiftLabel = makeLabel(this, "LbCorrectShift", "Correct Shift");
  resizeAlignBox = new QCheckBox("+ Size", this);
  resizeAlignBox->setObjectName("CBResizeAlign");
  resizeAlignBox->setToolTip("adjust image size during alignment (fixes \"focus breathing\")");
  rotationAlignBox = new QCheckBox("+ Rotation", this);
  rotationAlignBox->setObjectName("CBRotationAlign");
  rotationAlignBox->setToolTip("correct rotation during alignment");
  doAlignButton = new QPushButton("Do alignment", this);
  doAlignButton->setObjectName("BnDoAlign");

  column->addWidget(alignmentLabel);
  auto* hint = new QHBoxLayout;
  hint->addWidget(quickTestLabel);
  hint->addWidget(alignHintLabel, 1);
  hint->addWidget(doAlignButton);
  column->addLayout(hint);

  auto* modes = new QHBoxLayout(alignModePanel);
  modes->setContentsMargins(0, 0, 0, 0);
  modes->setSpacing(12);
  modes->addWidget(alignOffButton);
  modes->addWidget(alignOnceButton);
  modes->addWidget(alignTwiceButton);
  // Keeps the radio panel at least as wide as its buttons need when the row shrinks.
  alignModePanel->setMinimumWidth(alignModePanel->sizeHint().width());
  auto* align = new QHBoxLayout;
  align->addWidget(atStackingLabel);
  align->addWidget(alignModePanel);
  align->addSpacing(16);
  align->addWidget(correctShiftLabel);
  align->addWidget(resizeAlignBox);
  align->addWidget(rotationAlignBox);
  align->addStretch(1);
  column->addLayout(align);

  // The corrections show only while a mode other than Off is chosen.
  correctShiftLabel->setVisible(false);
  resizeAlignBox->setVisible(false);
  rotationAlignBox->setVisible(false);
}

void ExpertPanel::buildParameterSection(QBoxLayout* column) {
  parametersLabel = sectionLabel(this, "LbStackingParameters", "Stacking parameters");
  column->addWidget(parametersLabel);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  int row = 0;
  // One grid row per kFieldControls entry, the label in column 0 and the edit in column 1,
  // starting from the field's default text.
  for (const FieldControls& c : kFieldControls) {
    QLabel* label = makeLabel(this, c.labelName, captionOf(c.field), c.labelHint);
    QLineEdit* edit = makeEdit(this, c.editName, QString::fromStdString(qx::defaultText(c.field)), c.editHint);
    this->*c.label = label;
    this->*c.edit = edit;
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  saveDepthMapBox = new QCheckBox("Save depth map", this);
  saveDepthMapBox->setObjectName("CbAutosave");
  saveDepthMapBox->setToolTip("for 3D images");
  // The checkbox spans both columns on the row after the fields; stretching the empty column 2
  // keeps the fields at the left.
  grid->addWidget(saveDepthMapBox, row, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);
}

void ExpertPanel::buildButtonRow(QBoxLayout* column) {
  livePreviewButton = new QPushButton("Live preview", this);
  livePreviewButton->setObjectName("BnRunROITest");
  livePreviewButton->setEnabled(false);  // the live preview window is not part of this program yet
  backButton = new QPushButton("Back", this);
  backButton->setObjectName("BnBack1");
  backButton->setToolTip("Back to main window");
  doStackingButton = new QPushButton("Do stacking", this);
  doStackingButton->setObjectName("BnGoStack");
  doStackingButton->setToolTip("Start stacking procedure");
  doStackingButton->setStyleSheet("QPushButton { color: lime; font-weight: bold; padding: 6px 14px; }"
                                  "QPushButton:disabled { color: #6a7a6a; }");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(livePreviewButton);
  buttons->addWidget(backButton);
  buttons->addStretch(1);
  buttons->addWidget(doStackingButton);
  column->addLayout(buttons);
}

void ExpertPanel::connectControls() {
  for (const FieldControls& c : kFieldControls) {
    QLineEdit* edit = this->*c.edit;
    // textChanged fires on setText as well as on typing, so a rewrite inside fieldEdited triggers
    // it once more; the lambda copies the field so each edit reports its own.
    connect(edit, &QLineEdit::textChanged, this, [this, field = c.field] { fieldEdited(field); });
    // Only fields marked doubleClickRestacks get the filter, so eventFilter's double-click branch
    // sees just those edits.
    if (c.doubleClickRestacks) edit->installEventFilter(this);
  }
  // clicked, unlike toggled, fires only on user action, not on setChecked; setSaveDepthMap and
  // selectAlignMode therefore call the handlers themselves.
  connect(saveDepthMapBox, &QCheckBox::clicked, this, &ExpertPanel::saveDepthMapClicked);
  connect(alignOnceButton, &QRadioButton::clicked, this, [this] { alignModeClicked(qx::AlignMode::Once); });
  connect(alignTwiceButton, &QRadioButton::clicked, this, [this] { alignModeClicked(qx::AlignMode::Twice); });
  connect(alignOffButton, &QRadioButton::clicked, this, [this] { alignModeClicked(qx::AlignMode::Off); });
  // Forwards the click straight to the panel's own signal; nothing in this panel writes
  // options_.resizeAlign or options_.rotationAlign.
  connect(resizeAlignBox, &QCheckBox::clicked, this, &ExpertPanel::resizeAlignToggled);
  connect(rotationAlignBox, &QCheckBox::clicked, this, &ExpertPanel::rotationAlignToggled);
  connect(doStackingButton, &QPushButton::clicked, this, &ExpertPanel::doStackingClicked);
  connect(doAlignButton, &QPushButton::clicked, this, &ExpertPanel::doAlignmentClicked);
  connect(backButton, &QPushButton::clicked, this, &ExpertPanel::backRequested);
  // Lets eventFilter turn Return or Enter on the focused button into a stack request.
  doStackingButton->installEventFilter(this);
}

qx::StackParameterTexts ExpertPanel::texts() const {
  qx::StackParameterTexts t;
  // Copies each edit's current text into the matching member through
  // StackParameterTexts::operator[]; the texts are already rewritten, since fieldEdited runs on
  // every change.
  for (const FieldControls& c : kFieldControls) t[c.field] = (this->*c.edit)->text().toStdString();
  return t;
}

// Every change, including the nested one after a rewrite, runs the whole handler; the other four
// fields leave stackValid alone, as invalidatesStack also ignores them.
void ExpertPanel::fieldEdited(qx::StackField field) {
  QLineEdit* edit = this->*controlsOf(field).edit;
  // The field's rewrite while typing (a radius of 13 and more becomes 12, ...).
  const QString rewritten = QString::fromStdString(qx::editedFieldText(field, edit->text().toStdString()));
  // E.g. typing "15" into Radius: editedFieldText returns "12", setText fires textChanged, and the
  // nested call finds the text unchanged and stops.
  if (rewritten != edit->text()) edit->setText(rewritten);
  // The radius and the prefer value act in the layer pass: the next stack loads every image again.
  if (field == qx::StackField::Radius || field == qx::StackField::Prefer) session_.stack.stackValid = false;
}

void ExpertPanel::saveDepthMapClicked() {
  // Keeps the stack options and the session's naming state in step; both read the box, so it must
  // already hold its final state.
  options_.saveDepthMap = saveDepthMapBox->isChecked();
  session_.naming.saveDepthMap = saveDepthMapBox->isChecked();
}

void ExpertPanel::alignModeClicked(qx::AlignMode mode) {
  options_.alignMode = mode;
  // Re-clicking the current mode still clears stackValid. The hidden box carries the on/off state
  // into alignOptionsClicked, which shows or hides the corrections.
  alignOptionsBox->setChecked(mode != qx::AlignMode::Off);
  alignOptionsClicked();
  session_.stack.stackValid = false;
}

void ExpertPanel::alignOptionsClicked() {
  const bool on = alignOptionsBox->isChecked();
  correctShiftLabel->setVisible(on);
  resizeAlignBox->setVisible(on);
  rotationAlignBox->setVisible(on);
  // The checkboxes are refreshed from options_ only when they become visible; hiding them leaves
  // their state as it is.
  if (on) {
    resizeAlignBox->setChecked(options_.resizeAlign);
    rotationAlignBox->setChecked(options_.rotationAlign);
  }
}

void ExpertPanel::selectAlignMode(qx::AlignMode mode) {
  switch (mode) {
    case qx::AlignMode::Off: alignOffButton->setChecked(true); break;
    case qx::AlignMode::Once: alignOnceButton->setChecked(true); break;
    case qx::AlignMode::Twice: alignTwiceButton->setChecked(true); break;
  }
  // setChecked does not emit clicked, so the handler is called directly to update options_, the
  // corrections and stackValid.
  alignModeClicked(mode);
}

void ExpertPanel::setResizeAlign(bool on) {
  resizeAlignBox->setChecked(on);
  // Emits the signal itself because setChecked does not emit clicked, so listeners learn of
  // programmatic changes too.
  Q_EMIT resizeAlignToggled(on);
}

void ExpertPanel::setRotationAlign(bool on) {
  rotationAlignBox->setChecked(on);
  Q_EMIT rotationAlignToggled(on);
}

void ExpertPanel::setSaveDepthMap(bool on) {
  saveDepthMapBox->setChecked(on);
  saveDepthMapClicked();
}

void ExpertPanel::updateAlignControls() {
  const qx::StackFieldRule& radius = qx::stackField(qx::StackField::Radius);
  radiusLabel->setText(captionOf(qx::StackField::Radius));
  radiusLabel->setToolTip(
      "Filter radius of the contrast measurement: 1-3 full size, 4-6 half, 7-9 quarter, 10-12 eighth size");
  radiusLabel->setVisible(true);
  radiusEdit->setVisible(true);
  // Compared on the leading-blank-tolerant integer, so " 20" also becomes "12", whereas
  // editedFieldText keeps it as typed; the setText then runs fieldEdited and clears stackValid.
  if (auto v = qx::fieldInteger(radiusEdit->text().toStdString()); v && *v > radius.high)
    radiusEdit->setText(QString::number(radius.high));
}

bool ExpertPanel::eventFilter(QObject* watched, QEvent* event) {
  // Besides the stacking button only the restack edits are filtered here; returning false lets the
  // edit still handle the double-click as usual, e.g. selecting a word.
  if (event->type() == QEvent::MouseButtonDblClick && watched != doStackingButton) {
    Q_EMIT restackRequested();
    return false;
  }
  if (watched == doStackingButton && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return or Enter on the focused stacking button starts the stack and returns true, so the key
    // goes no further.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      doStackingClicked();
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void ExpertPanel::doStackingClicked() { Q_EMIT stackRequested(); }

void ExpertPanel::doAlignmentClicked() {
  // With fewer than two marked images only a message is shown and no signal is emitted.
  if (session_.markedCount() < 2) {
    host_.information("Please load and mark at least 2 images first.");
    return;
  }
  Q_EMIT alignRequested();
}

}  // namespace qx::ui
