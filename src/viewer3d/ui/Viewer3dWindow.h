// The interactive 3D window ("QUARNEX - Interactive 3D"): the stacked picture as a relief mesh, or
// a hologram point cloud, drawn with fixed-function OpenGL above a panel of sliders and fields.
// The model, cloud and camera maths live in src/viewer3d; this window keeps the controls, hands the
// arrays to OpenGL and turns mouse and field input into camera changes.
#pragma once
#include <QOpenGLWidget>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace qx {
struct AnimationSettings;
class HoloCloud;
class Picture;
struct Camera;
}  // namespace qx

namespace qx::ui {

class Viewer3dWindow;
class AnimationDialog;

// The program's default OpenGL format: compatibility profile (fixed-function drawing draws nothing
// in a core profile), 24 depth and 8 stencil bits. Set before the QApplication exists, so every
// context, the shared one included, gets it.
void setFixedFunctionDefaultFormat();

// The drawing area above the control panel; it only forwards its GL calls to the window.
class Viewer3dGlArea : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit Viewer3dGlArea(Viewer3dWindow& owner);

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  Viewer3dWindow& owner_;
};

class Viewer3dWindow : public QWidget {
  Q_OBJECT

 public:
  explicit Viewer3dWindow(QWidget* parent = nullptr);
  ~Viewer3dWindow() override;

  // The bottom panel's height; the GL area takes the rest.
  static constexpr int kPanelHeight = 126;

  // --- what the window reads from and writes to the rest of the program (set by the program;
  // each may stay empty, then the window uses its own defaults)
  std::function<QString()> zAxisText;                    // the 3D views dialog's "Length of Z axis"
  std::function<void(int)> writeZAxis;                   // the height slider, written back there
  std::function<QString()> minContrastText;              // the expert panel's minimum contrast
  std::function<const qx::Picture*()> stackBackground;   // the stack background picture, if any
  std::function<bool()> dialogUsesColour;                // the dialog's background is "Colour"
  std::function<QColor()> dialogColour;                  // and that colour
  std::function<void()> pushDialogDown;                  // the dialog gives up its top place
  std::function<void()> dialogOnTopAgain;                // and takes it back
  std::function<void(const QString&)> inform;            // information box
  std::function<void(const QString&)> errorBox;          // error box
  std::function<bool(const QString&)> confirm;            // yes/no question (true = yes)
  // File dialogs: (title, folder or proposed path, filter) -> the chosen path, empty = cancelled.
  std::function<QString(const QString&, const QString&, const QString&)> askSavePath;
  std::function<QString(const QString&, const QString&, const QString&)> askOpenPath;
  std::function<QString()> currentFolder;                // where the dialogs start
  // The program's point cloud, made when there is none; a loaded file goes into it.
  std::function<std::shared_ptr<qx::HoloCloud>()> programCloud;
  std::function<QString()> resultPrefix;                  // the program's result prefix ("qn")
  // Where ffmpeg is; empty = not found. Unset: the program's own folder, then the PATH.
  std::function<QString()> findFfmpeg;
  // Replaces the animation's save dialog: (title, proposed path) -> the chosen path, empty = cancelled.
  std::function<QString(const QString&, const QString&)> askAnimationPath;
  // Called after each animation frame is written (0-based), before a stop request is looked at.
  std::function<void(int)> animationFrameWritten;
  void setLogo(const QPixmap& logo);
  // The user writes decimals with "," (the edge field and the cloud's slider texts show it so).
  bool decimalComma = false;

  // Builds the relief from a 24-bit picture and its depth record (same size) and shows it;
  // `heightPercent` is the height when the dialog's Z axis field gives none. False (after saying
  // why) when no model could be built or OpenGL could not start.
  bool showModel(const qx::Picture& colour, const qx::Picture& depthRecord, int heightPercent);
  // Shows a point cloud; the window keeps it for rebuilding the shown points when the edge changes.
  bool showCloud(std::shared_ptr<const qx::HoloCloud> cloud);

