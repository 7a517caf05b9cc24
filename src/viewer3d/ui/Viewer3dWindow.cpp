/*
 * Shows either a relief model (a mesh built from a colour picture and a depth record) or a point
 * cloud with fixed-function OpenGL, above a panel of sliders, fields and buttons. State holds the
 * model, the cloud, the camera and slider values per mode; enterModelMode and enterCloudMode swap
 * those values so each mode keeps its own. Slider changes update the model or cloud through
 * qx::apply* functions, and mouse events on the GL area are filtered into camera drag, pan, zoom
 * and reset. paintGl sets the viewport and frustum, then draws through drawScene once, or twice
 * for a stereo mode. The swing animation either repaints the live view frame by frame or captures
 * frames at a chosen size and writes a GIF, an MP4 through ffmpeg, or PNG files, then restores the
 * camera. Many steps go through optional callbacks (inform, errorBox, askSavePath and others) and
 * fall back to Qt dialogs when those are unset.
 */
#include "viewer3d/ui/Viewer3dWindow.h"

#include <GL/gl.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "imaging/Picture.h"
#include "imaging/codecs/GifEncoder.h"
#include "viewer3d/Animation.h"
#include "viewer3d/ui/AnimationDialog.h"
#include "viewer3d/Camera.h"
#include "viewer3d/CameraFields.h"
#include "viewer3d/CameraStereo.h"
#include "viewer3d/CloudView.h"
#include "viewer3d/PointCloudFile.h"
#include "viewer3d/ReliefBackground.h"
#include "viewer3d/ReliefModel.h"

namespace qx::ui {

namespace {

// Set as the title when a model is shown; kWindowCaption further down is the plain title that the
// progress texts are built on.
constexpr const char* kModelCaption =
    "QUARNEX - Interactive 3D  (drag = rotate, right-drag or Shift-drag = move, wheel = zoom, double-click = reset)";
constexpr const char* kStencilMessage =
    "Line-interlaced stereo needs a stencil buffer, which this graphics driver does not provide.";
constexpr const char* kNoContextMessage = "OpenGL: could not create a rendering context.";

// The values follow the item order of the stereo combo box: off, anaglyph, interlaced.
enum StereoMode { StereoOff = 0, StereoAnaglyph = 1, StereoInterlaced = 2 };

// Slider rows of the panel: label, slider and value text side by side.
constexpr int kRowY[3] = {8, 38, 68};
constexpr int kLeftColumn[3] = {8, 110, 212};     // label, slider, value
// Smoothing is always placed in this column; the perspective controls move here only in cloud
// mode.
constexpr int kSecondColumn[3] = {250, 316, 418};  // the perspective controls' place in cloud mode
constexpr int kSliderWidth = 98;
constexpr int kLabelWidth = 100;
constexpr int kValueWidth = 40;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Every other row of a 32 x 32 polygon stipple, starting with the rows of the given parity.
std::array<GLubyte, 128> stippleMask(int parity) {
  std::array<GLubyte, 128> mask{};
  // The stipple has 32 rows of 4 bytes each (32 bits, one per pixel); a selected row gets 0xFF in
  // all four bytes so every pixel of it passes, and unselected rows stay zero.
  for (int row = 0; row < 32; ++row)
    if (qx::stippleRowSet(parity, row))
      for (int b = 0; b < 4; ++b) mask[static_cast<std::size_t>(row) * 4 + b] = 0xFF;
  return mask;
}

}  // namespace

// Everything the window computes from: the model or cloud, the camera and the per-mode slider values.
struct Viewer3dWindow::State {
  qx::ReliefModel model;
  bool meshUsed = false;  // a model was shown (the grid exists)
  qx::CloudView cloud;
  // Shared ownership of the cloud that was loaded or handed in; the edge field rebuilds the shown
  // points from it, and PLY saving writes from it.
  std::shared_ptr<const qx::HoloCloud> cloudSource;
  bool cloudMode = false;
  bool cloudSet = false;  // the cloud's slider values were saved once
  qx::Rgb cloudBackground = qx::kMidGrey;
  qx::Camera camera;
  // Copied from the model's or cloud's radius; the default camera, panning, zooming and the
  // frustum are scaled with it.
  float radius = 0;
  // Shared by both modes; the default of 3 matches the edge field's initial text.
  float edgePercent = 3;
  // Slider values kept per mode.
  int modelShade = 20, modelRelief = 3, modelHeight = 25;
  int cloudHeight = 25, cloudThickness = 20, cloudPoint = 2;
  qx::ClearColour clear;
  // dragging is set on a press and cleared on release or double-click; panning is decided once, at
  // the press.
  bool dragging = false, panning = false;
  QPoint last;
  // Keeps the paint from queuing more than one stencil warning at a time; a change of the stereo
  // selection clears it.
  bool stencilWarningPending = false;
};

// Sets the application-wide default surface format: compatibility profile, 24-bit depth and 8-bit
// stencil. Only surfaces created afterwards take it.
void setFixedFunctionDefaultFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  QSurfaceFormat::setDefaultFormat(format);
}

// --- GL area

Viewer3dGlArea::Viewer3dGlArea(Viewer3dWindow& owner) : QOpenGLWidget(&owner), owner_(owner) {
  // Fixed-function drawing needs the compatibility profile; the stencil is asked for explicitly
  // because line-interlaced stereo masks rows with it.
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  // The area applies the same settings to its own format, so it gets them even when the default
  // format was never set.
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  setFormat(format);
  // With tracking off, move events arrive only while a button is held, which is all the drag code
  // needs.
  setMouseTracking(false);
  setFocusPolicy(Qt::ClickFocus);
}

// Both GL callbacks are forwarded to the window, which holds all drawing state.
void Viewer3dGlArea::initializeGL() { owner_.initializeGl(); }
void Viewer3dGlArea::paintGL() { owner_.paintGl(); }

// --- window

Viewer3dWindow::Viewer3dWindow(QWidget* parent) : QWidget(parent, Qt::Window), state_(std::make_unique<State>()) {
  setObjectName("Form3DView");
  setWindowTitle("QUARNEX - Interactive 3D");
  // With delete-on-close off, closing only hides the window, so the model, the cloud and the
  // animation dialog survive and can be shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  glArea = new Viewer3dGlArea(*this);
  glArea->setObjectName("GLArea");
  // The filter routes the area's mouse and wheel events to eventFilter below.
  glArea->installEventFilter(this);
  layout->addWidget(glArea, 1);
  controlPanel = new QWidget(this);
  controlPanel->setObjectName("PnControls");
  controlPanel->setFixedHeight(kPanelHeight);
  layout->addWidget(controlPanel);
  // The panel must be built before enterModelMode, because that calls placeControls, which
  // positions the panel's widgets.
  buildPanel();
  state_->camera = qx::Camera{};  // distance 300 until a model is shown
  enterModelMode();
  resize(1240, 760);
}

Viewer3dWindow::~Viewer3dWindow() = default;

bool Viewer3dWindow::cloudMode() const { return state_->cloudMode; }
// True once a model mesh exists or a cloud is shown; the animation entry points refuse to run
// without this.
bool Viewer3dWindow::hasModel() const { return state_->meshUsed || state_->cloudMode; }
const qx::Camera& Viewer3dWindow::camera() const { return state_->camera; }
float Viewer3dWindow::modelRadius() const { return state_->radius; }

