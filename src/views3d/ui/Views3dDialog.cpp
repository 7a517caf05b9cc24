/*
 * Builds the 3D views dialog in three columns: the main column, the hologram group and the
 * rotation group. It owns the options and relief windows and keeps them placed beside it. fields()
 * reads every control, those two windows included, into a Views3dFields, and setFields writes one
 * back. updateControls, run on every option change, shows only the controls the chosen method,
 * stereo and layout use. The hologram preference and patch mirror the main window's stack texts
 * through the stackTexts and writeStackText callbacks, with syncing_ stopping a value read from
 * there from being written back.
 */
#include "views3d/ui/Views3dDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/Settings.h"
#include "app/ui/ColourPanel.h"
#include "app/ui/WindowPlacement.h"
#include "formats/ui/ToolDialogPlacement.h"
#include "views3d/ui/ReliefWindow.h"
#include "views3d/ui/Views3dOptionsWindow.h"

namespace qx::ui {

namespace {

// Short converters between std::string and Qt text for the field copying below.
QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string str(const QLineEdit* edit) { return edit->text().toStdString(); }

// A centred, fixed-width edit named after its field, 46 pixels wide unless given.
QLineEdit* numberField(const char* name, const char* text, QWidget* parent, int width = 46) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignCenter);
  edit->setFixedWidth(width);
  return edit;
}

QRadioButton* radio(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QRadioButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QCheckBox(caption, parent);
  b->setObjectName(name);
  return b;
}

