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
#include "app/ui/TForm1.h"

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

  LbAlignment = sectionLabel(this, "LbAlignment", "Alignment");
  LbQuickTest = makeLabel(this, "LbQuickTest", "Quick test:");
  LblAlignHint = makeLabel(this, "LblAlignHint", QString());
  LblAlignHint->setStyleSheet("color: lime;");
  LbAtStacking = makeLabel(this, "LbAtStacking", "At stacking",
                           "Alignment while stacking (images that are already aligned need none)");
  PnAlignMode = new QWidget(this);
  PnAlignMode->setObjectName("PnAlignMode");
  RBAlignOff = new QRadioButton("Off", PnAlignMode);
  RBAlignOff->setObjectName("RBAlignOff");
  RBAlignOff->setChecked(true);
  RB1x = new QRadioButton("1x", PnAlignMode);
  RB1x->setObjectName("RB1x");
  RB1x->setToolTip("align on the fly");
  RB2x = new QRadioButton("2x", PnAlignMode);
  RB2x->setObjectName("RB2x");
  RB2x->setToolTip("2x alignment");
  CBalign = new QCheckBox("Align", this);
  CBalign->setObjectName("CBalign");
  CBalign->setVisible(false);
  LbCorrectShift = makeLabel(this, "LbCorrectShift", "Correct Shift");
  CBResizeAlign = new QCheckBox("+ Size", this);
  CBResizeAlign->setObjectName("CBResizeAlign");
  CBResizeAlign->setToolTip("adjust image size during alignment (fixes \"focus breathing\")");
  CBRotationAlign = new QCheckBox("+ Rotation", this);
  CBRotationAlign->setObjectName("CBRotationAlign");
  CBRotationAlign->setToolTip("correct rotation during alignment");
  BnDoAlign = new QPushButton("Do alignment", this);
  BnDoAlign->setObjectName("BnDoAlign");

  LbStackingParameters = sectionLabel(this, "LbStackingParameters", "Stacking parameters");
  LbFilter = makeLabel(this, "LbFilter", "Radius (1 - 12)");
  EdWA = makeEdit(this, "EdWA", "3", "1= high- 9=low-pass filter");
  Label9 = makeLabel(this, "Label9", "Minimum score/noise suppression", "excludes pixels with lower scores");
  EdMinCont = makeEdit(this, "EdMinCont", "15", "average low-contrast pixels");
  LbDepthSmooth = makeLabel(this, "LbDepthSmooth", "Smoothing (* radius)",
                            "edge-preserving smoothing of the depth map, weighted by contrast (factor x radius, 0 = off)");
  EdDepthSmooth = makeEdit(this, "EdDepthSmooth", "3", "smoothing radius = this factor x Radius (0 = off)");
  LbPrefS = makeLabel(this, "LbPrefS", "Prefer (top +/- bottom) %",
                      "prefer structures from the top frames (+) or the bottom frames (-) of the stack, in percent; 0 = off");
  EdPrefS = makeEdit(this, "EdPrefS", "0", "percent: + prefers top frames, - prefers bottom frames, 0 = off");
  LbPatchS = makeLabel(this, "LbPatchS", "Patch size (+/-) pixel",
                       "widen (+) or shrink (-) the sharp patches (areas above the minimum score) by this many pixels; 0 = off");
  EdPatchS = makeEdit(this, "EdPatchS", "0", "pixels: + widen, - shrink, 0 = off");
  Label8 = makeLabel(this, "Label8", "Mix in sharp top pixels %",
                     "mixes the sharpest single pixels of all layers into the result, in percent; 0 = off");
  EdWeightedaverage = makeEdit(this, "EdWeightedaverage", "0",
                               "percent of the sharp top pixels mixed into the result; 0 = off");
  CbAutosave = new QCheckBox("Save depth map", this);
  CbAutosave->setObjectName("CbAutosave");
  CbAutosave->setToolTip("for 3D images");

  BnRunROITest = new QPushButton("Live preview", this);
  BnRunROITest->setObjectName("BnRunROITest");
  BnRunROITest->setEnabled(false);  // the live preview window is not part of this program yet
  BnBack1 = new QPushButton("Back", this);
  BnBack1->setObjectName("BnBack1");
  BnBack1->setToolTip("Back to main window");
  BnGoStack = new QPushButton("Do stacking", this);
  BnGoStack->setObjectName("BnGoStack");
  BnGoStack->setToolTip("Start stacking procedure");
  BnGoStack->setStyleSheet("QPushButton { color: lime; font-weight: bold; padding: 6px 14px; }"
                           "QPushButton:disabled { color: #6a7a6a; }");

  buildLayout();
  LbCorrectShift->setVisible(false);
  CBResizeAlign->setVisible(false);
  CBRotationAlign->setVisible(false);

  connect(EdWA, &QLineEdit::textChanged, this, &ExpertPanel::EdWAChange);
  connect(EdMinCont, &QLineEdit::textChanged, this, &ExpertPanel::EdMinContChange);
  connect(EdPrefS, &QLineEdit::textChanged, this, &ExpertPanel::EdPrefSChange);
  connect(EdWeightedaverage, &QLineEdit::textChanged, this, &ExpertPanel::EdWeightedaverageChange);
  connect(CbAutosave, &QCheckBox::clicked, this, &ExpertPanel::CbAutosaveClick);
  connect(RB1x, &QRadioButton::clicked, this, &ExpertPanel::RB1xClick);
  connect(RB2x, &QRadioButton::clicked, this, &ExpertPanel::RB2xClick);
  connect(RBAlignOff, &QRadioButton::clicked, this, &ExpertPanel::RBAlignOffClick);
  connect(CBResizeAlign, &QCheckBox::clicked, this, &ExpertPanel::CBResizeAlignClick);
  connect(CBRotationAlign, &QCheckBox::clicked, this, &ExpertPanel::CBRotationAlignClick);
  connect(BnGoStack, &QPushButton::clicked, this, &ExpertPanel::BnGoStackClick);
  connect(BnDoAlign, &QPushButton::clicked, this, &ExpertPanel::BnDoAlignClick);
  connect(BnBack1, &QPushButton::clicked, this, [this] {
    if (ctx_.windows.form1) ctx_.windows.form1->BnBack1Click();
  });

  for (QLineEdit* e : {EdMinCont, EdPrefS, EdPatchS, EdDepthSmooth}) e->installEventFilter(this);
  BnGoStack->installEventFilter(this);
}