void Viewer3dWindow::buildPanel() {
  QWidget* p = controlPanel;
  const auto label = [p](const char* name, const QString& text) {
    auto* l = new QLabel(text, p);
    l->setObjectName(name);
    return l;
  };
  // Every slider also repaints the GL area on any value change, in addition to the specific
  // handler connected below.
  const auto slider = [p, this](const char* name, int lo, int hi, int value) {
    auto* s = new QSlider(Qt::Horizontal, p);
    s->setObjectName(name);
    s->setRange(lo, hi);
    s->setValue(value);
    s->setFixedWidth(kSliderWidth);
    connect(s, &QSlider::valueChanged, this, [this] { glArea->update(); });
    return s;
  };
  heightLabel = label("LbHeight", "Height:");
  // The height range 0–200 matches the clamp in setHeightQuietly; for smoothing, 0 is shown as
  // "off".
  heightSlider = slider("TbHeight", 0, 200, 25);
  heightValue = label("LbHeightVal", "");
  shadeLabel = label("LbShade", "Depth shading:");
  shadeSlider = slider("TbShade", 0, 100, 20);
  shadeValue = label("LbShadeVal", "");
  reliefLabel = label("LbRelief", "Relief contrast:");
  reliefSlider = slider("TbRelief", 0, 20, 3);
  reliefValue = label("LbReliefVal", "");
  smoothLabel = label("LbSmooth", "Smooth:");
  smoothSlider = slider("TbSmooth", 0, 20, 0);
  smoothValue = label("LbSmoothVal", "");
  perspectiveLabel = label("LbPersp", "Perspective:");
  perspectiveSlider = slider("TbPersp", 0, 100, 25);
  perspectiveValue = label("LbPerspVal", "");
  connect(heightSlider, &QSlider::valueChanged, this, &Viewer3dWindow::onHeightChanged);
  connect(shadeSlider, &QSlider::valueChanged, this, &Viewer3dWindow::onShadeChanged);
  connect(reliefSlider, &QSlider::valueChanged, this, &Viewer3dWindow::onReliefChanged);
  connect(smoothSlider, &QSlider::valueChanged, this, &Viewer3dWindow::onSmoothChanged);
  // Perspective changes no model data; only its text is updated here, and the slider's generic
  // connection repaints.
  connect(perspectiveSlider, &QSlider::valueChanged, this, [this] { refreshValueTexts(); });

  const auto edit = [p](const char* name, const QString& text, int width) {
    auto* e = new QLineEdit(text, p);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
  };
  const int rotX = 470;
  const char* rotationNames[3] = {"EdRotX", "EdRotY", "EdRotZ"};
  const char* rotationTexts[3] = {"Rotation x (deg):", "Rotation y (deg):", "Rotation z (deg):"};
  QLineEdit* rotations[3];
  for (int i = 0; i < 3; ++i) {
    QLabel* l = label("", rotationTexts[i]);
    l->setGeometry(rotX, kRowY[i] + 2, 110, 20);
    rotations[i] = edit(rotationNames[i], "0", 50);
    rotations[i]->move(rotX + 112, kRowY[i]);
    // Finishing any one edit rereads all three rotation fields.
    connect(rotations[i], &QLineEdit::editingFinished, this, &Viewer3dWindow::readRotationFields);
  }
  rotationXEdit = rotations[0];
  rotationYEdit = rotations[1];
  rotationZEdit = rotations[2];

  const int stereoX = 650;
  stereoBox = new QComboBox(p);
  stereoBox->setObjectName("CbStereo");
  stereoBox->addItems({"Stereo: off", "Anaglyph (red/cyan)", "Interlaced (lines)"});
  stereoBox->setGeometry(stereoX, kRowY[0], 160, 24);
  // A new stereo choice clears the pending flag, so a later failed interlaced attempt can warn
  // again.
  connect(stereoBox, &QComboBox::currentIndexChanged, this, [this] {
    state_->stencilWarningPending = false;
    glArea->update();
  });
  swapBox = new QCheckBox("Swap L/R", p);
  swapBox->setObjectName("CbSwap");
  swapBox->setGeometry(stereoX, kRowY[1], 160, 22);
  connect(swapBox, &QCheckBox::toggled, this, [this] { glArea->update(); });
  label("", "Angle (deg):")->setGeometry(stereoX, kRowY[2] + 2, 80, 20);
  stereoAngleEdit = edit("EdStereo", "3", 50);
  stereoAngleEdit->move(stereoX + 82, kRowY[2]);
  connect(stereoAngleEdit, &QLineEdit::editingFinished, this, [this] { glArea->update(); });

  const int backX = 810;
  label("", "Background:")->setGeometry(backX, kRowY[0] + 2, 80, 20);
  backgroundBox = new QComboBox(p);
  backgroundBox->setObjectName("CbBackground");
  backgroundBox->addItems({"Stack background", "Grey", "White", "Black", "Colour (Make 3D images)"});
  backgroundBox->setGeometry(backX + 82, kRowY[0], 160, 24);
  // paintGl only reads State::clear, so the clear colour is recomputed before the repaint.
  connect(backgroundBox, &QComboBox::currentIndexChanged, this, [this] {
    updateClearColour();
    glArea->update();
  });
  label("", "Edge (%):")->setGeometry(backX, kRowY[1] + 2, 80, 20);
  edgeEdit = edit("EdEdge", "3", 50);
  edgeEdit->move(backX + 82, kRowY[1]);
  connect(edgeEdit, &QLineEdit::editingFinished, this, &Viewer3dWindow::readEdgeField);
  lightingBox = new QCheckBox("Lighting", p);
  lightingBox->setObjectName("CbLight");
  lightingBox->setGeometry(backX, kRowY[2], 100, 22);
  lightingBox->setVisible(false);
  connect(lightingBox, &QCheckBox::toggled, this, [this] {
    // The relief slider is enabled in cloud mode (as point size) or when lighting is on;
    // placeControls applies the same rule.
    reliefSlider->setEnabled(state_->cloudMode || lightingBox->isChecked());
    glArea->update();
  });

  const auto button = [p](const char* name, const QString& text, int y) {
    auto* b = new QPushButton(text, p);
    b->setObjectName(name);
    // All three buttons share the right-hand column at x 1064, each 2 pixels above its row's y.
    b->setGeometry(1064, y, 150, 26);
    return b;
  };
  animateButton = button("BnAnimate", "Animation...", kRowY[0] - 2);
  connect(animateButton, &QPushButton::clicked, this, &Viewer3dWindow::openAnimationDialog);
  savePlyButton = button("BnSavePly", "Save cloud (PLY)...", kRowY[1] - 2);
  loadPlyButton = button("BnLoadPly", "Load cloud (PLY)...", kRowY[2] - 2);
  connect(savePlyButton, &QPushButton::clicked, this, &Viewer3dWindow::saveCloud);
  connect(loadPlyButton, &QPushButton::clicked, this, &Viewer3dWindow::loadCloud);

  logoLabel = new QLabel(p);
  logoLabel->setObjectName("ImgLogo");
  // The logo starts hidden; setLogo and updateLogo decide when it shows.
  logoLabel->setVisible(false);
}

void Viewer3dWindow::setLogo(const QPixmap& logo) {
  // logoSource_ keeps full size as RGBA8888 for the texture in animation frames; logo_ is the
  // panel copy, scaled to the panel height minus 16, which updateLogo centres with 8 pixels above
  // and below.
  logoSource_ = logo.isNull() ? QImage() : logo.toImage().convertToFormat(QImage::Format_RGBA8888);
  logo_ = logo.isNull() ? QPixmap() : logo.scaledToHeight(kPanelHeight - 16, Qt::SmoothTransformation);
  logoLabel->setPixmap(logo_);
  logoLabel->resize(logo_.size());
  updateLogo();
}

