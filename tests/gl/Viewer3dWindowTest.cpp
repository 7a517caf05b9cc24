// The interactive 3D window on a real OpenGL context: frames read back from the GL area (lighting,
// backgrounds, the two stereo modes, the cloud), the controls of the two modes, the messages, and
// what the mouse and the fields do to the camera.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "imaging/Picture.h"
#include "support/TestPaths.h"
#include "viewer3d/Camera.h"
#include "views3d/HoloCloud.h"
#include "viewer3d/ui/Viewer3dWindow.h"

// Gives gtest a readable form of QString, quoted UTF-8 text, so a failed EXPECT_EQ on a caption,
// message or field text prints the strings themselves.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using qx::ui::Viewer3dWindow;

// The model-mode caption, compared whole. The cloud caption checked later differs: it carries the
// point count and has no Shift-drag.
constexpr const char* kModelCaption =
    "QUARNEX - Interactive 3D  (drag = rotate, right-drag or Shift-drag = move, wheel = zoom, double-click = reset)";

// A w x h picture in a light colour ramp and a depth record shaped as a dome (highest in the
// middle), every pixel scored `score`.
struct Relief {
  // Both pictures have the same size. The colour ramp goes in colour, and depth holds the score in
  // channel 0 and the depth in channel 2.
  qx::Picture colour, depth;
};
// For 200 x 150 the centre pixel (100, 75) gets dx = dy = 0, so depth 0. The corner (0, 0) gets dx
// = dy = -1, so d2 = min(1, 2) = 1 and depth 255. The blue ramp runs from 150 to 249 and never
// wraps because x < w.
Relief dome(int w, int h, int score = 255) {
  Relief r{qx::Picture(w, h), qx::Picture(w, h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* c = r.colour.pixel(x, y);
      c[0] = static_cast<std::uint8_t>(150 + (x * 100) / w);  // blue
      c[1] = static_cast<std::uint8_t>(200 - (y * 50) / h);   // green
      c[2] = 230;                                             // red
      // These are offsets from the centre scaled to -1..1 along each axis, so the dome is an
      // ellipse that fits the picture whatever its aspect ratio.
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      // The clamp gives every pixel outside the inscribed ellipse the same rim depth of 255.
      const double d2 = std::min(1.0, dx * dx + dy * dy);
      std::uint8_t* d = r.depth.pixel(x, y);
      // This score is what MinimumContrastDecidesWhatIsForeground tests against the minimum
      // contrast. With score 100, a threshold of 50 draws the model and 200 does not.
      d[0] = static_cast<std::uint8_t>(score);
      d[2] = static_cast<std::uint8_t>(std::lround(255 * d2));  // centre near (0), rim deep
    }
  return r;
}

// The cloud is a side x side square of red points starting at (x0, y0). With side 20 that is 400
// points, the count the captions expect. The third value of add cycles through 0, 16, 32 for three
// layers. The red colour (255, 40, 40) is what the cloud test counts with red > 200 and green <
// 80.
std::shared_ptr<qx::HoloCloud> blockCloud(int w, int h, int layers, int x0, int y0, int side) {
  auto cloud = std::make_shared<qx::HoloCloud>();
  cloud->reset(w, h, layers, 1);
  for (int y = y0; y < y0 + side; ++y)
    for (int x = x0; x < x0 + side; ++x) cloud->add(x, y, ((x + y) % layers) * 16, 255, 40, 40);
  return cloud;
}

// Takes the largest difference over red, green and blue. Alpha is ignored.
int maxChannelDiff(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Counts the pixels that differ by more than 2 in some channel, so rounding noise between renders
// is not counted. b must be at least as large as a.
int differingPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (maxChannelDiff(a.pixel(x, y), b.pixel(x, y)) > 2) ++n;
  return n;
}

// Each test gets a fresh window whose dialog hooks are replaced by lambdas. Messages and errors
// are recorded instead of shown, and the z-axis field, minimum contrast and dialog colour are read
// from the fixture's fields. So a test steers the window by assigning those fields before a call.
class Viewer3dWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<Viewer3dWindow>();
    window->inform = [this](const QString& text) { messages.push_back(text); };
    window->errorBox = [this](const QString& text) { errors.push_back(text); };
    window->zAxisText = [this] { return zAxis; };
    window->writeZAxis = [this](int value) { zAxis = QString::number(value); };
    window->minContrastText = [this] { return minContrast; };
    // The dialog counts as set to "Colour" exactly when dialogColour is valid. A test switches
    // this just by assigning a colour.
    window->dialogUsesColour = [this] { return dialogColour.isValid(); };
    window->dialogColour = [this] { return dialogColour; };
    window->pushDialogDown = [this] { ++pushedDown; };
    window->dialogOnTopAgain = [this] { ++onTopAgain; };
    window->resize(900, 400 + Viewer3dWindow::kPanelHeight);
    window->move(40, 40);
  }
  // Hides the window, then destroys it, so no window outlives its test.
  void TearDown() override {
    window->hide();
    window.reset();
  }

  // The 25 is the height value the window falls back on when the z-axis field does not parse;
  // HeightFollowsAndFeedsTheZAxisField shows this with 40. processEvents runs the pending show and
  // paint events before the caller grabs a frame.
  bool showDome(int w = 200, int h = 150, int score = 255) {
    const Relief r = dome(w, h, score);
    const bool shown = window->showModel(r.colour, r.depth, 25);
    QCoreApplication::processEvents();
    return shown;
  }
  // Converted to RGB32 so pixel() can be compared directly with qRgb values. The size is in device
  // pixels, the GL area's size times its device pixel ratio.
  QImage frame() { return window->grabFrame().convertToFormat(QImage::Format_RGB32); }
  // setText does not emit editingFinished, and the window reacts to that signal, so it is emitted
  // by hand to apply the angle at once.
  void setRotationY(const char* text) {
    window->rotationYEdit->setText(text);
    Q_EMIT window->rotationYEdit->editingFinished();
  }
  void setEdge(const QString& text) {
    window->edgeEdit->setText(text);
    Q_EMIT window->edgeEdit->editingFinished();
  }
  // Sends the event directly and synchronously to the GL area, with both the local position and
  // its global mapping, so no real pointer or event queue is involved.
  void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), window->glArea->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(window->glArea, &event);
  }
  // A press, one move with the button held in the button state, and a release. The whole distance
  // therefore arrives as a single step, which the angle and pan checks rely on.
  void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
    mouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
    mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
  }
  // One wheel notch is 120 in the vertical angle delta. No pixel delta and no scroll phase are
  // given.
  void wheel(int delta, QPoint at) {
    QWheelEvent event(QPointF(at), window->glArea->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->glArea, &event);
  }
  // Asks whether the widget would show if the control panel were shown, so mode-dependent hiding
  // can be checked apart from the window's own visibility.
  bool visible(QWidget* w) const { return w->isVisibleTo(window->controlPanel); }

  std::unique_ptr<Viewer3dWindow> window;
  std::vector<QString> messages, errors;
  // Stands in for the dialog's z-axis field. writeZAxis stores back into it, so
  // HeightFollowsAndFeedsTheZAxisField can read what the slider wrote.
  QString zAxis = "25";
  QString minContrast = "0";
  QColor dialogColour;  // invalid: the dialog's background is not "Colour"
  // Count the calls of the two dialog-stacking hooks. The activation test checks both.
  int pushedDown = 0, onTopAgain = 0;
};

