// Expert panel: builds the controls with their texts and hints, and turns their changes into
// session state. The stack itself is the engine's DoStacking.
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

#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "gui/MainWindow.h"

namespace qx::ui {

namespace {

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

QLabel* sectionLabel(QWidget* parent, const char* name, const QString& text) {
  QLabel* l = makeLabel(parent, name, text);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet("color: #c8d4e0;");
  return l;
}

}  // namespace

ExpertPanel::ExpertPanel(ProgramContext& ctx, QWidget* parent)
    : QGroupBox("Expert focus stacking", parent), ctx_(ctx) {
  setObjectName("GBSharp");
  setToolTip("includes pixels /w scores < maximum ");
  setAutoFillBackground(true);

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
  alignOffButton->setChecked(true);
  alignOnceButton = new QRadioButton("1x", alignModePanel);
  alignOnceButton->setObjectName("RB1x");
  alignOnceButton->setToolTip("align on the fly");
  alignTwiceButton = new QRadioButton("2x", alignModePanel);
  alignTwiceButton->setObjectName("RB2x");
  alignTwiceButton->setToolTip("2x alignment");
  alignOptionsBox = new QCheckBox("Align", this);
  alignOptionsBox->setObjectName("CBalign");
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

  parametersLabel = sectionLabel(this, "LbStackingParameters", "Stacking parameters");
  radiusLabel = makeLabel(this, "LbFilter", "Radius (1 - 12)");
  radiusEdit = makeEdit(this, "EdWA", "3", "1= high- 9=low-pass filter");
  minScoreLabel = makeLabel(this, "Label9", "Minimum score/noise suppression", "excludes pixels with lower scores");
  minScoreEdit = makeEdit(this, "EdMinCont", "15", "average low-contrast pixels");
  smoothingLabel = makeLabel(this, "LbDepthSmooth", "Smoothing (* radius)",
                            "edge-preserving smoothing of the depth map, weighted by contrast (factor x radius, 0 = off)");
  smoothingEdit = makeEdit(this, "EdDepthSmooth", "3", "smoothing radius = this factor x Radius (0 = off)");
  preferLabel = makeLabel(this, "LbPrefS", "Prefer (top +/- bottom) %",
                      "prefer structures from the top frames (+) or the bottom frames (-) of the stack, in percent; 0 = off");
  preferEdit = makeEdit(this, "EdPrefS", "0", "percent: + prefers top frames, - prefers bottom frames, 0 = off");
  patchLabel = makeLabel(this, "LbPatchS", "Patch size (+/-) pixel",
                       "widen (+) or shrink (-) the sharp patches (areas above the minimum score) by this many pixels; 0 = off");
  patchEdit = makeEdit(this, "EdPatchS", "0", "pixels: + widen, - shrink, 0 = off");
  mixInLabel = makeLabel(this, "Label8", "Mix in sharp top pixels %",
                     "mixes the sharpest single pixels of all layers into the result, in percent; 0 = off");
  mixInEdit = makeEdit(this, "EdWeightedaverage", "0",
                               "percent of the sharp top pixels mixed into the result; 0 = off");
  saveDepthMapBox = new QCheckBox("Save depth map", this);
  saveDepthMapBox->setObjectName("CbAutosave");
  saveDepthMapBox->setToolTip("for 3D images");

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

  buildLayout();
  correctShiftLabel->setVisible(false);
  resizeAlignBox->setVisible(false);
  rotationAlignBox->setVisible(false);

  connect(radiusEdit, &QLineEdit::textChanged, this, &ExpertPanel::radiusEdited);
  connect(minScoreEdit, &QLineEdit::textChanged, this, &ExpertPanel::minScoreEdited);
  connect(preferEdit, &QLineEdit::textChanged, this, &ExpertPanel::preferEdited);
  connect(mixInEdit, &QLineEdit::textChanged, this, &ExpertPanel::mixInEdited);
  connect(saveDepthMapBox, &QCheckBox::clicked, this, &ExpertPanel::saveDepthMapClicked);
  connect(alignOnceButton, &QRadioButton::clicked, this, &ExpertPanel::alignOnceClicked);
  connect(alignTwiceButton, &QRadioButton::clicked, this, &ExpertPanel::alignTwiceClicked);
  connect(alignOffButton, &QRadioButton::clicked, this, &ExpertPanel::alignOffClicked);
  connect(resizeAlignBox, &QCheckBox::clicked, this, &ExpertPanel::resizeAlignClicked);
  connect(rotationAlignBox, &QCheckBox::clicked, this, &ExpertPanel::rotationAlignClicked);
  connect(doStackingButton, &QPushButton::clicked, this, &ExpertPanel::doStackingClicked);
  connect(doAlignButton, &QPushButton::clicked, this, &ExpertPanel::doAlignmentClicked);
  connect(backButton, &QPushButton::clicked, this, [this] {
    if (ctx_.windows.mainWindow) ctx_.windows.mainWindow->backFromPanel();
  });

  for (QLineEdit* e : {minScoreEdit, preferEdit, patchEdit, smoothingEdit}) e->installEventFilter(this);
  doStackingButton->installEventFilter(this);
}

void ExpertPanel::buildLayout() {
  auto* v = new QVBoxLayout(this);
  v->setSpacing(6);

  v->addWidget(alignmentLabel);
  auto* hint = new QHBoxLayout;
  hint->addWidget(quickTestLabel);
  hint->addWidget(alignHintLabel, 1);
  hint->addWidget(doAlignButton);
  v->addLayout(hint);

  auto* modes = new QHBoxLayout(alignModePanel);
  modes->setContentsMargins(0, 0, 0, 0);
  modes->setSpacing(12);
  modes->addWidget(alignOffButton);
  modes->addWidget(alignOnceButton);
  modes->addWidget(alignTwiceButton);
  alignModePanel->setMinimumWidth(alignModePanel->sizeHint().width());
  auto* align = new QHBoxLayout;
  align->addWidget(atStackingLabel);
  align->addWidget(alignModePanel);
  align->addSpacing(16);
  align->addWidget(correctShiftLabel);
  align->addWidget(resizeAlignBox);
  align->addWidget(rotationAlignBox);
  align->addStretch(1);
  v->addLayout(align);

  v->addSpacing(8);
  v->addWidget(parametersLabel);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  int row = 0;
  for (auto [label, edit] : {std::pair{radiusLabel, radiusEdit}, std::pair{minScoreLabel, minScoreEdit},
                             std::pair{smoothingLabel, smoothingEdit}, std::pair{preferLabel, preferEdit},
                             std::pair{patchLabel, patchEdit}, std::pair{mixInLabel, mixInEdit}}) {
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  grid->addWidget(saveDepthMapBox, row, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  v->addLayout(grid);
  v->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(livePreviewButton);
  buttons->addWidget(backButton);
  buttons->addStretch(1);
  buttons->addWidget(doStackingButton);
  v->addLayout(buttons);
}

qx::StackParameterTexts ExpertPanel::texts() const {
  qx::StackParameterTexts t;
  t.radius = radiusEdit->text().toStdString();
  t.minScore = minScoreEdit->text().toStdString();
  t.smoothing = smoothingEdit->text().toStdString();
  t.prefer = preferEdit->text().toStdString();
  t.patch = patchEdit->text().toStdString();
  t.mixIn = mixInEdit->text().toStdString();
  return t;
}

namespace {
// Replaces a field's text by the edit rule's result, keeping the cursor at the end.
void applyEditRule(QLineEdit* edit, const std::string& rewritten) {
  const QString text = QString::fromStdString(rewritten);
  if (text != edit->text()) edit->setText(text);
}
}  // namespace

void ExpertPanel::radiusEdited() {
  applyEditRule(radiusEdit, qx::editedFieldText(qx::StackField::Radius, radiusEdit->text().toStdString()));
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::minScoreEdited() {
  applyEditRule(minScoreEdit, qx::editedFieldText(qx::StackField::MinScore, minScoreEdit->text().toStdString()));
}

void ExpertPanel::preferEdited() { ctx_.session.stack.stackValid = false; }

void ExpertPanel::mixInEdited() {
  applyEditRule(mixInEdit, qx::editedFieldText(qx::StackField::MixIn, mixInEdit->text().toStdString()));
}

void ExpertPanel::saveDepthMapClicked() {
  ctx_.stackOptions.saveDepthMap = saveDepthMapBox->isChecked();
  ctx_.session.naming.saveDepthMap = saveDepthMapBox->isChecked();
}

void ExpertPanel::alignOnceClicked() {
  ctx_.stackOptions.alignMode = qx::AlignMode::Once;
  alignOptionsBox->setChecked(true);
  alignOptionsClicked();
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::alignTwiceClicked() {
  ctx_.stackOptions.alignMode = qx::AlignMode::Twice;
  alignOptionsBox->setChecked(true);
  alignOptionsClicked();
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::alignOffClicked() {
  ctx_.stackOptions.alignMode = qx::AlignMode::Off;
  alignOptionsBox->setChecked(false);
  alignOptionsClicked();
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::alignOptionsClicked() {
  const bool on = alignOptionsBox->isChecked();
  correctShiftLabel->setVisible(on);
  resizeAlignBox->setVisible(on);
  rotationAlignBox->setVisible(on);
  if (on) {
    resizeAlignBox->setChecked(ctx_.stackOptions.resizeAlign);
    rotationAlignBox->setChecked(ctx_.stackOptions.rotationAlign);
  }
}

void ExpertPanel::resizeAlignClicked() {
  if (ctx_.windows.mainWindow) ctx_.windows.mainWindow->setResizeDuringAlignment(resizeAlignBox->isChecked());
}

void ExpertPanel::rotationAlignClicked() {
  if (ctx_.windows.mainWindow) ctx_.windows.mainWindow->setCorrectRotation(rotationAlignBox->isChecked());
}

void ExpertPanel::selectAlignMode(qx::AlignMode mode) {
  switch (mode) {
    case qx::AlignMode::Off: alignOffButton->setChecked(true); alignOffClicked(); break;
    case qx::AlignMode::Once: alignOnceButton->setChecked(true); alignOnceClicked(); break;
    case qx::AlignMode::Twice: alignTwiceButton->setChecked(true); alignTwiceClicked(); break;
  }
}

void ExpertPanel::setResizeAlign(bool on) {
  resizeAlignBox->setChecked(on);
  resizeAlignClicked();
}

void ExpertPanel::setRotationAlign(bool on) {
  rotationAlignBox->setChecked(on);
  rotationAlignClicked();
}

void ExpertPanel::updateAlignControls() {
  radiusLabel->setText("Radius (1 - 12)");
  radiusLabel->setToolTip(
      "Filter radius of the contrast measurement: 1-3 full size, 4-6 half, 7-9 quarter, 10-12 eighth size");
  radiusLabel->setVisible(true);
  radiusEdit->setVisible(true);
  if (auto v = qx::fieldInteger(radiusEdit->text().toStdString()); v && *v > 12) radiusEdit->setText("12");
}

bool ExpertPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched != doStackingButton) {
    // A double-click on a parameter field restacks at once, except during a slide show.
    if (!(ctx_.windows.mainWindow && ctx_.windows.mainWindow->slideShowRunning())) doStackingClicked();
    return false;
  }
  if (watched == doStackingButton && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      doStackingClicked();
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void ExpertPanel::doStackingClicked() {
  if (ctx_.session.markedCount() <= 1 || !ctx_.windows.mainWindow) return;
  ctx_.windows.mainWindow->runStacking(showFirstImageAfterStack);
  showFirstImageAfterStack = false;
}

void ExpertPanel::doAlignmentClicked() {
  if (!ctx_.windows.mainWindow) return;
  int marked = 0;
  for (const std::string& e : ctx_.session.list.entries())
    if (e.rfind("[X]", 0) == 0) ++marked;
  if (marked < 2) {
    ctx_.host.informationTitled("Please load and mark at least 2 images first.", "QUARNEX Live preview");
    return;
  }
  // The list now holds aligned images, which need no further alignment while stacking.
  if (ctx_.windows.mainWindow->alignCommand()) selectAlignMode(qx::AlignMode::Off);
}

}  // namespace qx::ui