// The slider rows: height and shade always on the left; the third row holds the relief slider
// (cloud mode) or the perspective slider (model mode, where the relief slider is hidden); the
// second column holds smoothing (model mode) or the perspective slider (cloud mode).
void Viewer3dWindow::placeControls() {
  // Labels and values sit 2 pixels lower than the slider and are 20 pixels high, against 22 for
  // the slider.
  const auto place = [](QLabel* l, QSlider* s, QLabel* v, const int* columns, int y) {
    l->setGeometry(columns[0], y + 2, kLabelWidth, 20);
    s->setGeometry(columns[1], y, kSliderWidth, 22);
    v->setGeometry(columns[2], y + 2, kValueWidth, 20);
  };
  place(heightLabel, heightSlider, heightValue, kLeftColumn, kRowY[0]);
  place(shadeLabel, shadeSlider, shadeValue, kLeftColumn, kRowY[1]);
  // In model mode the perspective controls are placed on this same row, while the relief controls
  // are hidden.
  place(reliefLabel, reliefSlider, reliefValue, kLeftColumn, kRowY[2]);
  place(smoothLabel, smoothSlider, smoothValue, kSecondColumn, kRowY[0]);
  const bool cloud = state_->cloudMode;
  if (cloud)
    place(perspectiveLabel, perspectiveSlider, perspectiveValue, kSecondColumn, kRowY[0]);
  else
    place(perspectiveLabel, perspectiveSlider, perspectiveValue, kLeftColumn, kRowY[2]);
  for (QWidget* w : {static_cast<QWidget*>(reliefLabel), static_cast<QWidget*>(reliefSlider),
                     static_cast<QWidget*>(reliefValue)})
    w->setVisible(cloud);
  for (QWidget* w : {static_cast<QWidget*>(smoothLabel), static_cast<QWidget*>(smoothSlider),
                     static_cast<QWidget*>(smoothValue)})
    w->setVisible(!cloud);
  savePlyButton->setVisible(cloud);
  shadeLabel->setText(cloud ? "Thickness:" : "Depth shading:");
  reliefLabel->setText(cloud ? "Point size:" : "Relief contrast:");
  // In model mode the relief slider is hidden, but its enabled state still follows the lighting
  // box.
  reliefSlider->setEnabled(cloud || lightingBox->isChecked());
  updateLogo();
}

// The logo shows only with room to spare: 20 pixels beyond the other controls and itself.
void Viewer3dWindow::updateLogo() {
  if (logo_.isNull()) {
    logoLabel->setVisible(false);
    return;
  }
  int right = 0;
  // isHidden is used rather than isVisible, so widgets still count while the panel itself is not
  // yet shown.
  for (QWidget* w : controlPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != logoLabel && !w->isHidden()) right = std::max(right, w->geometry().right() + 1);
  // For example, with the buttons ending at 1214 (1064 + 150) and a logo 120 wide, the panel needs
  // 1354 pixels for the logo to show.
  const int need = right + logo_.width() + 20;
  // The logo is right-aligned 8 pixels from the panel edge and centred vertically.
  logoLabel->move(controlPanel->width() - logo_.width() - 8, (kPanelHeight - logo_.height()) / 2);
  logoLabel->setVisible(controlPanel->width() >= need);
}

void Viewer3dWindow::refreshValueTexts() {
  const int h = heightSlider->value();
  heightValue->setText(QString::number(h) + " %");
  // In cloud mode the shade and relief sliders mean thickness and point size, formatted by the qx
  // helpers with decimalComma; in model mode they are plain percentages.
  if (state_->cloudMode) {
    shadeValue->setText(qs(qx::thicknessText(shadeSlider->value(), decimalComma)));
    reliefValue->setText(qs(qx::pointSizeText(reliefSlider->value(), decimalComma)));
  } else {
    shadeValue->setText(QString::number(shadeSlider->value()) + " %");
    reliefValue->setText(QString::number(reliefSlider->value()) + " %");
  }
  const int r = smoothSlider->value();
  smoothValue->setText(r == 0 ? QString("off") : QString::number(r));
  perspectiveValue->setText(QString::number(perspectiveSlider->value()) + " %");
}

void Viewer3dWindow::refreshRotationFields() {
  const qx::Camera& c = state_->camera;
  rotationXEdit->setText(qs(qx::angleFieldText(c.pitch)));
  // Only yaw is wrapped for display; pitch and roll are shown as stored.
  rotationYEdit->setText(qs(qx::angleFieldText(qx::wrappedYaw(c.yaw))));
  rotationZEdit->setText(qs(qx::angleFieldText(c.roll)));
}

void Viewer3dWindow::readRotationFields() {
  qx::Camera& c = state_->camera;
  c.pitch = static_cast<float>(qx::readAngleField(rotationXEdit->text().toStdString(), c.pitch));
  c.yaw = static_cast<float>(qx::readAngleField(rotationYEdit->text().toStdString(), c.yaw));
  c.roll = static_cast<float>(qx::readAngleField(rotationZEdit->text().toStdString(), c.roll));
  // The camera change is picked up at the next paint; nothing is rebuilt.
  glArea->update();
}

void Viewer3dWindow::readEdgeField() {
  const float old = state_->edgePercent;
  const float edge = qx::readEdgeField(edgeEdit->text().toStdString(), old);
  // The field is rewritten from the value that was read, even when that value is unchanged, so the
  // text always shows the value in effect.
  edgeEdit->setText(qs(qx::edgeFieldText(edge, decimalComma)));
  // An unchanged value stops here, avoiding a rebuild of the cloud points or the model.
  if (edge == old) return;
  state_->edgePercent = edge;
  // Only the data now shown is rebuilt; the other mode picks up the stored edgePercent the next
  // time it builds.
  if (state_->cloudMode) {
    if (state_->cloudSource) qx::rebuildCloudPoints(*state_->cloudSource, edge, state_->cloud);
  } else if (state_->meshUsed) {
    qx::applyEdge(state_->model, edge);
  }
  glArea->update();
}

void Viewer3dWindow::updateClearColour() {
  // An index of -1 (nothing selected) is clamped to 0 before the cast.
  const auto choice = static_cast<qx::ViewBackground>(std::max(0, backgroundBox->currentIndex()));
  qx::Rgb dialog = qx::kMidGrey;
  // The dialogColour callback's colour, or mid grey when it is unset, is passed to both
  // clear-colour functions.
  if (dialogColour) {
    const QColor c = dialogColour();
    dialog = qx::Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue())};
  }
  // Cloud mode uses the background colour saved in showCloud; model mode passes the model itself.
  state_->clear = state_->cloudMode ? qx::cloudClearColour(choice, state_->cloudBackground, dialog)
                                    : qx::modelClearColour(choice, state_->model, dialog);
}

void Viewer3dWindow::setHeightQuietly(int value) {
  // Blocking keeps onHeightChanged from running, so the data is not rescaled and writeZAxis is not
  // called for this programmatic change.
  const QSignalBlocker quiet(heightSlider);
  heightSlider->setValue(std::clamp(value, 0, 200));
}

// Model mode: the cloud's slider values are kept and the model's come back.
void Viewer3dWindow::enterModelMode() {
  State& s = *state_;
  // Values are saved only when leaving cloud mode; calling this while already in model mode just
  // places the controls and texts again.
  if (s.cloudMode) {
    s.cloudHeight = heightSlider->value();
    s.cloudThickness = shadeSlider->value();
    s.cloudPoint = reliefSlider->value();
    s.cloudSet = true;
    // Blocking stops both the handlers and the repaint lambdas for these programmatic changes; the
    // texts are refreshed explicitly below.
    const QSignalBlocker a(shadeSlider), b(reliefSlider);
    shadeSlider->setValue(s.modelShade);
    reliefSlider->setValue(s.modelRelief);
    setHeightQuietly(s.modelHeight);
  }
  s.cloudMode = false;
  placeControls();
  refreshValueTexts();
}

// Cloud mode: the model's slider values are kept and the cloud's come back (first time: height 25,
// thickness 20, point size 2).
void Viewer3dWindow::enterCloudMode() {
  State& s = *state_;
  if (!s.cloudMode) {
    s.modelShade = shadeSlider->value();
    s.modelRelief = reliefSlider->value();
    // The model height is saved only once a model exists, so showing a cloud first does not
    // overwrite the model default.
    if (s.meshUsed) s.modelHeight = heightSlider->value();
    const QSignalBlocker a(shadeSlider), b(reliefSlider);
    shadeSlider->setValue(s.cloudSet ? s.cloudThickness : 20);
    reliefSlider->setValue(s.cloudSet ? s.cloudPoint : 2);
    setHeightQuietly(s.cloudSet ? s.cloudHeight : 25);
  }
  s.cloudMode = true;
  placeControls();
  refreshValueTexts();
}