// --- GL start-up and the frames

TEST_F(Viewer3dWindowTest, ShowsTheModelOnAContextWithStencil) {
  ASSERT_TRUE(showDome());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->glReady());
  EXPECT_EQ(window->windowTitle(), kModelCaption);
  const QImage f = frame();
  // The grab has the GL area's size in device pixels, not the widget's logical size.
  ASSERT_EQ(f.size(), window->glArea->size() * window->glArea->devicePixelRatio());
  // A stencil buffer is what line-interlaced stereo needs. The fallback test removes it on
  // purpose.
  EXPECT_GE(window->stencilBits(), 1);
  EXPECT_TRUE(errors.empty());
  // Something besides the background is drawn in the middle: the relief.
  EXPECT_GT(maxChannelDiff(f.pixel(f.width() / 2, f.height() / 2), qRgb(128, 128, 128)), 20);
}

TEST_F(Viewer3dWindowTest, BackgroundListSetsTheClearColour) {
  // A valid colour puts the dialog's background on "Colour". That must make the list start at
  // entry 4 and clear to exactly this colour.
  dialogColour = QColor(10, 200, 30);
  ASSERT_TRUE(showDome());
  // With the dialog's background on "Colour" the list starts there.
  EXPECT_EQ(window->backgroundBox->currentIndex(), 4);
  struct Case {
    int index;
    QRgb expected;
  } cases[] = {
      {0, qRgb(128, 128, 128)},  // stack background without a background picture: grey
      {1, qRgb(128, 128, 128)},
      {2, qRgb(255, 255, 255)},
      {3, qRgb(0, 0, 0)},
      {4, qRgb(10, 200, 30)},
  };
  for (const Case& c : cases) {
    window->backgroundBox->setCurrentIndex(c.index);
    const QImage f = frame();
    // The model sits in the middle, so the corners, one pixel in from the edge, show only the
    // clear colour.
    for (const QPoint corner : {QPoint(1, 1), QPoint(f.width() - 2, f.height() - 2)})
      EXPECT_LE(maxChannelDiff(f.pixel(corner), c.expected), 1)
          << "entry " << c.index << " at " << corner.x() << "," << corner.y();
  }
}