  bool cloudMode() const;
  bool hasModel() const;
  const qx::Camera& camera() const;
  float modelRadius() const;
  // Stencil bits the driver granted, read when GL starts (interlaced stereo needs at least 1). A
  // test may lower it to see the fallback.
  int stencilBits() const { return stencilBits_; }
  void setStencilBits(int bits) { stencilBits_ = bits; }
  bool glReady() const { return glReady_; }
  // The GL area's current picture, drawn afresh.
  QImage grabFrame();

  // --- the swing animation
  // "Animation...": the dialog beside the window, made on first use.
  void openAnimationDialog();
  AnimationDialog* animationDialog() const { return animationDialog_; }
  // Plays the swing in the window, returning when it has run or was stopped.
  void playAnimation(const qx::AnimationSettings& settings);
  // Asks for a file ("Save animation") and writes the swing to it.
  void saveAnimation(const qx::AnimationSettings& settings);
  // Writes the swing to `path` (GIF, MP4 or PNG sequence by the extension) and tells the user how it
  // went; true when written. A stop request ends it quietly (false).
  bool writeAnimation(const QString& path, const qx::AnimationSettings& settings);
  void stopAnimation() { animStop_ = true; }
  bool animating() const { return animating_; }
  bool animationPlayed() const { return animReady_; }
  // The proposed file name without folder and extension.
  QString proposedAnimationName(const qx::AnimationSettings& settings) const;
  // The MP4 frame folder of this process.
  static QString animationTempFolder();

  // Controls (objectNames are the control names the tests find them by).
  Viewer3dGlArea* glArea;
  QWidget* controlPanel;
  QLabel* heightLabel;
  QSlider* heightSlider;
  QLabel* heightValue;
  QLabel* shadeLabel;  // "Depth shading:" / "Thickness:"
  QSlider* shadeSlider;
  QLabel* shadeValue;
  QLabel* reliefLabel;  // "Relief contrast:" / "Point size:"
  QSlider* reliefSlider;
  QLabel* reliefValue;
  QLabel* smoothLabel;
  QSlider* smoothSlider;
  QLabel* smoothValue;
  QLabel* perspectiveLabel;
  QSlider* perspectiveSlider;
  QLabel* perspectiveValue;
  QLineEdit* rotationXEdit;
  QLineEdit* rotationYEdit;
  QLineEdit* rotationZEdit;
  QComboBox* stereoBox;
  QCheckBox* swapBox;
  QLineEdit* stereoAngleEdit;
  QComboBox* backgroundBox;
  QLineEdit* edgeEdit;
  QCheckBox* lightingBox;
  QPushButton* animateButton;
  QPushButton* savePlyButton;
  QPushButton* loadPlyButton;
  QLabel* logoLabel;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class Viewer3dGlArea;
  struct State;

  void buildPanel();
  void placeControls();
  void updateLogo();
  void enterModelMode();
  void enterCloudMode();
  void refreshValueTexts();
  void refreshRotationFields();
  void readRotationFields();
  void readEdgeField();
  void updateClearColour();
  void setHeightQuietly(int value);
  bool startGl();
  void say(const QString& text);
  void saveCloud();
  void loadCloud();

  void onHeightChanged(int value);
  void onShadeChanged(int value);
  void onReliefChanged(int value);
  void onSmoothChanged(int value);

  void initializeGl();
  void paintGl();
  void drawScene(double eyeOffset);
  void drawInterlaced(double angle, bool swapEyes);
  void drawLogo(int viewWidth, int viewHeight);
  QImage captureFrame();
  QString locateFfmpeg() const;
  void restoreAfterAnimation(float yaw, float pitch);

  std::unique_ptr<State> state_;
  int stencilBits_ = 0;
  bool glReady_ = false;
  bool stencilKnown_ = false;
  QPixmap logo_;
  QImage logoSource_;  // the logo at its own size, for the frames' texture
  unsigned logoTexture_ = 0;
  AnimationDialog* animationDialog_ = nullptr;
  bool animating_ = false, animStop_ = false, animReady_ = false, animHidden_ = false;
  bool capturing_ = false;
  int captureWidth_ = 0, captureHeight_ = 0;
};

}  // namespace qx::ui