void Viewer3dWindow::say(const QString& text) {
  if (inform)
    inform(text);
  else
    QMessageBox::information(this, "QUARNEX", text);
}

namespace {
constexpr const char* kPlyFilter = "PLY point cloud (*.ply)";

// The chosen name with the "ply" extension when it has none.
QString withPlyExtension(const QString& path) {
  // A cancelled (empty) path stays empty, and any existing suffix is kept: "scan" becomes
  // "scan.ply", while "scan.txt" is left unchanged.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + ".ply";
}
}  // namespace

void Viewer3dWindow::saveCloud() {
  const State& s = *state_;
  // Saving needs cloud mode and a source with at least one point.
  if (!s.cloudMode || !s.cloudSource || s.cloudSource->count == 0) {
    say("There is no point cloud to save.");
    return;
  }
  const QString folder = currentFolder ? currentFolder() : QString();
  // The proposed file is hologram_points.ply in the current folder when that folder exists,
  // otherwise in the process's working directory.
  const QString start =
      QDir(folder.isEmpty() || !QDir(folder).exists() ? QDir::currentPath() : folder).filePath("hologram_points.ply");
  const QString chosen = askSavePath ? askSavePath("Save point cloud", start, kPlyFilter)
                                     : QFileDialog::getSaveFileName(this, "Save point cloud", start, kPlyFilter);
  const QString path = withPlyExtension(chosen);
  if (path.isEmpty()) return;
  // The program's own dialogs do not ask about overwriting, so the question is asked here.
  if (askSavePath && QFileInfo::exists(path) && confirm && !confirm("Overwrite existing file?")) return;
  const qx::PlySaveResult result = qx::saveCloudPly(s.cloudSource.get(), path.toStdString(), s.edgePercent);
  if (result.ok)
    say(QString::number(result.pointsWritten) +
        " points saved.\nx, y in pixels, z in image layers (first image = 0, deeper = negative).");
  else
    say("The point cloud could not be saved: " + qs(result.error));
}

void Viewer3dWindow::loadCloud() {
  const QString folder = currentFolder ? currentFolder() : QString();
  const QString start = folder.isEmpty() || !QDir(folder).exists() ? QDir::currentPath() : folder;
  const QString path = askOpenPath ? askOpenPath("Load point cloud", start, kPlyFilter)
                                   : QFileDialog::getOpenFileName(this, "Load point cloud", start, kPlyFilter);
  if (path.isEmpty()) return;
  // The programCloud callback may supply the cloud object to fill; otherwise a new one is made. On
  // failure showCloud is not called, so the view stays as it was.
  std::shared_ptr<qx::HoloCloud> cloud = programCloud ? programCloud() : nullptr;
  if (!cloud) cloud = std::make_shared<qx::HoloCloud>();
  const qx::PlyLoadResult result = qx::loadCloudPly(*cloud, path.toStdString());
  if (!result.ok) {
    say("The point cloud could not be loaded: " + qs(result.text));
    return;
  }
  showCloud(std::move(cloud));
}

bool Viewer3dWindow::showModel(const qx::Picture& colour, const qx::Picture& depthRecord, int heightPercent) {
  State& s = *state_;
  const bool pictures = !colour.empty() && !depthRecord.empty();
  int gridWidth = 0, gridHeight = 0;
  if (pictures) {
    // The grid size comes from integer division: 1000 x 750 pixels with a step of 4 gives a 250 x
    // 187 grid.
    const int n = qx::reliefGridStep(colour.width(), colour.height());
    gridWidth = colour.width() / n;
    gridHeight = colour.height() / n;
  }
  // The camera is kept only when a model was already shown in model mode with the same grid size,
  // so rebuilding the same stack keeps the user's view.
  const bool cameraStays = s.meshUsed && !s.cloudMode && gridWidth == s.model.gridWidth &&
                           gridHeight == s.model.gridHeight;
  const bool keepBackground = s.meshUsed && !s.cloudMode;

  // The Z axis text from the callback, or an empty string, is combined with heightPercent; the
  // result becomes both the model height and the slider value.
  const int height = qx::heightFromZAxisText(zAxisText ? zAxisText().toStdString() : std::string(), heightPercent);
  bool thresholdOk = false;
  int threshold = minContrastText ? minContrastText().trimmed().toInt(&thresholdOk) : 0;
  // A missing or unreadable minimum-contrast text gives a threshold of 0.
  if (!thresholdOk) threshold = 0;
  const qx::Picture* background = stackBackground ? stackBackground() : nullptr;
  // The stack background is passed to the build only when stackBackgroundUsable accepts it for
  // this colour picture.
  const bool backgroundUsable = background && qx::stackBackgroundUsable(background, colour);

  // The sliders the model depends on are the model's own values even when a cloud is shown now.
  qx::ReliefSettings settings;
  settings.heightPercent = height;
  settings.shadePercent = s.cloudMode ? s.modelShade : shadeSlider->value();
  settings.reliefPercent = s.cloudMode ? s.modelRelief : reliefSlider->value();
  // The smoothing slider belongs to model mode only, so its value is current whichever mode is
  // shown.
  settings.smoothRadius = smoothSlider->value();
  settings.edgePercent = s.edgePercent;
  qx::ReliefModel model;
  const qx::ReliefBuildStatus status =
      qx::buildReliefModel(colour, depthRecord, backgroundUsable ? background : nullptr, threshold, settings, model);
  // On failure the old model, mode and camera are untouched; only a message is shown.
  if (status != qx::ReliefBuildStatus::Built) {
    say(qx::reliefBuildMessage(status));
    return false;
  }
  s.model = std::move(model);
  enterModelMode();
  // The height is set after the mode switch, so it overrides the modelHeight that enterModelMode
  // restored.
  setHeightQuietly(height);
  refreshValueTexts();

  const auto current = static_cast<qx::ViewBackground>(std::max(0, backgroundBox->currentIndex()));
  const qx::ViewBackground choice = qx::modelBackgroundChoice(keepBackground, current, backgroundUsable,
                                                              dialogUsesColour && dialogUsesColour());
  {
    // The blocker is scoped to this block so the box's handler does not run here;
    // updateClearColour is called explicitly below.
    const QSignalBlocker quiet(backgroundBox);
    backgroundBox->setCurrentIndex(static_cast<int>(choice));
  }
  s.meshUsed = true;
  updateClearColour();
  s.radius = s.model.radius;
  if (!cameraStays) s.camera = qx::defaultCamera(s.radius);
  edgeEdit->setText(qs(qx::edgeFieldText(s.edgePercent, decimalComma)));
  refreshRotationFields();
  setWindowTitle(kModelCaption);
  // The window is restored from minimized before show, raise and activate, so it actually comes to
  // the front.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  // If no context can be made, the model and mode stay switched, but false is returned.
  if (!startGl()) return false;
  glArea->update();
  return true;
}