TEST_F(Viewer3dWindowTest, LightingChangesTheRelief) {
  ASSERT_TRUE(showDome());
  const QImage unlit = frame();
  window->lightingBox->setChecked(true);
  // Turning lighting on must enable the relief slider.
  EXPECT_TRUE(window->reliefSlider->isEnabled());
  const QImage lit = frame();
  EXPECT_GT(differingPixels(unlit, lit), 2000);
  // The lights sit to the upper left of the viewer: the dome's upper left faces them more than its
  // lower right does.
  const int cx = lit.width() / 2, cy = lit.height() / 2;
  // These are two points 40 pixels left and 30 up from the centre, and the same distance right and
  // down.
  EXPECT_GT(qGray(lit.pixel(cx - 40, cy - 30)), qGray(lit.pixel(cx + 40, cy + 30)));
  // Relief contrast only changes the lit picture.
  window->reliefSlider->setValue(20);
  // The relief slider is moved only after lighting is on, so the change must show in the lit
  // frame.
  EXPECT_GT(differingPixels(lit, frame()), 100);
}

TEST_F(Viewer3dWindowTest, MinimumContrastDecidesWhatIsForeground) {
  struct Case {
    const char* minContrast;
    bool modelDrawn;
  } cases[] = {{"50", true}, {"200", false}, {"not a number", true}};
  for (const Case& c : cases) {
    // The threshold is read through minContrastText, so each case shows the dome anew with score
    // 100 to apply it. Unparsable text behaves like a low threshold: the model is drawn.
    minContrast = c.minContrast;
    ASSERT_TRUE(showDome(200, 150, 100));
    window->backgroundBox->setCurrentIndex(3);  // black
    const QImage f = frame();
    int drawn = 0;
    // Every 4th pixel in both directions is sampled. More than 100 non-black samples counts as
    // "model drawn".
    for (int y = 0; y < f.height(); y += 4)
      for (int x = 0; x < f.width(); x += 4)
        if (f.pixel(x, y) != qRgb(0, 0, 0)) ++drawn;
    EXPECT_EQ(drawn > 100, c.modelDrawn) << c.minContrast;
  }
}