// Only red, green and blue are carried over; alpha is dropped both ways.
QColor toQColor(qx::Rgb c) { return QColor(c.r, c.g, c.b); }
qx::Rgb toRgb(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

// The axes picture beside the depth fields: three arrows from one corner, X red to the right,
// Y green upwards, Z blue towards the viewer. Drawn four times larger and reduced smoothly, so the
// thin lines and letters come out anti-aliased at 60 x 60.
QPixmap drawAxesIcon() {
  // Drawn on a 240 x 240 canvas, four times the 60-pixel icon.
  constexpr int kScale = 4, kSize = 60 * kScale;
  QImage big(kSize, kSize, QImage::Format_RGB32);
  big.fill(Qt::white);
  QPainter p(&big);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setBold(true);
  font.setPixelSize(13 * kScale);
  p.setFont(font);
  // All three arrows start here: (80, 160) on the large canvas, (20, 40) on the icon.
  const QPointF origin(20 * kScale, 40 * kScale);
  const auto arrow = [&](QPointF tip, QColor colour, const char* letter, QPointF letterAt) {
    p.setPen(QPen(colour, 2.5 * kScale, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(origin, tip);
    // d is the unit vector along the arrow and n is at right angles to it; both place the head's
    // corners.
    const QPointF d = (tip - origin) / std::hypot(tip.x() - origin.x(), tip.y() - origin.y());
    const QPointF n(-d.y(), d.x());
    const double len = 7 * kScale, half = 3.5 * kScale;
    QPainterPath head;
    // The head's point sits 2 canvas pixels past the line end, and its base is 28 pixels back and
    // 14 pixels to either side.
    head.moveTo(tip + d * 2);
    head.lineTo(tip - d * len + n * half);
    head.lineTo(tip - d * len - n * half);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.setPen(colour);
    p.drawText(QRectF(letterAt, QSizeF(14 * kScale, 14 * kScale)), Qt::AlignCenter, letter);
  };
  arrow(QPointF(50 * kScale, 40 * kScale), QColor(220, 0, 0), "X", QPointF(45 * kScale, 42 * kScale));
  arrow(QPointF(20 * kScale, 8 * kScale), QColor(0, 150, 0), "Y", QPointF(24 * kScale, 0));
  arrow(QPointF(6 * kScale, 54 * kScale), QColor(0, 0, 230), "Z", QPointF(0, 36 * kScale));
  p.end();
  // The large drawing is reduced to 60 x 60 with smoothing, which gives the anti-aliased result.
  return QPixmap::fromImage(big.scaled(60, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// These values are the combo box indices, in the order of their addItems lists.
enum PreferenceChoice { PreferOff = 0, PreferHigh = 1, PreferLow = 2 };
enum PatchChoice { PatchOff = 0, PatchNarrow = 1, PatchWiden = 2 };

// The value a hologram preference or patch control stands for: its edit when that reads as a
// number within 0..`limit`, else the main window's magnitude, with the sign of the choice.
int controlValue(int choice, int negativeChoice, const QString& editText, int limit, int mainValue) {
  // Example: "Low" with the edit "40" and limit 100 gives -40; with "abc" and a main value of -25
  // it falls back to 25, giving -25; "Off" gives 0.
  if (choice == 0) return 0;
  const std::optional<int> typed = qx::fieldInteger(editText.toStdString());
  const int magnitude = typed && *typed >= 0 && *typed <= limit ? *typed : std::abs(mainValue);
  return choice == negativeChoice ? -magnitude : magnitude;
}

}  // namespace

// The build order matters: findChild below needs the "PnMain" name set in buildMainColumn, and the
// controls must exist before connectControls and updateControls.
Views3dDialog::Views3dDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3d");
  setWindowTitle("QUARNEX 3D display");
  keepToolDialogOnTop(*this);
  options_ = new Views3dOptionsWindow(this);
  relief_ = new ReliefWindow(this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 6, 6);
  row->setSpacing(8);
  row->setSizeConstraint(QLayout::SetFixedSize);  // the dialog takes the size of what is visible
  buildMainColumn();
  buildHologramGroup();
  buildRotationGroup();
  row->addWidget(findChild<QWidget*>("PnMain"), 0, Qt::AlignTop);
  row->addWidget(hologramGroup, 0, Qt::AlignTop);
  row->addWidget(rotationGroup, 0, Qt::AlignTop);
  connectControls();
  updateControls();
  // Sizes the dialog to what updateControls left visible before it is placed at the top.
  adjustSize();
  placeToolDialogAtTop(*this);
}

Views3dDialog::~Views3dDialog() = default;

void Views3dDialog::buildMainColumn() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PnMain");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  axesIcon = new QLabel(panel);
  axesIcon->setObjectName("ImAxes");
  axesIcon->setPixmap(drawAxesIcon());
  axesIcon->setFixedSize(60, 60);

  auto* depth = new QGridLayout;
  depth->setVerticalSpacing(3);
  zAxisEdit = numberField("Edzf", "40", panel);
  depth->addWidget(new QLabel("Length of Z axis ", panel), 0, 0);
  depth->addWidget(zAxisEdit, 0, 1);
  auto* zNote = new QLabel("(% of image height) ", panel);
  depth->addWidget(zNote, 1, 0, 1, 2);
  seamLabel = new QLabel("Enlarge pixel depth", panel);
  seamEdit = numberField("Edseam", "1", panel);
  depth->addWidget(seamLabel, 2, 0);
  depth->addWidget(seamEdit, 2, 1);
  perspectiveEdit = numberField("Edperspect", "0", panel);
  depth->addWidget(new QLabel("Perspective (%)", panel), 3, 0);
  depth->addWidget(perspectiveEdit, 3, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(axesIcon, 0, Qt::AlignTop);
  top->addLayout(depth);
  column->addLayout(top);

  projectionButton = radio("RBrotation", "Projection based on depth map", panel);
  // Projection is the starting method; the button group keeps the two methods exclusive.
  projectionButton->setChecked(true);
  hologramButton = radio("RBSkeleton", "Hologram stacking", panel);
  auto* methods = new QButtonGroup(this);
  methods->addButton(projectionButton);
  methods->addButton(hologramButton);
  column->addWidget(projectionButton);
  column->addWidget(hologramButton);
  interactiveBox = checkBox("CBInteractive3D", "Interactive 3D", panel);
  // Ticked at start, so the rotation group starts hidden.
  interactiveBox->setChecked(true);
  column->addWidget(interactiveBox);

  auto* stereo = new QGridLayout;
  stereo->setVerticalSpacing(3);
  stereoBox = checkBox("CB2images", "Stereo", panel);
  stereoBox->setChecked(true);
  stereo->addWidget(stereoBox, 0, 0, 1, 2);
  viewingAngleLabel = new QLabel("Viewing angle ", panel);
  viewingAngleEdit = numberField("EdAspect", "3", panel);
  stereo->addWidget(viewingAngleLabel, 1, 0);
  stereo->addWidget(viewingAngleEdit, 1, 1);
  distanceLabel = new QLabel("Distance", panel);
  distanceEdit = numberField("EdRLshift", "0", panel);
  stereo->addWidget(distanceLabel, 2, 0);
  stereo->addWidget(distanceEdit, 2, 1);
  reliefBox = checkBox("cbshadow", "Relief", panel);
  stereo->addWidget(reliefBox, 3, 0, 1, 2);
  stereo->setColumnStretch(0, 1);
  column->addLayout(stereo);
  column->addStretch();

  backButton = new QPushButton("Back", panel);
  backButton->setObjectName("BnBack");
  // Back is kept from being the default, so Enter triggers Go.
  backButton->setAutoDefault(false);
  goButton = new QPushButton("Go", panel);
  goButton->setObjectName("BnGo3D");
  goButton->setToolTip("Start 3D-projection");
  goButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(backButton);
  buttons->addStretch();
  buttons->addWidget(goButton);
  column->addLayout(buttons);
}

void Views3dDialog::buildRotationGroup() {
  rotationGroup = new QGroupBox("3-D rotation parameters ", this);
  rotationGroup->setObjectName("GroupBox1");
  auto* column = new QVBoxLayout(rotationGroup);
  column->setSpacing(4);
  auto* angles = new QGridLayout;
  angles->setVerticalSpacing(3);
  xEdit = numberField("Edx", "0", rotationGroup);
  yEdit = numberField("Edy", "0", rotationGroup);
  zEdit = numberField("Edz", "0", rotationGroup);
  int r = 0;
  // X, Y and Z are laid out one per row, caption left, edit right.
  for (auto [caption, edit] : {std::pair{"X", xEdit}, std::pair{"Y", yEdit}, std::pair{"Z", zEdit}}) {
    angles->addWidget(new QLabel(caption, rotationGroup), r, 0);
    angles->addWidget(edit, r++, 1);
  }
  angles->setColumnStretch(2, 1);
  column->addLayout(angles);
  stepwiseBox = checkBox("CBStep", "Stepwise rotation", rotationGroup);
  column->addWidget(stepwiseBox);

  stepwisePanel = new QWidget(rotationGroup);
  stepwisePanel->setObjectName("PnStep");
  auto* step = new QGridLayout(stepwisePanel);
  step->setContentsMargins(0, 0, 0, 0);
  step->setVerticalSpacing(3);
  xAxisButton = radio("RBx", "X", stepwisePanel);
  yAxisButton = radio("RBy", "Y", stepwisePanel);
  // Y is the starting axis, and fields() falls back to Y when no axis is checked.
  yAxisButton->setChecked(true);
  zAxisButton = radio("RBz", "Z", stepwisePanel);
  auto* axes = new QHBoxLayout;
  for (QRadioButton* b : {xAxisButton, yAxisButton, zAxisButton}) axes->addWidget(b);
  axes->addStretch();
  step->addLayout(axes, 0, 0, 1, 2);
  stepEdit = numberField("Edstep", "1", stepwisePanel);
  step->addWidget(new QLabel("Feed rate", stepwisePanel), 1, 0);
  step->addWidget(stepEdit, 1, 1);
  repeatsEdit = numberField("Edrepeats", "6", stepwisePanel);
  step->addWidget(new QLabel("Repeats", stepwisePanel), 2, 0);
  step->addWidget(repeatsEdit, 2, 1);
  column->addWidget(stepwisePanel);
  column->addStretch();
}

void Views3dDialog::buildHologramGroup() {
  const qx::HologramFields defaults;
  hologramGroup = new QGroupBox("Hologram parameters", this);
  hologramGroup->setObjectName("GroupHolo");
  auto* column = new QVBoxLayout(hologramGroup);
  column->setSpacing(4);
  sharpAreasButton = radio("RBSharp", "Based on sharp areas", hologramGroup);
  sharpAreasButton->setChecked(true);
  targetColourButton = radio("RBcolor", "Based on target colour", hologramGroup);
  auto* bases = new QButtonGroup(this);
  bases->addButton(sharpAreasButton);
  bases->addButton(targetColourButton);
  column->addWidget(sharpAreasButton);
  column->addWidget(targetColourButton);

  sharpAreasPanel = new QWidget(hologramGroup);
  sharpAreasPanel->setObjectName("PnSharp");
  auto* sharp = new QGridLayout(sharpAreasPanel);
  sharp->setContentsMargins(0, 0, 0, 0);
  sharp->setVerticalSpacing(3);
  // The hologram texts start from the HologramFields defaults, while preference and patch start
  // from their own texts and are replaced from the main window when the dialog is shown.
  filterRadiusEdit = numberField("Edff2", defaults.filterRadius.c_str(), sharpAreasPanel);
  sharp->addWidget(new QLabel("Filter radius", sharpAreasPanel), 0, 0);
  sharp->addWidget(filterRadiusEdit, 0, 2);
  minContrastEdit = numberField("EdMincont", defaults.minContrast.c_str(), sharpAreasPanel);
  sharp->addWidget(new QLabel("Minimum contrast", sharpAreasPanel), 1, 0);
  sharp->addWidget(minContrastEdit, 1, 2);
  preferenceBox = new QComboBox(sharpAreasPanel);
  preferenceBox->setObjectName("CbPrefH");
  preferenceBox->addItems({"Off", "High", "Low"});
  preferenceEdit = numberField("EdPrefH", "30", sharpAreasPanel);
  sharp->addWidget(new QLabel("Preference", sharpAreasPanel), 2, 0);
  sharp->addWidget(preferenceBox, 2, 1);
  sharp->addWidget(preferenceEdit, 2, 2);
  patchBox = new QComboBox(sharpAreasPanel);
  patchBox->setObjectName("CbPatchH");
  patchBox->addItems({"Off", "Narrow", "Widen"});
  patchEdit = numberField("EdPatchH", "5", sharpAreasPanel);
  sharp->addWidget(new QLabel("Patches", sharpAreasPanel), 3, 0);
  sharp->addWidget(patchBox, 3, 1);
  sharp->addWidget(patchEdit, 3, 2);
  column->addWidget(sharpAreasPanel);

  targetColourPanel = new QWidget(hologramGroup);
  targetColourPanel->setObjectName("PnTargetColour");
  auto* target = new QGridLayout(targetColourPanel);
  target->setContentsMargins(0, 0, 0, 0);
  target->setVerticalSpacing(3);
  // Clicking the colour panel asks the owner for a colour through targetColourWanted; the answer
  // comes back through setTargetColour.
  targetPanel = new ColourPanel("PnTarget", toQColor(defaults.target), [this] { Q_EMIT targetColourWanted(); },
                                targetColourPanel, QSize(150, 22));
  targetPanel->setText("Click to select colour");
  targetPanel->setAlignment(Qt::AlignCenter);
  targetPanel->setToolTip("Click to select colour");
  targetPanel->setCursor(Qt::PointingHandCursor);
  target->addWidget(targetPanel, 0, 0, 1, 2);
  toleranceEdit = numberField("Edtolerance", defaults.tolerance.c_str(), targetColourPanel);
  target->addWidget(new QLabel("Tolerance", targetColourPanel), 1, 0);
  target->addWidget(toleranceEdit, 1, 1);
  target->setColumnStretch(0, 1);
  column->addWidget(targetColourPanel);

  saveDepthMapBox = checkBox("CBHoloMap", "Save depth map", hologramGroup);
  exportLayersBox = checkBox("CBExportLayers", "Export layers", hologramGroup);
  column->addWidget(saveDepthMapBox);
  column->addWidget(exportLayersBox);
  auto* bunch = new QHBoxLayout;
  bunchLabel = new QLabel("Bunch (images)", hologramGroup);
  bunchEdit = numberField("EdBunch", defaults.bunch.c_str(), hologramGroup);
  bunch->addWidget(bunchLabel);
  bunch->addStretch();
  bunch->addWidget(bunchEdit);
  column->addLayout(bunch);
  column->addStretch();
}

void Views3dDialog::connectControls() {
  // Go is only a signal; the owner runs the views.
  connect(goButton, &QPushButton::clicked, this, &Views3dDialog::goRequested);
  connect(backButton, &QPushButton::clicked, this, &QDialog::reject);

  // Every option change brings the controls in line.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           projectionButton, hologramButton, interactiveBox, stereoBox, stepwiseBox, sharpAreasButton,
           targetColourButton})
    connect(b, &QAbstractButton::toggled, this, &Views3dDialog::updateControls);
  connect(options_, &Views3dOptionsWindow::optionChanged, this, &Views3dDialog::updateControls);
  // Tied to clicked, not toggled, so setChecked from setFields does not pull the main window's
  // values.
  connect(hologramButton, &QRadioButton::clicked, this, &Views3dDialog::hologramChosen);
  // The relief window is shown only while the dialog is visible; showEvent opens it for a box that
  // was ticked while the dialog was hidden.
  connect(reliefBox, &QCheckBox::toggled, this, [this](bool on) {
    if (on && isVisible())
      relief_->showBeside(frameGeometry());
    else
      relief_->hide();
  });

  connect(options_, &Views3dOptionsWindow::backgroundColourWanted, this, &Views3dDialog::backgroundColourWanted);
  connect(options_, &Views3dOptionsWindow::interlacedClicked, this, &Views3dDialog::interlacedToggled);

  // The hologram group's preference and patch are the main window's: a change goes back there.
  connect(preferenceBox, &QComboBox::currentIndexChanged, this, &Views3dDialog::preferenceEdited);
  connect(preferenceEdit, &QLineEdit::textChanged, this, &Views3dDialog::preferenceEdited);
  connect(patchBox, &QComboBox::currentIndexChanged, this, &Views3dDialog::patchEdited);
  connect(patchEdit, &QLineEdit::textChanged, this, &Views3dDialog::patchEdited);

  // textEdited comes only from typing, editingFinished when the field is left; setText from
  // setFields does not tick or untick Stepwise.
  connect(repeatsEdit, &QLineEdit::textEdited, this, [this] { repeatsEdited(false); });
  connect(repeatsEdit, &QLineEdit::editingFinished, this, [this] { repeatsEdited(true); });

  // "." and "," both read as the user's decimal separator: the angle, step, axis and distance
  // fields are rewritten when left, the viewing angle at every change.
  const auto normalise = [this](QLineEdit* edit) {
    const QString text = qs(qx::NormaliseDecimal(str(edit), decimalComma));
    if (text == edit->text()) return;
    const int cursor = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(cursor);
  };
  for (QLineEdit* edit : {xEdit, yEdit, zEdit, stepEdit, zAxisEdit, distanceEdit})
    connect(edit, &QLineEdit::editingFinished, this, [normalise, edit] { normalise(edit); });
  // textEdited is not emitted by setText, so rewriting the text here does not call the handler
  // again.
  connect(viewingAngleEdit, &QLineEdit::textEdited, this, [normalise, this] { normalise(viewingAngleEdit); });

  // Bunch is held to 1..30 when left: "45" becomes "30", and an empty or non-numeric text becomes
  // "1".
  connect(bunchEdit, &QLineEdit::editingFinished, this, [this] {
    const std::optional<int> n = qx::trimmedFieldInteger(str(bunchEdit));
    const QString text = QString::number(n ? std::clamp(*n, 1, 30) : 1);
    if (text != bunchEdit->text()) bunchEdit->setText(text);
  });
}

// --- fields

qx::Views3dFields Views3dDialog::fields() const {
  // Texts are copied as typed; checking them is left to the generator.
  qx::Views3dFields f;
  f.zAxis = str(zAxisEdit);
  f.seam = str(seamEdit);
  f.perspective = str(perspectiveEdit);
  f.method = hologramButton->isChecked() ? qx::Views3dMethod::Hologram : qx::Views3dMethod::Projection;
  f.interactive = interactiveBox->isChecked();
  f.x = str(xEdit);
  f.y = str(yEdit);
  f.z = str(zEdit);
  f.stepwise = stepwiseBox->isChecked();
  // An axis button is found by checking X and Z; anything else counts as Y.
  f.axis = xAxisButton->isChecked() ? qx::RotationAxis::X
           : zAxisButton->isChecked() ? qx::RotationAxis::Z
                                      : qx::RotationAxis::Y;
  f.step = str(stepEdit);
  f.repeats = str(repeatsEdit);
  f.stereo = stereoBox->isChecked();
  f.viewingAngle = str(viewingAngleEdit);
  f.distance = str(distanceEdit);
  f.relief = reliefBox->isChecked();
  f.reliefFields = relief_->fields();
  f.layout = options_->layout();
  f.overUnder = options_->overUnderBox->isChecked();
  f.interlaced = options_->interlacedBox->isChecked();
  f.background = options_->colourButton->isChecked() ? qx::ProjectionBackground::Colour : qx::ProjectionBackground::Mean;
  f.backgroundColour = toRgb(options_->backgroundColour());
  f.meanDepth = options_->midButton->isChecked() ? qx::MeanBackgroundDepth::Mid : qx::MeanBackgroundDepth::Bottom;
  qx::HologramFields& h = f.hologram;
  h.basis = targetColourButton->isChecked() ? qx::HologramBasis::TargetColour : qx::HologramBasis::SharpAreas;
  h.filterRadius = str(filterRadiusEdit);
  h.minContrast = str(minContrastEdit);
  h.target = toRgb(targetColour());
  h.tolerance = str(toleranceEdit);
  h.saveDepthMap = saveDepthMapBox->isChecked();
  h.exportLayers = exportLayersBox->isChecked();
  h.bunch = str(bunchEdit);
  return f;
}

void Views3dDialog::setFields(const qx::Views3dFields& f) {
  zAxisEdit->setText(qs(f.zAxis));
  seamEdit->setText(qs(f.seam));
  perspectiveEdit->setText(qs(f.perspective));
  (f.method == qx::Views3dMethod::Hologram ? hologramButton : projectionButton)->setChecked(true);
  interactiveBox->setChecked(f.interactive);
  xEdit->setText(qs(f.x));
  yEdit->setText(qs(f.y));
  zEdit->setText(qs(f.z));
  stepwiseBox->setChecked(f.stepwise);
  (f.axis == qx::RotationAxis::X ? xAxisButton : f.axis == qx::RotationAxis::Z ? zAxisButton : yAxisButton)
      ->setChecked(true);
  stepEdit->setText(qs(f.step));
  repeatsEdit->setText(qs(f.repeats));
  stereoBox->setChecked(f.stereo);
  viewingAngleEdit->setText(qs(f.viewingAngle));
  distanceEdit->setText(qs(f.distance));
  reliefBox->setChecked(f.relief);
  relief_->setFields(f.reliefFields);
  options_->setLayout(f.layout);
  options_->overUnderBox->setChecked(f.overUnder);
  options_->interlacedBox->setChecked(f.interlaced);
  (f.background == qx::ProjectionBackground::Colour ? options_->colourButton : options_->meanButton)->setChecked(true);
  options_->setBackgroundColour(toQColor(f.backgroundColour));
  (f.meanDepth == qx::MeanBackgroundDepth::Mid ? options_->midButton : options_->bottomButton)->setChecked(true);
  const qx::HologramFields& h = f.hologram;
  (h.basis == qx::HologramBasis::TargetColour ? targetColourButton : sharpAreasButton)->setChecked(true);
  filterRadiusEdit->setText(qs(h.filterRadius));
  minContrastEdit->setText(qs(h.minContrast));
  setTargetColour(toQColor(h.target));
  toleranceEdit->setText(qs(h.tolerance));
  saveDepthMapBox->setChecked(h.saveDepthMap);
  exportLayersBox->setChecked(h.exportLayers);
  bunchEdit->setText(qs(h.bunch));
  // Visibility is brought in line even when no control changed state, since unchanged controls
  // emit no toggled signal.
  updateControls();
}

// Only the tick changes here; no layout is chosen.
void Views3dDialog::showInterlaced(bool on) { options_->interlacedBox->setChecked(on); }

void Views3dDialog::setBackgroundColour(const QColor& colour) { options_->setBackgroundColour(colour); }

void Views3dDialog::setTargetColour(const QColor& colour) {
  targetPanel->showColour(colour);
  // The caption stays readable on dark and light colours.
  QPalette p = targetPanel->palette();
  // A colour darker than mid grey (qGray below 128) gets white text, any other black. For example
  // pure blue, gray 28, gets white.
  p.setColor(QPalette::WindowText, qGray(colour.rgb()) < 128 ? Qt::white : Qt::black);
  targetPanel->setPalette(p);
}

QColor Views3dDialog::backgroundColour() const { return options_->backgroundColour(); }
// Reads the colour back from the panel's Window palette role.
QColor Views3dDialog::targetColour() const { return targetPanel->palette().color(QPalette::Window); }

void Views3dDialog::setJobRunning(bool running) {
  jobRunning_ = running;
  // Go is disabled while a job runs, so a second run cannot start on top of the first.
  goButton->setEnabled(!running);
}

// --- the controls follow the options

void Views3dDialog::updateControls() {
  const bool hologram = hologramButton->isChecked();
  const bool interactive = interactiveBox->isChecked();
  const bool stereo = stereoBox->isChecked();
  const bool colour = options_->colourButton->isChecked();
  const bool sideBySide = options_->rlButton->isChecked() || options_->lrButton->isChecked();
  const bool targetColour = targetColourButton->isChecked();

  options_->depthPanel->setVisible(!colour);
  options_->colourPanels->setVisible(colour);
  hologramGroup->setVisible(hologram);
  // Bunch is offered only for interactive runs, and the rotation group only for runs that write
  // pictures.
  bunchLabel->setVisible(interactive);
  bunchEdit->setVisible(interactive);
  rotationGroup->setVisible(!interactive);
  for (QWidget* w : {static_cast<QWidget*>(viewingAngleLabel), static_cast<QWidget*>(viewingAngleEdit),
                     static_cast<QWidget*>(distanceLabel), static_cast<QWidget*>(distanceEdit)})
    w->setVisible(stereo);
  options_->layoutGroup->setVisible(stereo);
  seamLabel->setVisible(!hologram);
  seamEdit->setVisible(!hologram);
  // Over/under and interlaced apply only to RL and LR.
  options_->overUnderBox->setVisible(sideBySide);
  options_->interlacedBox->setVisible(sideBySide);
  // Unticked when hidden, so fields() never reports them for other layouts.
  if (!sideBySide) {
    options_->overUnderBox->setChecked(false);
    options_->interlacedBox->setChecked(false);
  }
  stepwisePanel->setVisible(stepwiseBox->isChecked());
  sharpAreasPanel->setVisible(!targetColour);
  targetColourPanel->setVisible(targetColour);
  // A preference or patch amount can be edited only when its combo is not Off.
  preferenceEdit->setEnabled(preferenceBox->currentIndex() != PreferOff);
  patchEdit->setEnabled(patchBox->currentIndex() != PatchOff);
  // The options window shrinks or grows to what is now visible before it is placed.
  options_->adjustSize();

  // The options window stands beside the dialog while pictures are to be made.
  if (isVisible() && !interactive) {
    placeOptionsWindow();
    if (!options_->isVisible()) options_->show();
  } else {
    options_->hide();
  }
}

void Views3dDialog::placeOptionsWindow() {
  const QRect frame = frameGeometry();
  // The options window stands 2 pixels right of the dialog's frame, level with its top.
  options_->follow(QPoint(frame.right() + 1 + 2, frame.top()));
}

// --- the hologram group and the main window

void Views3dDialog::takeStackPreference() {
  // Without a stackTexts callback the controls keep their own values.
  if (!stackTexts) return;
  const qx::StackParameterTexts texts = stackTexts();
  const int prefer = qx::fieldValue(qx::StackField::Prefer, texts.prefer);
  const int patch = qx::fieldValue(qx::StackField::Patch, texts.patch);
  // syncing_ keeps the index and text changes below from writing the same values back to the main
  // window.
  syncing_ = true;
  // A positive preference means High and a negative one Low, while patch goes the other way round:
  // negative is Narrow. A zero value keeps the edit's old magnitude.
  preferenceBox->setCurrentIndex(prefer > 0 ? PreferHigh : prefer < 0 ? PreferLow : PreferOff);
  if (prefer != 0) preferenceEdit->setText(QString::number(std::abs(prefer)));
  patchBox->setCurrentIndex(patch < 0 ? PatchNarrow : patch > 0 ? PatchWiden : PatchOff);
  if (patch != 0) patchEdit->setText(QString::number(std::abs(patch)));
  syncing_ = false;
  updateControls();
}

void Views3dDialog::hologramChosen() {
  if (!stackTexts) return;
  const qx::StackParameterTexts texts = stackTexts();
  filterRadiusEdit->setText(qs(texts.radius));
  // A main-window minimum above the default is a choice the user made for this series.
  const std::optional<int> minScore = qx::trimmedFieldInteger(texts.minScore);
  // Example: a main-window minimum of "20" is taken over, while "10" or a non-numeric text leaves
  // the dialog's value.
  if (minScore && *minScore > 15) minContrastEdit->setText(QString::number(*minScore));
  takeStackPreference();
}

void Views3dDialog::preferenceEdited() {
  updateControls();
  // updateControls runs first, so the edit's enabled state follows the combo even when nothing is
  // written back.
  if (syncing_ || !stackTexts || !writeStackText) return;
  const std::string current = stackTexts().prefer;
  const int value = controlValue(preferenceBox->currentIndex(), PreferLow, preferenceEdit->text(), 100,
                                 qx::fieldValue(qx::StackField::Prefer, current));
  const std::string text = std::to_string(value);
  // Written only when the text differs, so a value that is already there is not written again.
  if (text != current) writeStackText(qx::StackField::Prefer, text);
}

void Views3dDialog::patchEdited() {
  updateControls();
  if (syncing_ || !stackTexts || !writeStackText) return;
  const std::string current = stackTexts().patch;
  // Patch amounts are held to 0..99, against 0..100 for the preference.
  const int value = controlValue(patchBox->currentIndex(), PatchNarrow, patchEdit->text(), 99,
                                 qx::fieldValue(qx::StackField::Patch, current));
  const std::string text = std::to_string(value);
  if (text != current) writeStackText(qx::StackField::Patch, text);
}

void Views3dDialog::repeatsEdited(bool leaving) {
  // A number of further steps means a stepwise series; none, or no number, means a single run.
  // An unfinished text (the field emptied to type anew) unticks only when the field is left, so
  // the field does not vanish under the cursor.
  const std::optional<int> n = qx::trimmedFieldInteger(str(repeatsEdit));
  // Example: "3" ticks Stepwise at once; "0" or an empty field unticks it only when the field is
  // left.
  if (n && *n != 0)
    stepwiseBox->setChecked(true);
  else if (leaving)
    stepwiseBox->setChecked(false);
}

// --- showing and hiding

void Views3dDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Preference and patch are read from the main window first, so the dialog opens with its current
  // values.
  takeStackPreference();
  options_->resetFollowing();
  // The options window can be placed here because the dialog is now visible.
  updateControls();
  // Reopens the relief window if "Relief" was ticked when the dialog was last hidden.
  if (reliefBox->isChecked()) relief_->showBeside(frameGeometry());
  goButton->setFocus();
}

void Views3dDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The companion windows are hidden with the dialog, so neither is left standing alone.
  options_->hide();
  relief_->hide();
}

void Views3dDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // The options window follows the dialog when it moves or changes size.
  if (isVisible() && options_->isVisible()) placeOptionsWindow();
}

void Views3dDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isVisible() && options_->isVisible()) placeOptionsWindow();
}

void Views3dDialog::done(int result) {
  // closed is emitted after QDialog has finished, for Back as well as every other way of ending
  // the dialog.
  QDialog::done(result);
  Q_EMIT closed();
}

}  // namespace qx::ui