bool Viewer3dWindow::showCloud(std::shared_ptr<const qx::HoloCloud> cloud) {
  State& s = *state_;
  // Clouds start from a height of 25 when the Z axis text gives nothing else.
  const int height = qx::heightFromZAxisText(zAxisText ? zAxisText().toStdString() : std::string(), 25);
  qx::CloudView view;
  const qx::CloudViewStatus status = qx::buildCloudView(cloud.get(), s.edgePercent, height, view);
  if (status == qx::CloudViewStatus::NoPoints) {
    say(qx::cloudViewMessage(status));
    return false;
  }
  // An ignored cloud returns false without any message.
  if (status == qx::CloudViewStatus::Ignored) return false;
  // The camera is kept only when a cloud was already shown with the same view size.
  const bool cameraStays = s.cloudMode && view.width == s.cloud.width && view.height == s.cloud.height;
  s.cloud = std::move(view);
  s.cloudSource = std::move(cloud);
  enterCloudMode();
  setHeightQuietly(height);
  refreshValueTexts();
  const qx::Picture* background = stackBackground ? stackBackground() : nullptr;
  s.cloudBackground = qx::cloudBackgroundColour(background);
  // The background choice is reset together with the camera, that is, on entering cloud mode or
  // when the size changes.
  if (!cameraStays) {
    const auto current = static_cast<qx::ViewBackground>(std::max(0, backgroundBox->currentIndex()));
    const QSignalBlocker quiet(backgroundBox);
    backgroundBox->setCurrentIndex(static_cast<int>(
        qx::cloudBackgroundChoice(false, current, dialogUsesColour && dialogUsesColour())));
  }
  updateClearColour();
  s.radius = s.cloud.radius;
  if (!cameraStays) s.camera = qx::defaultCamera(s.radius);
  edgeEdit->setText(qs(qx::edgeFieldText(s.edgePercent, decimalComma)));
  refreshRotationFields();
  setWindowTitle(qs(qx::cloudCaption(s.cloudSource->count, s.cloudSource->stride, s.cloudSource->truncated)));
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  if (!startGl()) return false;
  glArea->update();
  return true;
}

// The context is made when the area is first shown; without one nothing can be drawn.
bool Viewer3dWindow::startGl() {
  // Grabbing the framebuffer of a visible area that has no context forces its creation, so
  // initializeGl has run before the check below.
  if (glArea->isVisible() && !glArea->context()) glArea->grabFramebuffer();  // creates it now
  // Without a valid context, the error goes through the errorBox callback or a critical message
  // box.
  if (glArea->context() && glArea->context()->isValid()) return true;
  const QString text = kNoContextMessage;
  if (errorBox)
    errorBox(text);
  else
    QMessageBox::critical(this, "QUARNEX", text);
  return false;
}

QImage Viewer3dWindow::grabFrame() { return glArea->grabFramebuffer(); }

// --- sliders

void Viewer3dWindow::onHeightChanged(int value) {
  State& s = *state_;
  // Height reshapes whichever data is shown; with neither shown, only the text changes.
  if (s.cloudMode)
    qx::applyCloudHeight(s.cloud, value);
  else if (s.meshUsed)
    qx::applyHeight(s.model, value);
  refreshValueTexts();
  // Every user change of height is reported through writeZAxis; quiet changes made with
  // setHeightQuietly skip it.
  if (writeZAxis) writeZAxis(value);
}

void Viewer3dWindow::onShadeChanged(int value) {
  // Shade, relief and smoothing change the model only in model mode; in cloud mode shade and
  // relief take effect at draw time through cloudDrawing.
  if (!state_->cloudMode && state_->meshUsed) qx::applyShade(state_->model, value);
  refreshValueTexts();
}

void Viewer3dWindow::onReliefChanged(int value) {
  if (!state_->cloudMode && state_->meshUsed) qx::applyRelief(state_->model, value);
  refreshValueTexts();
}

void Viewer3dWindow::onSmoothChanged(int value) {
  if (!state_->cloudMode && state_->meshUsed) qx::applySmoothing(state_->model, value);
  refreshValueTexts();
}

// --- window events

bool Viewer3dWindow::event(QEvent* e) {
  // Activation lets the 3D views dialog give up its place on top, after the activation is done.
  if (e->type() == QEvent::WindowActivate)
    QTimer::singleShot(0, this, [this] {
      // The zero-delay timer runs pushDialogDown after the activation event has been handled.
      if (pushDialogDown) pushDialogDown();
    });
  return QWidget::event(e);
}

void Viewer3dWindow::closeEvent(QCloseEvent* e) {
  // Closing during an animation only asks it to stop; the loop then cleans up and restores the view.
  if (animating_) {
    // Both animation loops check animStop_, finish through restoreAfterAnimation, and clear the
    // flag there.
    animStop_ = true;
    e->ignore();
    return;
  }
  if (animationDialog_) animationDialog_->hide();
  QWidget::closeEvent(e);
  // Once the window has closed, the dialogOnTopAgain callback runs.
  if (dialogOnTopAgain) dialogOnTopAgain();
}

void Viewer3dWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange || !animationDialog_) return;
  if (isMinimized()) {
    // The animation dialog is hidden with the window only when no animation runs; animHidden_
    // records this so the dialog comes back when the window is restored.
    if (animationDialog_->isVisible() && !animating_) {
      animationDialog_->hide();
      animHidden_ = true;
    }
  } else if (animHidden_) {
    animHidden_ = false;
    animationDialog_->show();
  }
}

void Viewer3dWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // The interlaced rows follow the screen position.
  if (stereoBox->currentIndex() == StereoInterlaced) glArea->update();
}

void Viewer3dWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  updateLogo();
}

bool Viewer3dWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched != glArea) return QWidget::eventFilter(watched, e);
  State& s = *state_;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      s.dragging = true;
      // Any button other than the left one, or a Shift+left press, pans; a plain left press
      // rotates.
      s.panning = m->button() != Qt::LeftButton || (m->modifiers() & Qt::ShiftModifier);
      s.last = m->position().toPoint();
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      // Moves without a press are swallowed.
      if (!s.dragging) return true;
      const QPoint p = m->position().toPoint();
      const int dx = p.x() - s.last.x(), dy = p.y() - s.last.y();
      s.last = p;
      if (s.panning) {
        qx::moveByDrag(s.camera, dx, dy, glArea->height(), s.radius);
      } else {
        qx::rotateByDrag(s.camera, dx, dy);
        // Only rotation changes the angles, so only rotation refreshes the fields.
        refreshRotationFields();
      }
      glArea->update();
      return true;
    }
    case QEvent::MouseButtonRelease:
      s.dragging = false;
      return true;
    case QEvent::MouseButtonDblClick:
      // The press that came before the double-click set dragging, so it is cleared here after the
      // reset.
      qx::resetView(s.camera, s.radius);
      s.dragging = false;
      glArea->update();
      return true;
    case QEvent::Wheel: {
      auto* w = static_cast<QWheelEvent*>(e);
      const QPointF p = w->position();
      // Outside the area the zoom aims at the centre (0, 0). Inside, the offsets are taken from
      // the centre with y pointing up: at (500, 100) in an 800 x 600 area, cx is 100 and cy is
      // 200.
      const bool inside = glArea->rect().contains(p.toPoint());
      const double cx = inside ? p.x() - glArea->width() / 2.0 : 0;
      const double cy = inside ? glArea->height() / 2.0 - p.y() : 0;
      qx::zoomByWheel(s.camera, w->angleDelta().y(), cx, cy, glArea->height(), s.radius);
      glArea->update();
      return true;
    }
    default:
      // All other events go on to QWidget.
      return QWidget::eventFilter(watched, e);
  }
}

// --- drawing

void Viewer3dWindow::initializeGl() {
  // paintGl draws nothing until this flag is set.
  glReady_ = true;
  logoTexture_ = 0;  // a new context has no textures yet
  // The stencil depth of a new context is queried again at its first paint.
  stencilKnown_ = false;
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_COLOR_MATERIAL);
  // With colour material on, the per-vertex colours drive ambient and diffuse, so the colour array
  // still shades when lighting is on.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glEnable(GL_NORMALIZE);
  // Light 0 adds only ambient light and light 1 only diffuse light, over a low global ambient.
  const GLfloat ambient0[4] = {0.12f, 0.12f, 0.12f, 1.0f};
  const GLfloat diffuse1[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat globalAmbient[4] = {0.04f, 0.04f, 0.04f, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, globalAmbient);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
}