// The anaglyph's red channel is the frame of one eye, its green and blue the other's.
TEST_F(Viewer3dWindowTest, AnaglyphSeparatesTheEyesByColour) {
  // The height starts from the z-axis field, here 100.
  zAxis = "100";
  ASSERT_TRUE(showDome());
  window->backgroundBox->setCurrentIndex(3);
  // The two eye views are expected to be the plain frames turned by half the stereo angle 20, that
  // is yaw +10 and -10. Those two reference frames are grabbed next.
  window->stereoAngleEdit->setText("20");
  setRotationY("10");
  const QImage plus = frame();
  setRotationY("-10");
  const QImage minus = frame();
  // If the two eyes looked alike, the channel checks below could pass even with the eyes swapped.
  // This guards against that.
  ASSERT_GT(differingPixels(plus, minus), 500);  // the two eyes see different pictures
  // Back to yaw 0, so that the stereo frame is rendered around the same centre as the references.
  setRotationY("0");

  for (const bool swap : {false, true}) {
    window->swapBox->setChecked(swap);
    window->stereoBox->setCurrentIndex(1);
    const QImage stereo = frame();
    // Without swap, red comes from the +10 view and green and blue from the -10 view. Swap
    // exchanges them.
    const QImage& redEye = swap ? minus : plus;
    const QImage& cyanEye = swap ? plus : minus;
    int wrong = 0;
    for (int y = 0; y < stereo.height(); ++y)
      for (int x = 0; x < stereo.width(); ++x) {
        const QRgb s = stereo.pixel(x, y);
        if (std::abs(qRed(s) - qRed(redEye.pixel(x, y))) > 2 ||
            std::abs(qGreen(s) - qGreen(cyanEye.pixel(x, y))) > 2 ||
            std::abs(qBlue(s) - qBlue(cyanEye.pixel(x, y))) > 2)
          ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "swap " << swap;
  }
}

// Line-interlaced stereo: even screen rows show one eye, odd rows the other.
TEST_F(Viewer3dWindowTest, InterlacedRowsAlternateWithTheScreenRow) {
  zAxis = "100";
  ASSERT_TRUE(showDome());
  window->backgroundBox->setCurrentIndex(3);
  window->stereoAngleEdit->setText("20");
  setRotationY("10");
  const QImage plus = frame();
  setRotationY("-10");
  const QImage minus = frame();
  setRotationY("0");
  ASSERT_GE(window->stencilBits(), 1);

  for (const bool swap : {false, true}) {
    window->swapBox->setChecked(swap);
    window->stereoBox->setCurrentIndex(2);
    const QImage stereo = frame();
    // Parity is taken from the screen row. With the GL area's top at global y 41, widget row 0 is
    // an odd screen row, so it must show oddEye.
    const int top = window->glArea->mapToGlobal(QPoint(0, 0)).y();
    // Rows marked in the stencil (even screen rows) get s A / 2, s = -1 without the swap.
    const QImage& evenEye = swap ? plus : minus;
    const QImage& oddEye = swap ? minus : plus;
    int rowsChecked = 0, wrongRows = 0;
    for (int y = 0; y < stereo.height(); ++y) {
      const QImage& expected = ((top + y) % 2 == 0) ? evenEye : oddEye;
      const QImage& other = ((top + y) % 2 == 0) ? oddEye : evenEye;
      bool eyesDiffer = false, wrong = false;
      for (int x = 0; x < stereo.width(); ++x) {
        if (maxChannelDiff(expected.pixel(x, y), other.pixel(x, y)) > 2) eyesDiffer = true;
        if (maxChannelDiff(stereo.pixel(x, y), expected.pixel(x, y)) > 2) wrong = true;
      }
      // Rows where both eyes agree, such as rows showing only background, cannot tell which eye
      // was drawn, so they are skipped. rowsChecked > 50 makes sure enough rows were actually
      // tested.
      if (!eyesDiffer) continue;
      ++rowsChecked;
      if (wrong) ++wrongRows;
    }
    EXPECT_GT(rowsChecked, 50) << "swap " << swap;
    EXPECT_EQ(wrongRows, 0) << "swap " << swap;
  }
  // With a stencil present, interlacing needs no message.
  EXPECT_TRUE(messages.empty());
}

TEST_F(Viewer3dWindowTest, InterlacedWithoutStencilFallsBackOnceWithTheMessage) {
  ASSERT_TRUE(showDome());
  const QImage plain = frame();
  // This stands for a driver without a stencil buffer.
  window->setStencilBits(0);
  window->stereoBox->setCurrentIndex(2);
  const QImage fallback = frame();
  // The message and the switch back to entry 0 are only expected after a short wait, so they come
  // through the event loop after the frame.
  QTest::qWait(20);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Line-interlaced stereo needs a stencil buffer, which this graphics driver does not provide.");
  EXPECT_EQ(window->stereoBox->currentIndex(), 0);
  // The fallback draws the same picture as plain mono.
  EXPECT_EQ(differingPixels(plain, fallback), 0);
  // A second attempt says it again.
  window->stereoBox->setCurrentIndex(2);
  // Grabbing a frame draws interlaced again and again finds no stencil, so the message comes once
  // per attempt.
  frame();
  QTest::qWait(20);
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(Viewer3dWindowTest, CloudPointsAreDrawnAndCaptioned) {
  // The block covers x and y from 5 to 24 of a 100 x 80 cloud: 400 points.
  auto cloud = blockCloud(100, 80, 3, 5, 5, 20);
  ASSERT_TRUE(window->showCloud(cloud));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->cloudMode());
  EXPECT_EQ(window->windowTitle(),
            "QUARNEX - Interactive hologram (400 points)  (drag = rotate, right-drag = move, wheel = zoom, "
            "double-click = reset)");
  window->backgroundBox->setCurrentIndex(3);
  const QImage f = frame();
  int red = 0;
  for (int y = 0; y < f.height(); ++y)
    for (int x = 0; x < f.width(); ++x)
      if (qRed(f.pixel(x, y)) > 200 && qGreen(f.pixel(x, y)) < 80) ++red;
  EXPECT_GT(red, 100);
  // Lighting never applies to a cloud: the frame stays the same.
  window->lightingBox->setChecked(true);
  EXPECT_EQ(differingPixels(f, frame()), 0);
  // An edge that hides the block (30 % of 100 x 80: x below 30, y below 24) leaves an empty view,
  // the count still in the caption.
  setEdge("30");
  const QImage empty = frame();
  int lit = 0;
  for (int y = 0; y < empty.height(); ++y)
    for (int x = 0; x < empty.width(); ++x)
      if (empty.pixel(x, y) != qRgb(0, 0, 0)) ++lit;
  EXPECT_EQ(lit, 0);
  EXPECT_TRUE(window->windowTitle().startsWith("QUARNEX - Interactive hologram (400 points)"));
}

// --- controls and messages

TEST_F(Viewer3dWindowTest, ControlsFollowTheMode) {
  ASSERT_TRUE(showDome());
  // In model mode the relief slider, the save button and the lighting box are hidden, while
  // smoothing and PLY loading are shown.
  EXPECT_FALSE(visible(window->reliefSlider));
  EXPECT_TRUE(visible(window->smoothSlider));
  EXPECT_FALSE(visible(window->savePlyButton));
  EXPECT_TRUE(visible(window->loadPlyButton));
  EXPECT_FALSE(visible(window->lightingBox));
  EXPECT_EQ(window->shadeLabel->text(), "Depth shading:");
  EXPECT_EQ(window->smoothValue->text(), "off");
  EXPECT_EQ(window->shadeValue->text(), "20 %");
  // The perspective controls take the hidden relief controls' place.
  EXPECT_EQ(window->perspectiveSlider->geometry(), window->reliefSlider->geometry());
  EXPECT_EQ(window->perspectiveLabel->geometry(), window->reliefLabel->geometry());
  // The shade slider is set to 40 in model mode so that the return to model mode can be checked to
  // bring that value back.
  EXPECT_EQ(window->controlPanel->height(), 126);
  window->shadeSlider->setValue(40);

  ASSERT_TRUE(window->showCloud(blockCloud(100, 80, 3, 10, 10, 10)));
  EXPECT_TRUE(visible(window->reliefSlider));
  EXPECT_FALSE(visible(window->smoothSlider));
  EXPECT_TRUE(visible(window->savePlyButton));
  EXPECT_EQ(window->shadeLabel->text(), "Thickness:");
  EXPECT_EQ(window->reliefLabel->text(), "Point size:");
  // Cloud mode has its own starting values: shade 20 reads "1.0 L" and relief 2 reads "1.5 px".
  EXPECT_EQ(window->shadeSlider->value(), 20);
  EXPECT_EQ(window->reliefSlider->value(), 2);
  EXPECT_EQ(window->shadeValue->text(), "1.0 L");
  EXPECT_EQ(window->reliefValue->text(), "1.5 px");
  // With the relief controls visible, the perspective controls move to these fixed x positions
  // instead of sharing the relief controls' place.
  EXPECT_EQ(window->perspectiveLabel->x(), 250);
  EXPECT_EQ(window->perspectiveSlider->x(), 316);
  EXPECT_EQ(window->perspectiveValue->x(), 418);
  window->shadeSlider->setValue(60);

  // Each mode gets its own slider values back.
  ASSERT_TRUE(showDome());
  EXPECT_EQ(window->shadeSlider->value(), 40);
  EXPECT_EQ(window->shadeLabel->text(), "Depth shading:");
  ASSERT_TRUE(window->showCloud(blockCloud(100, 80, 3, 10, 10, 10)));
  EXPECT_EQ(window->shadeSlider->value(), 60);
}

TEST_F(Viewer3dWindowTest, RefusedInputsSayWhy) {
  struct Case {
    int w, h;
    const char* message;
  } cases[] = {
      {0, 0, "No stacked image / depth map available yet."},
      {1600, 1, "Image too small for a 3D model."},
      {1, 300, "Image too small for a 3D model."},
  };
  for (const Case& c : cases) {
    messages.clear();
    // Width 0 stands for "nothing available yet" and passes empty pictures. 1600 x 1 and 1 x 300
    // are refused for size, whichever side is short.
    const Relief r = c.w > 0 ? dome(c.w, c.h) : Relief{};
    EXPECT_FALSE(window->showModel(r.colour, r.depth, 25));
    ASSERT_EQ(messages.size(), 1u) << c.w << "x" << c.h;
    EXPECT_EQ(messages[0], c.message);
  }
  messages.clear();
  EXPECT_FALSE(window->showCloud(nullptr));
  // The null cloud and the empty cloud each add one message; only the empty cloud's text is
  // checked. After all refusals the window has never been shown.
  EXPECT_FALSE(window->showCloud(std::make_shared<qx::HoloCloud>()));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "No hologram points found. Try a lower minimum contrast.");
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Viewer3dWindowTest, HeightFollowsAndFeedsTheZAxisField) {
  struct Case {
    const char* zAxis;
    int expected;
  } cases[] = {{"60", 60}, {"500", 200}, {"abc", 40}};
  for (const Case& c : cases) {
    zAxis = c.zAxis;
    const Relief r = dome(200, 150);
    ASSERT_TRUE(window->showModel(r.colour, r.depth, 40));
    EXPECT_EQ(window->heightSlider->value(), c.expected) << c.zAxis;
  }
  const QImage before = frame();
  // Moving the slider writes its value back through writeZAxis and redraws the relief.
  window->heightSlider->setValue(150);
  EXPECT_EQ(zAxis, "150");
  EXPECT_EQ(window->heightValue->text(), "150 %");
  EXPECT_GT(differingPixels(before, frame()), 100);
  // Smoothing reshapes the relief too (seen from the side), and says its radius.
  window->rotationXEdit->setText("70");
  Q_EMIT window->rotationXEdit->editingFinished();
  const QImage side = frame();
  window->smoothSlider->setValue(20);
  EXPECT_EQ(window->smoothValue->text(), "20");
  EXPECT_GT(differingPixels(side, frame()), 100);
}