void ExpertPanel::buildLayout() {
  auto* v = new QVBoxLayout(this);
  v->setSpacing(6);

  v->addWidget(LbAlignment);
  auto* hint = new QHBoxLayout;
  hint->addWidget(LbQuickTest);
  hint->addWidget(LblAlignHint, 1);
  hint->addWidget(BnDoAlign);
  v->addLayout(hint);

  auto* modes = new QHBoxLayout(PnAlignMode);
  modes->setContentsMargins(0, 0, 0, 0);
  modes->setSpacing(12);
  modes->addWidget(RBAlignOff);
  modes->addWidget(RB1x);
  modes->addWidget(RB2x);
  PnAlignMode->setMinimumWidth(PnAlignMode->sizeHint().width());
  auto* align = new QHBoxLayout;
  align->addWidget(LbAtStacking);
  align->addWidget(PnAlignMode);
  align->addSpacing(16);
  align->addWidget(LbCorrectShift);
  align->addWidget(CBResizeAlign);
  align->addWidget(CBRotationAlign);
  align->addStretch(1);
  v->addLayout(align);

  v->addSpacing(8);
  v->addWidget(LbStackingParameters);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  int row = 0;
  for (auto [label, edit] : {std::pair{LbFilter, EdWA}, std::pair{Label9, EdMinCont},
                             std::pair{LbDepthSmooth, EdDepthSmooth}, std::pair{LbPrefS, EdPrefS},
                             std::pair{LbPatchS, EdPatchS}, std::pair{Label8, EdWeightedaverage}}) {
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  grid->addWidget(CbAutosave, row, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  v->addLayout(grid);
  v->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BnRunROITest);
  buttons->addWidget(BnBack1);
  buttons->addStretch(1);
  buttons->addWidget(BnGoStack);
  v->addLayout(buttons);
}

qx::ExpertPanelTexts ExpertPanel::texts() const {
  qx::ExpertPanelTexts t;
  t.EdWA = EdWA->text().toStdString();
  t.EdMinCont = EdMinCont->text().toStdString();
  t.EdDepthSmooth = EdDepthSmooth->text().toStdString();
  t.EdPrefS = EdPrefS->text().toStdString();
  t.EdPatchS = EdPatchS->text().toStdString();
  t.EdWeightedaverage = EdWeightedaverage->text().toStdString();
  return t;
}

namespace {
// Replaces a field's text by the edit rule's result, keeping the cursor at the end.
void applyEditRule(QLineEdit* edit, const std::string& rewritten) {
  const QString text = QString::fromStdString(rewritten);
  if (text != edit->text()) edit->setText(text);
}
}  // namespace

void ExpertPanel::EdWAChange() {
  applyEditRule(EdWA, qx::editedRadiusText(EdWA->text().toStdString()));
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::EdMinContChange() {
  applyEditRule(EdMinCont, qx::editedMinScoreText(EdMinCont->text().toStdString()));
}

void ExpertPanel::EdPrefSChange() { ctx_.session.stack.stackValid = false; }

void ExpertPanel::EdWeightedaverageChange() {
  applyEditRule(EdWeightedaverage, qx::editedMixInText(EdWeightedaverage->text().toStdString()));
}

void ExpertPanel::CbAutosaveClick() {
  ctx_.stackOptions.saveDepthMap = CbAutosave->isChecked();
  ctx_.session.naming.saveDepthMap = CbAutosave->isChecked();
}

void ExpertPanel::RB1xClick() {
  ctx_.stackOptions.alignMode = qx::AlignMode::Once;
  CBalign->setChecked(true);
  CBalignClick();
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::RB2xClick() {
  ctx_.stackOptions.alignMode = qx::AlignMode::Twice;
  CBalign->setChecked(true);
  CBalignClick();
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::RBAlignOffClick() {
  ctx_.stackOptions.alignMode = qx::AlignMode::Off;
  CBalign->setChecked(false);
  CBalignClick();
  ctx_.session.stack.stackValid = false;
}

void ExpertPanel::CBalignClick() {
  const bool on = CBalign->isChecked();
  LbCorrectShift->setVisible(on);
  CBResizeAlign->setVisible(on);
  CBRotationAlign->setVisible(on);
  if (on) {
    CBResizeAlign->setChecked(ctx_.stackOptions.resizeAlign);
    CBRotationAlign->setChecked(ctx_.stackOptions.rotationAlign);
  }
}

void ExpertPanel::CBResizeAlignClick() {
  if (ctx_.windows.form1) ctx_.windows.form1->setResizeDuringAlignment(CBResizeAlign->isChecked());
}

void ExpertPanel::CBRotationAlignClick() {
  if (ctx_.windows.form1) ctx_.windows.form1->setCorrectRotation(CBRotationAlign->isChecked());
}

void ExpertPanel::selectAlignMode(qx::AlignMode mode) {
  switch (mode) {
    case qx::AlignMode::Off: RBAlignOff->setChecked(true); RBAlignOffClick(); break;
    case qx::AlignMode::Once: RB1x->setChecked(true); RB1xClick(); break;
    case qx::AlignMode::Twice: RB2x->setChecked(true); RB2xClick(); break;
  }
}

void ExpertPanel::setResizeAlign(bool on) {
  CBResizeAlign->setChecked(on);
  CBResizeAlignClick();
}

void ExpertPanel::setRotationAlign(bool on) {
  CBRotationAlign->setChecked(on);
  CBRotationAlignClick();
}

void ExpertPanel::UpdateMeasureControls() {
  LbFilter->setText("Radius (1 - 12)");
  LbFilter->setToolTip(
      "Filter radius of the contrast measurement: 1-3 full size, 4-6 half, 7-9 quarter, 10-12 eighth size");
  LbFilter->setVisible(true);
  EdWA->setVisible(true);
  if (auto v = qx::fieldInteger(EdWA->text().toStdString()); v && *v > 12) EdWA->setText("12");
}

bool ExpertPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched != BnGoStack) {
    // A double-click on a parameter field restacks at once, except during a slide show.
    if (!(ctx_.windows.form1 && ctx_.windows.form1->slideShowRunning())) BnGoStackClick();
    return false;
  }
  if (watched == BnGoStack && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      BnGoStackClick();
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void ExpertPanel::BnGoStackClick() {
  if (ctx_.session.markedCount() <= 1 || !ctx_.windows.form1) return;
  ctx_.windows.form1->runStacking(showFirstImageAfterStack);
  showFirstImageAfterStack = false;
}

void ExpertPanel::BnDoAlignClick() {
  if (!ctx_.windows.form1) return;
  int marked = 0;
  for (const std::string& e : ctx_.session.list.entries())
    if (e.rfind("[X]", 0) == 0) ++marked;
  if (marked < 2) {
    ctx_.host.informationTitled("Please load and mark at least 2 images first.", "QUARNEX Live preview");
    return;
  }
  // The list now holds aligned images, which need no further alignment while stacking.
  if (ctx_.windows.form1->alignCommand()) selectAlignMode(qx::AlignMode::Off);
}

}  // namespace qx::ui