void Viewer3dWindow::paintGl() {
  State& s = *state_;
  const int w = glArea->width(), h = glArea->height();
  // Paints before initialization, or into an empty area, do nothing.
  if (!glReady_ || w < 1 || h < 1) return;
  if (!stencilKnown_) {
    // Asked of the framebuffer drawn into, which exists only now.
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    stencilBits_ = stencil;
    stencilKnown_ = true;
  }
  const qreal ratio = glArea->devicePixelRatioF();
  // The viewport is in device pixels: an 800 x 600 area at a ratio of 1.5 gives 1200 x 900.
  int viewWidth = static_cast<int>(std::lround(w * ratio)), viewHeight = static_cast<int>(std::lround(h * ratio));
  if (capturing_) {
    viewWidth = captureWidth_;
    viewHeight = captureHeight_;
  }
  glViewport(0, 0, viewWidth, viewHeight);
  // Client-side arrays need no buffer object bound.
  if (QOpenGLContext* context = QOpenGLContext::currentContext())
    context->functions()->glBindBuffer(GL_ARRAY_BUFFER, 0);
  const bool shown = s.cloudMode || s.meshUsed;
  // With nothing shown, the area is just cleared to grey.
  if (!shown) {
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const double perspective = qx::perspectiveFactor(perspectiveSlider->value());
  // The frustum is normally built from the logical size, and from the capture size while
  // capturing.
  const qx::Frustum f = capturing_ ? qx::frustumFor(viewWidth, viewHeight, perspective, s.radius, s.camera.distance)
                                   : qx::frustumFor(w, h, perspective, s.radius, s.camera.distance);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane);
  glMatrixMode(GL_MODELVIEW);
  glClearColor(s.clear.r, s.clear.g, s.clear.b, 1.0f);
  glClearStencil(0);
  // The stencil is cleared to 0 every frame; drawInterlaced relies on unmarked rows staying 0.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const double angle = qx::stereoAngleFromText(stereoAngleEdit->text().toStdString());
  const bool swapEyes = swapBox->isChecked();
  int mode = stereoBox->currentIndex();
  // Interlaced rows follow the screen position, which a written frame does not have.
  if (capturing_ && mode == StereoInterlaced) mode = StereoOff;
  switch (mode) {
    case StereoAnaglyph: {
      const qx::EyeOffsets eyes = qx::anaglyphOffsets(angle, swapEyes);
      // The first eye writes only red. The depth buffer is cleared before the second eye (green
      // and blue), so the first eye's depth cannot hide it.
      glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
      drawScene(eyes.first);
      glClear(GL_DEPTH_BUFFER_BIT);
      glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
      drawScene(eyes.second);
      // The colour mask is fully restored so later drawing, such as the logo, writes all channels.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      break;
    }
    case StereoInterlaced:
      // stencilBits_ comes from the first paint of this context; without stencil bits the frame
      // falls back to plain drawing.
      if (stencilBits_ < 1) {
        // Back to plain drawing, and the user is told once for this attempt (not from inside the
        // paint, which a message box would re-enter).
        drawScene(0);
        if (!s.stencilWarningPending) {
          s.stencilWarningPending = true;
          QTimer::singleShot(0, this, [this] {
            {
              // The box's signal is blocked so its handler does not clear the flag before the
              // message; the flag is cleared after the message instead.
              const QSignalBlocker quiet(stereoBox);
              stereoBox->setCurrentIndex(StereoOff);
            }
            say(kStencilMessage);
            state_->stencilWarningPending = false;
          });
        }
      } else {
        drawInterlaced(angle, swapEyes);
      }
      break;
    default:
      drawScene(0);
  }
  // The logo is drawn only while animating, after the scene, in viewport pixels.
  if (animating_) drawLogo(viewWidth, viewHeight);
}

// The program logo at the bottom-left corner of animation frames, c = width / 8 pixels square.
void Viewer3dWindow::drawLogo(int viewWidth, int viewHeight) {
  if (logoSource_.isNull()) return;
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) return;
  // The texture is made once per context; initializeGl resets the id to 0 when a new context
  // appears.
  if (!logoTexture_) {
    const std::vector<unsigned char> pixels =
        qx::logoTexturePixels(logoSource_.constBits(), logoSource_.width(), logoSource_.height(),
                              static_cast<std::size_t>(logoSource_.bytesPerLine()));
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The minifying filter uses mipmaps, which glGenerateMipmap creates after the upload.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // An unpack alignment of 1 reads the tightly packed RGBA rows exactly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, qx::kLogoTextureSize, qx::kLogoTextureSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    context->functions()->glGenerateMipmap(GL_TEXTURE_2D);
    logoTexture_ = id;
  }
  // For a viewport 1200 wide, c is 150 and the logo starts 7.5 pixels from the left edge.
  const double c = viewWidth / 8.0, x0 = 0.05 * c;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // The orthographic projection is in viewport pixels with y pointing up, so y 0 is the bottom
  // edge.
  glOrtho(0, viewWidth, 0, viewHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Depth test and lighting are off so the quad overlays the scene unshaded, blended by its alpha.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, logoTexture_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glColor4f(1, 1, 1, 1);
  // Texture rows run top first.
  glBegin(GL_QUADS);
  glTexCoord2d(0, 1);
  glVertex2d(x0, 0);
  glTexCoord2d(1, 1);
  glVertex2d(x0 + c, 0);
  glTexCoord2d(1, 0);
  glVertex2d(x0 + c, c);
  glTexCoord2d(0, 0);
  glVertex2d(x0, c);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
  // Depth testing comes back on; lighting is left off because drawScene sets it on each call.
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void Viewer3dWindow::drawInterlaced(double angle, bool swapEyes) {
  const int h = glArea->height();
  // The parity depends on the area's screen y and height, so the marked rows line up with screen
  // rows; moveEvent repaints when the window moves.
  const int parity = qx::interlaceParity(glArea->mapToGlobal(QPoint(0, 0)).y(), h);
  const std::array<GLubyte, 128> mask = stippleMask(parity);
  // Mark every other screen row in the stencil with a stippled full-area quad.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  // With identity matrices, the quad from -1 to 1 covers the whole viewport.
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  // Colour writes are off, so the quad writes only the stencil; the stipple limits it to the
  // selected rows.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
  glEnable(GL_POLYGON_STIPPLE);
  glPolygonStipple(mask.data());
  glBegin(GL_QUADS);
  glVertex2f(-1, -1);
  glVertex2f(1, -1);
  glVertex2f(1, 1);
  glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_POLYGON_STIPPLE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);

  const qx::EyeOffsets eyes = qx::interlacedOffsets(angle, swapEyes);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // The first eye is drawn where the stencil is 1 and the second where it is 0, with the depth
  // buffer cleared in between.
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  drawScene(eyes.first);
  glClear(GL_DEPTH_BUFFER_BIT);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  drawScene(eyes.second);
  glDisable(GL_STENCIL_TEST);
}

void Viewer3dWindow::drawScene(double eyeOffset) {
  State& s = *state_;
  const double perspective = qx::perspectiveFactor(perspectiveSlider->value());
  // Only the model gets a depth scale, the grid height times the height percent: a grid height of
  // 200 at 25% gives 50. Clouds take their height through applyCloudHeight.
  const double depthScale = s.cloudMode ? 0.0 : s.model.gridHeight * heightSlider->value() / 100.0;
  const qx::ModelView v = qx::modelViewFor(s.camera, perspective, eyeOffset, s.cloudMode ? 0.0f : s.model.centreX,
                                           s.cloudMode ? 0.0f : s.model.centreY,
                                           s.cloudMode ? 0.0f : s.model.meanDepth, depthScale);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(v.translateX, v.translateY, v.translateZ);
  // Directional lights set here stay fixed to the viewer whatever the model's rotation.
  glLightfv(GL_LIGHT0, GL_POSITION, qx::kLight0Direction);
  glLightfv(GL_LIGHT1, GL_POSITION, qx::kLight1Direction);
  // In fixed-function order, vertices are first moved by the centre offset, then turned by yaw,
  // pitch and roll, and then translated; the model therefore turns about its own centre.
  glRotated(v.roll, 0, 0, 1);
  glRotated(v.pitch, 1, 0, 0);
  glRotated(v.yaw, 0, 1, 0);
  glTranslated(v.centreX, v.centreY, v.centreZ);

  // Lighting applies only to the model, and only when the box is checked.
  const bool lit = lightingBox->isChecked() && !s.cloudMode;
  if (lit)
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (s.cloudMode) {
    if (s.cloud.count > 0) {
      const qx::CloudDrawing d = qx::cloudDrawing(shadeSlider->value(), reliefSlider->value(), s.cloud.depthScale,
                                                  s.cloud.layers);
      glPointSize(d.pointSize);
      glVertexPointer(3, GL_FLOAT, 0, s.cloud.positions.data());
      glColorPointer(3, GL_UNSIGNED_BYTE, 0, s.cloud.colours.data());
      // The cloud is drawn d.copies times, each copy shifted in z by copyOffset(i), from the same
      // arrays.
      for (int i = 0; i < d.copies; ++i) {
        glPushMatrix();
        glTranslatef(0, 0, d.copyOffset(i));
        glDrawArrays(GL_POINTS, 0, s.cloud.count);
        glPopMatrix();
      }
    }
  } else if (!s.model.indices.empty()) {
    // Normals are enabled only for the mesh and disabled right after it.
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, s.model.positions.data());
    glNormalPointer(GL_FLOAT, 0, s.model.normals.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, s.model.colour.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.model.indices.size()), GL_UNSIGNED_INT,
                   s.model.indices.data());
    glDisableClientState(GL_NORMAL_ARRAY);
  }
  // The client arrays are turned off so later immediate-mode drawing (the stencil quad, the logo)
  // does not use them.
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// --- the swing animation