TEST_F(Viewer3dWindowTest, EdgeFieldReadsBothSeparatorsAndHidesTheBorder) {
  ASSERT_TRUE(showDome());
  // A new model starts with an edge of 3.
  EXPECT_EQ(window->edgeEdit->text(), "3");
  window->backgroundBox->setCurrentIndex(3);
  const QImage narrow = frame();
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"10,5", "10.5"}, {"abc", "10.5"}, {"70", "49"}, {"30", "30"}};
  for (const Case& c : cases) {
    setEdge(c.typed);
    EXPECT_EQ(window->edgeEdit->text(), c.shown) << c.typed;
  }
  EXPECT_GT(differingPixels(narrow, frame()), 1000);  // a wide border is no longer drawn
  // A user who writes decimal commas reads them back so.
  window->decimalComma = true;
  setEdge("12.5");
  EXPECT_EQ(window->edgeEdit->text(), "12,5");
}

TEST_F(Viewer3dWindowTest, CloudGoesToAPlyFileAndComesBack) {
  const std::filesystem::path folder = qxtest::scratchDir("viewer3d_window_ply");
  std::filesystem::create_directories(folder);
  // Every dialog and folder hook is replaced. Dialogs are recorded as "title @ start" and return
  // answer, and programCloud is created on first use and stands for the program's own cloud.
  window->currentFolder = [&] { return QString::fromStdString(folder.string()); };
  std::vector<QString> dialogs;
  QString answer;
  window->askSavePath = [&](const QString& title, const QString& start, const QString&) {
    dialogs.push_back(title + " @ " + start);
    return answer;
  };
  window->askOpenPath = [&](const QString& title, const QString&, const QString&) {
    dialogs.push_back(title);
    return answer;
  };
  std::shared_ptr<qx::HoloCloud> programCloud;
  window->programCloud = [&] {
    if (!programCloud) programCloud = std::make_shared<qx::HoloCloud>();
    return programCloud;
  };

  // Outside cloud mode there is nothing to save.
  ASSERT_TRUE(showDome());
  window->savePlyButton->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "There is no point cloud to save.");

  ASSERT_TRUE(window->showCloud(blockCloud(100, 80, 3, 5, 5, 20)));
  // The given path has no extension; the file must appear as points.ply.
  answer = QString::fromStdString((folder / "points").string());  // the extension is added
  window->savePlyButton->click();
  ASSERT_EQ(dialogs.size(), 1u);
  // The save dialog starts at hologram_points.ply in the current folder.
  EXPECT_EQ(dialogs[0], "Save point cloud @ " + QString::fromStdString((folder / "hologram_points.ply").string()));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "400 points saved.\nx, y in pixels, z in image layers (first image = 0, deeper = negative).");
  ASSERT_TRUE(std::filesystem::exists(folder / "points.ply"));

  // Loaded back into the program's cloud and shown; a file that is no PLY is refused.
  ASSERT_TRUE(showDome());
  answer = QString::fromStdString((folder / "points.ply").string());
  // Loading fills the program's cloud, which must end up with the same 400 points, and switches
  // the window to cloud mode.
  window->loadPlyButton->click();
  ASSERT_NE(programCloud, nullptr);
  EXPECT_EQ(programCloud->count, 400);
  EXPECT_TRUE(window->cloudMode());
  EXPECT_TRUE(window->windowTitle().startsWith("QUARNEX - Interactive hologram (400 points)"));
  {
    // Writes a text file with a .ply name, which the loader must refuse.
    std::ofstream(folder / "not.ply") << "hello\n";
  }
  answer = QString::fromStdString((folder / "not.ply").string());
  window->loadPlyButton->click();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[2], "The point cloud could not be loaded: This is not a PLY file.");
  EXPECT_EQ(programCloud->count, 400);  // a failed load leaves the cloud as it was
}