namespace {
constexpr const char* kWindowCaption = "QUARNEX - Interactive 3D";
}  // namespace

void Viewer3dWindow::openAnimationDialog() {
  // The dialog is made and placed only once; later openings keep wherever the user moved it.
  if (!animationDialog_) {
    animationDialog_ = new AnimationDialog(this);
    animationDialog_->adjustSize();
    // Beside the window at its top: right of it, or left when the screen has no room there.
    const QRect frame = frameGeometry();
    const QRect work = screen() ? screen()->availableGeometry() : QRect();
    const int width = animationDialog_->frameGeometry().width();
    int x = frame.right() + 1 + 8;
    // For example, with a frame ending at x 1239, a dialog 220 wide and a screen ending at 1919, x
    // is 1248 and the dialog fits on the right.
    if (!work.isNull() && x + width > work.right() + 1) x = frame.left() - 8 - width;
    animationDialog_->move(x, frame.top());
  }
  // An explicit open clears the hidden-by-minimizing flag, so restoring the window does not show
  // the dialog a second time.
  animHidden_ = false;
  animationDialog_->show();
  animationDialog_->raise();
  animationDialog_->activateWindow();
}

QString Viewer3dWindow::proposedAnimationName(const qx::AnimationSettings& settings) const {
  const State& s = *state_;
  qx::AnimationNameParts p;
  // Without a resultPrefix callback the name starts with "qn".
  const QString prefix = resultPrefix ? resultPrefix() : QString("qn");
  p.prefix = prefix.toStdString();
  p.pitch = s.camera.pitch;
  p.yaw = qx::wrappedYaw(s.camera.yaw);
  p.roll = s.camera.roll;
  p.settings = settings;
  p.height = heightSlider->value();
  p.shade = shadeSlider->value();
  p.relief = reliefSlider->value();
  p.perspective = perspectiveSlider->value();
  p.smoothing = smoothSlider->value();
  p.cloudMode = s.cloudMode;
  p.edge = s.edgePercent;
  p.anaglyph = stereoBox->currentIndex() == StereoAnaglyph;
  p.stereoAngleText = stereoAngleEdit->text().toStdString();
  p.swapEyes = swapBox->isChecked();
  return qs(qx::proposedAnimationName(p));
}

QString Viewer3dWindow::animationTempFolder() {
  // The folder name carries the process id, so two running instances do not share frames.
  return QDir(QDir::tempPath()).filePath(QString("quarnex_anim_%1").arg(QCoreApplication::applicationPid()));
}

void Viewer3dWindow::restoreAfterAnimation(float yaw, float pitch) {
  // Only yaw and pitch are restored, since the swing changes only those two.
  state_->camera.yaw = yaw;
  state_->camera.pitch = pitch;
  animating_ = false;
  animStop_ = false;
  refreshRotationFields();
  glArea->update();
}

void Viewer3dWindow::playAnimation(const qx::AnimationSettings& settings) {
  if (animating_ || !hasModel()) return;
  qx::Camera& camera = state_->camera;
  const float startYaw = camera.yaw, startPitch = camera.pitch;
  animating_ = true;
  animStop_ = false;
  // Each frame sets yaw and pitch to their start values plus the swing offset for frame i of
  // frames.
  const int frames = qx::animationFrameCount(settings.seconds, settings.fps);
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < frames && !animStop_; ++i) {
    const qx::SwingOffset o = qx::swingOffset(settings.tiltX, settings.tiltY, i, frames);
    camera.yaw = static_cast<float>(startYaw + o.yaw);
    camera.pitch = static_cast<float>(startPitch + o.pitch);
    // repaint draws at once, which this blocking loop needs; update would only schedule a paint.
    glArea->repaint();
    const qint64 deadline = qx::frameDeadlineMs(i, settings.fps);
    // The loop waits for frame i's deadline, counted from the start, while pumping events so Stop
    // and close can set animStop_. A frame that draws late gets no wait, so frames are never
    // dropped; playback just runs slower.
    while (clock.elapsed() < deadline && !animStop_) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
  }
  restoreAfterAnimation(startYaw, startPitch);
  animReady_ = true;
}

void Viewer3dWindow::saveAnimation(const qx::AnimationSettings& settings) {
  if (animating_ || !hasModel()) return;
  const QString folder = currentFolder ? currentFolder() : QString();
  const QString proposed = proposedAnimationName(settings);
  // The proposed name with .gif is placed in the current folder, or in the working directory when
  // there is none.
  const QString start = QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(proposed + ".gif");
  QString chosen;
  if (askAnimationPath) {
    chosen = askAnimationPath("Save animation", start);
    if (chosen.isEmpty()) return;
  } else {
    const QStringList filters = {"Animated GIF (*.gif)", "MP4 video (*.mp4, needs ffmpeg)",
                                 "PNG image sequence (*.png)"};
    const QString extensions[3] = {".gif", ".mp4", ".png"};
    QFileDialog dialog(this, "Save animation", folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[0]);
    dialog.setDefaultSuffix("gif");
    dialog.selectFile(proposed + ".gif");
    // A new file type puts its extension on the name in the box (the proposed name when empty).
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
      // A filter not found in the list (-1) is clamped to 0, the GIF type.
      const int type = std::max(0, static_cast<int>(filters.indexOf(filter)));
      const QStringList files = dialog.selectedFiles();
      QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
      // An empty selection, or a directory, falls back to the proposed name.
      if (name.isEmpty() || QFileInfo(files.first()).isDir()) name = proposed;
      dialog.selectFile(qs(qx::withExtension(name.toStdString(), extensions[type].toStdString())));
      dialog.setDefaultSuffix(extensions[type].mid(1));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const int type = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    // The final path gets the extension of the selected type through withExtension.
    chosen = qs(qx::withExtension(dialog.selectedFiles().first().toStdString(), extensions[type].toStdString()));
  }
  writeAnimation(chosen, settings);
}

QString Viewer3dWindow::locateFfmpeg() const {
  // The search order is the callback, then an ffmpeg next to the program's executable, then the
  // PATH; an empty string means none was found.
  if (findFfmpeg) return findFfmpeg();
  const QString own = QDir(QCoreApplication::applicationDirPath()).filePath("ffmpeg");
  const QFileInfo info(own);
  if (info.isFile() && info.isExecutable()) return own;
  return QStandardPaths::findExecutable("ffmpeg");
}