// --- mouse

TEST_F(Viewer3dWindowTest, DragRotatesAndShowsTheAngles) {
  ASSERT_TRUE(showDome());
  const QImage before = frame();
  // 40 pixels right and 20 down give yaw 20 and pitch 10, half a degree per pixel.
  drag({100, 100}, {140, 120});
  EXPECT_EQ(window->rotationXEdit->text(), "10");
  EXPECT_EQ(window->rotationYEdit->text(), "20");
  EXPECT_EQ(window->rotationZEdit->text(), "0");
  EXPECT_GT(differingPixels(before, frame()), 500);
  // 400 pixels down would be 200 degrees; pitch is clamped at 89.
  drag({100, 100}, {100, 500});  // pitch stops at 89
  EXPECT_EQ(window->rotationXEdit->text(), "89");
  // 720 pixels add 360 degrees to the yaw of 20. The field shows 380 folded back to 20.
  drag({100, 100}, {820, 100});  // yaw 380 is shown as 20
  EXPECT_EQ(window->rotationYEdit->text(), "20");
}

TEST_F(Viewer3dWindowTest, ShiftOrRightDragMovesAndDoubleClickResets) {
  ASSERT_TRUE(showDome());
  const float radius = window->modelRadius();
  for (const auto& [button, modifiers] :
       {std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)},
        std::pair{Qt::RightButton, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
    // Each button resets yaw to 0 first, so that a pan which rotated by mistake would show.
    setRotationY("0");
    const qx::Camera start = window->camera();
    // 30 pixels right and 20 up must raise both panX and panY without touching yaw.
    drag({100, 100}, {130, 80}, button, modifiers);
    const qx::Camera& c = window->camera();
    EXPECT_GT(c.panX, start.panX);
    EXPECT_GT(c.panY, start.panY);  // up on the screen is up in the view
    EXPECT_EQ(c.yaw, start.yaw);
    EXPECT_EQ(window->rotationYEdit->text(), "0");
  }
  // Two notches zoom in and the drag turns yaw to 20 before the double-click. The reset clears pan
  // and zoom, with distance back to 2.2 radii, but keeps the yaw.
  wheel(240, {10, 10});
  drag({100, 100}, {140, 100});  // a rotation, kept by the reset
  mouse(QEvent::MouseButtonDblClick, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(window->camera().panX, 0);
  EXPECT_EQ(window->camera().panY, 0);
  EXPECT_FLOAT_EQ(window->camera().distance, 2.2f * radius);
  EXPECT_EQ(window->camera().yaw, 20);
}

// A new model or cloud of the same size in the same mode keeps the view; anything else starts afresh.
TEST_F(Viewer3dWindowTest, SameSizedInputKeepsTheCamera) {
  struct Step {
    const char* input;  // "dome WxH" or "cloud WxH"
    bool kept;
  } steps[] = {
      {"dome 200x150", false}, {"dome 200x150", true},  {"dome 240x150", false}, {"cloud 100x80", false},
      {"cloud 100x80", true},  {"cloud 120x80", false}, {"dome 240x150", false},
  };
  for (const Step& step : steps) {
    int w = 0, h = 0;
    // The input string is parsed as a cloud first, then as a dome. The same w x h goes to
    // blockCloud or to the dome.
    const bool cloud = std::sscanf(step.input, "cloud %dx%d", &w, &h) == 2;
    if (!cloud) std::sscanf(step.input, "dome %dx%d", &w, &h);
    ASSERT_TRUE(cloud ? window->showCloud(blockCloud(w, h, 3, 5, 5, 20)) : showDome(w, h)) << step.input;
    EXPECT_EQ(window->camera().yaw != 0, step.kept) << step.input;
    EXPECT_EQ(window->rotationYEdit->text() != "0", step.kept) << step.input;
    drag({100, 100}, {140, 100});  // yaw 20 for the next step
  }
}

TEST_F(Viewer3dWindowTest, WheelZoomStopsAtItsLimits) {
  ASSERT_TRUE(showDome());
  const float radius = window->modelRadius();
  const QPoint centre(window->glArea->width() / 2, window->glArea->height() / 2);
  const float start = window->camera().distance;
  wheel(120, centre);
  // One notch toward the model shortens the distance by 0.1 radius.
  EXPECT_NEAR(window->camera().distance, start - 0.1f * radius, 1e-3 * radius);
  // 100 notches cover 10 radii, more than the span from 0.3 to 8 radii. So each loop reaches its
  // clamp.
  for (int i = 0; i < 100; ++i) wheel(120, centre);
  EXPECT_NEAR(window->camera().distance, 0.3f * radius, 1e-3 * radius);
  for (int i = 0; i < 200; ++i) wheel(-120, centre);
  EXPECT_NEAR(window->camera().distance, 8.0f * radius, 1e-3 * radius);
  // Zooming at the centre moves nothing sideways.
  EXPECT_EQ(window->camera().panX, 0);
  EXPECT_EQ(window->camera().panY, 0);
}

// --- the window among the others

TEST_F(Viewer3dWindowTest, ActivationPushesTheDialogDownAndClosingRaisesIt) {
  ASSERT_TRUE(showDome());
  // The wait lets the activation that comes with showing pass before the count is taken.
  QTest::qWait(20);
  const int before = pushedDown;
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window.get(), &activate);
  QTest::qWait(20);
  // An explicit WindowActivate must push the dialog down once more, after the event loop has run.
  EXPECT_EQ(pushedDown, before + 1);
  EXPECT_EQ(onTopAgain, 0);
  // Closing must bring the dialog back on top once, and only hide the window. Showing again then
  // reuses the same window and GL context.
  window->close();
  EXPECT_EQ(onTopAgain, 1);
  EXPECT_FALSE(window->isVisible());
  // Kept: showing again works on the same window and context.
  ASSERT_TRUE(showDome());
  EXPECT_TRUE(window->glReady());
}

}  // namespace