// One frame at the capture size, drawn into the GL area's framebuffer and read back.
QImage Viewer3dWindow::captureFrame() {
  // Without a context a null image is returned, which writeAnimation treats as an error.
  if (!glArea->context()) return {};
  glArea->makeCurrent();
  // capturing_ makes paintGl use the capture size for the viewport and frustum, and turns
  // interlaced stereo off.
  capturing_ = true;
  paintGl();
  capturing_ = false;
  const int w = captureWidth_, h = captureHeight_;
  // With a pack alignment of 1, each row is exactly w * 3 bytes, matching the buffer's size.
  std::vector<unsigned char> rows(static_cast<std::size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  glArea->doneCurrent();
  QImage image(w, h, QImage::Format_RGB888);
  // GL rows run bottom first.
  for (int y = 0; y < h; ++y)
    std::memcpy(image.scanLine(y), &rows[static_cast<std::size_t>(h - 1 - y) * w * 3], static_cast<std::size_t>(w) * 3);
  return image;
}

bool Viewer3dWindow::writeAnimation(const QString& path, const qx::AnimationSettings& settings) {
  if (animating_ || !hasModel()) return false;
  const qx::AnimationFormat format = qx::animationFormatFor(path.toStdString());
  QString ffmpeg;
  // ffmpeg is looked up before any frame is drawn, so a missing ffmpeg fails early.
  if (format == qx::AnimationFormat::Mp4) {
    ffmpeg = locateFfmpeg();
    if (ffmpeg.isEmpty()) {
      say(qs(qx::ffmpegMissingText()));
      return false;
    }
  }
  const int frames = qx::animationFrameCount(settings.seconds, settings.fps);
  QString frameFolder;
  if (format == qx::AnimationFormat::Mp4)
    frameFolder = animationTempFolder();
  else if (format == qx::AnimationFormat::PngSequence)
    frameFolder = qs(qx::withExtension(path.toStdString(), "")) + "_frames";

  // The title is saved so it can be put back after the progress texts.
  const QString caption = windowTitle();
  qx::Camera& camera = state_->camera;
  const float startYaw = camera.yaw, startPitch = camera.pitch;
  const qreal ratio = glArea->devicePixelRatioF();
  // The capture size is derived from the area's device-pixel size and the size percent.
  const qx::FrameSize size =
      qx::captureFrameSize(static_cast<int>(std::lround(glArea->width() * ratio)),
                           static_cast<int>(std::lround(glArea->height() * ratio)), settings.sizePercent);
  captureWidth_ = size.width;
  captureHeight_ = size.height;
  animating_ = true;
  animStop_ = false;
  // The wait cursor is restored on every path after the try block.
  QApplication::setOverrideCursor(Qt::WaitCursor);

  std::vector<qx::Picture> gifPictures;
  bool written = false, stopped = false;
  QString error;
  try {
    if (format == qx::AnimationFormat::Mp4) QDir(frameFolder).removeRecursively();  // left by an earlier crash
    if (!frameFolder.isEmpty() && !QDir().mkpath(frameFolder))
      throw std::runtime_error("Could not create the folder " + frameFolder.toStdString() + ".");
    for (int i = 0; i < frames; ++i) {
      const qx::SwingOffset o = qx::swingOffset(settings.tiltX, settings.tiltY, i, frames);
      camera.yaw = static_cast<float>(startYaw + o.yaw);
      camera.pitch = static_cast<float>(startPitch + o.pitch);
      const QImage frame = captureFrame();
      if (frame.isNull()) throw std::runtime_error("The frame could not be read from OpenGL.");
      if (format == qx::AnimationFormat::Gif) {
        // GIF frames stay in memory as Pictures until all of them are captured.
        qx::Picture& picture = gifPictures.emplace_back(frame.width(), frame.height());
        for (int y = 0; y < frame.height(); ++y) {
          const uchar* in = frame.constScanLine(y);
          std::uint8_t* out = picture.row(y);
          // The QImage rows are RGB, so the bytes are swapped on the way into the Picture.
          for (int x = 0; x < frame.width(); ++x) {  // blue, green, red
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
          }
        }
      } else {
        const QString file = QDir(frameFolder).filePath(qs(qx::animationFrameName(i)));
        // Quality 80 is zlib level 2: fast, and the frames are read once.
        if (!frame.save(file, "PNG", 80)) throw std::runtime_error("Could not write " + file.toStdString() + ".");
      }
      setWindowTitle(QString("%1  -  writing frame %2 of %3 ...").arg(kWindowCaption).arg(i + 1).arg(frames));
      QCoreApplication::processEvents();
      // The animationFrameWritten callback is told after each frame.
      if (animationFrameWritten) animationFrameWritten(i);
      // Stop is checked once per frame, after events have been processed.
      if (animStop_) {
        stopped = true;
        break;
      }
    }
    if (!stopped) {
      if (format == qx::AnimationFormat::Gif) {
        setWindowTitle(QString("%1  -  optimizing GIF ...").arg(kWindowCaption));
        QCoreApplication::processEvents();
        // Every frame gets the same delay, derived from the frame rate.
        const int delay = qx::animationGifDelay(settings.fps);
        std::vector<qx::GifFrame> gifFrames;
        // The GifFrame entries point into gifPictures, which is not changed until after writeGif.
        for (const qx::Picture& p : gifPictures) gifFrames.push_back({&p, delay});
        qx::writeGif(gifFrames, path.toStdString(), qx::GifAnimationOptions{true, true});
        written = true;
      } else if (format == qx::AnimationFormat::Mp4) {
        setWindowTitle(QString("%1  -  encoding MP4 ...").arg(kWindowCaption));
        // ffmpeg writes into the frame folder; only a finished video replaces the chosen file, so
        // a failed run neither leaves half a video nor destroys an older one of that name.
        const QString encoded = QDir(frameFolder).filePath("video.mp4");
        QStringList arguments;
        for (const std::string& a : qx::ffmpegArguments(settings.fps, frameFolder.toStdString(), encoded.toStdString()))
          arguments << qs(a);
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(ffmpeg, arguments);
        if (!process.waitForStarted()) {
          // A start failure leaves written false and sets the error text shown below.
          error = qx::kFfmpegStartText;
        } else {
          // The wait runs in 100 ms steps, pumping events, so a close can kill ffmpeg midway.
          while (!process.waitForFinished(100)) {
            QCoreApplication::processEvents();
            if (animStop_ && process.state() != QProcess::NotRunning) {
              process.kill();
              process.waitForFinished();
              stopped = true;
              break;
            }
          }
          if (!stopped) {
            // An abnormal exit counts as code -1.
            const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
            if (code == 0 && QFileInfo::exists(encoded)) {
              // The old file is removed only after a successful encode; rename is tried first,
              // then copy.
              QFile::remove(path);
              if (!QFile::rename(encoded, path) && !QFile::copy(encoded, path))
                error = "Could not write " + path + ".";
              else
                written = QFileInfo::exists(path);
            }
            // Any failure that set no other text gets the exit-code text.
            if (!written && error.isEmpty()) error = qs(qx::ffmpegExitText(code));
          }
        }
      } else {
        written = true;  // the numbered frames are the result
      }
    }
  } catch (const std::exception& e) {
    // Any exception (a folder, a frame, a PNG or the GIF writer) becomes the error text.
    error = QString::fromLocal8Bit(e.what());
  }

  // This cleanup runs on every path, including stop and error.
  gifPictures.clear();
  captureWidth_ = captureHeight_ = 0;
  // The MP4 temp folder is always removed; a PNG frame folder is kept, since it holds the result.
  if (format == qx::AnimationFormat::Mp4) QDir(frameFolder).removeRecursively();
  QApplication::restoreOverrideCursor();
  setWindowTitle(caption);
  restoreAfterAnimation(startYaw, startPitch);
  // A stopped run returns false without any message.
  if (stopped) return false;
  if (written) {
    say("Saved: " + path);
    return true;
  }
  const QString text = "Animation was not saved. " + error;
  if (errorBox)
    errorBox(text);
  else
    QMessageBox::critical(this, "QUARNEX", text);
  return false;
}

}  // namespace qx::ui
