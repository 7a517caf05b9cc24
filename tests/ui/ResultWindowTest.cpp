// The result window: flip, synopsis with the image window, 3D inputs, copies and the interlaced
// stereo display.
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace qxtest {
namespace {

using qx::ui::PictureView;

// Each test gets a fresh WindowPair. stackResult puts a position picture and a flat depth map into
// the session's stack, marks both as present and shows them as a focus-stacking result.
class ResultWindow : public ::testing::Test {
 protected:
  WindowPair w;
  // The views are found by their object names, "Image0" in the result window and "Image1" in the
  // image window.
  PictureView* resultView() const { return w.resultWindow->findChild<PictureView*>("Image0"); }
  PictureView* imageView() const { return w.imageWindow->findChild<PictureView*>("Image1"); }
  void stackResult(int width = 300, int height = 200) {
    w.session.stack.resultImage = positionPicture(width, height);
    w.session.stack.depthMapImage = flatPicture(width, height, 0, 0, 200);
    w.session.stack.resultExists = w.session.stack.depthMapExists = true;
    // The operation matters: a double click flips the view for a focus stack but not for an
    // average.
    w.session.currentOperation = qx::Operation::FocusStacking;
    w.resultWindow->showResult();
  }
};

TEST_F(ResultWindow, StartsWithItsCaptions) {
  EXPECT_EQ(w.resultWindow->windowTitle(), "QUARNEX  -  R e s u l t");
  const std::pair<const char*, const char*> items[] = {
      {"Fullscreen1", "[Full/half screen]"},
      {"Fittoscreen1", "[Fit to window]"},
      {"Showfullsize1", "[ - ]"},
      {"N1001", "0%"},
      {"N1", "[ + ]"},
      {"Showcomposition1", "[&Flip view=] Result"},
      {"Synchrwimagewindow1", "[Synopsis =] OFF"},
      {"Usethisfor3Dview1", "Use this as stacking result for 3D ..."},
      {"Usethisimageasdepthmap1", "Use this as depth map for 3D ..."},
      {"Copy1", "Copy to image window"},
      {"Copytoclipboard1", "Copy to clipboard"},
      {"N3Dview1", "Make 3D images"},
      {"StereoSwap1", "[Swap L/R]"}};
  // ASSERT_NE stops at the first missing action and names it, so a caption is never read through a
  // null pointer.
  for (auto [name, caption] : items) {
    QAction* a = w.resultAction(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text(), caption) << name;
  }
  // Before any result, "Make 3D images" is disabled, and both stereo actions stay hidden until a
  // stereo view is started.
  EXPECT_FALSE(w.resultAction("N3Dview1")->isEnabled());
  EXPECT_FALSE(w.resultAction("StereoOff1")->isVisible());
  EXPECT_FALSE(w.resultAction("StereoSwap1")->isVisible());
  EXPECT_EQ(resultView()->toolTip(), "Quarnex resulting image");
}

TEST_F(ResultWindow, FlipBetweenResultAndDepthMapKeepsTheScroll) {
  stackResult(3000, 2000);
  EXPECT_EQ(w.resultWindow->windowTitle(), "QUARNEX: Result");
  // The scroll set on the result view must survive both flips unchanged, as (700, 400).
  w.resultWindow->setScroll({700, 400});
  w.resultAction("Showcomposition1")->trigger();
  EXPECT_EQ(w.resultWindow->windowTitle(), "QUARNEX: Depth map");
  EXPECT_EQ(w.resultAction("Showcomposition1")->text(), "[&Flip view=] Depth map");
  // Flipping swaps the shown picture for the session's depth map, and the caption and title follow
  // it.
  EXPECT_EQ(w.resultWindow->picture(), w.session.stack.depthMapImage);
  EXPECT_EQ(w.resultWindow->scroll(), (qx::ScrollPos{700, 400}));
  w.resultAction("Showcomposition1")->trigger();
  EXPECT_EQ(w.resultWindow->picture(), w.session.stack.resultImage);
  EXPECT_EQ(w.resultWindow->windowTitle(), "QUARNEX: Result");
}

TEST_F(ResultWindow, DoubleClickFlipsExceptForAnAverage) {
  stackResult();
  sendMouse(resultView(), QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  // The first double click flips from result to depth map.
  EXPECT_EQ(w.resultWindow->view(), qx::ResultView::DepthMap);
  w.session.currentOperation = qx::Operation::Averaging;
  sendMouse(resultView(), QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  // After switching to averaging, a second double click leaves the view on the depth map.
  EXPECT_EQ(w.resultWindow->view(), qx::ResultView::DepthMap);
}

TEST_F(ResultWindow, ZoomStepsAndFit) {
  stackResult(4000, 3000);
  // From 100%, "+" gives 125%, and the 4000 × 3000 picture is shown at 5000 × 3750.
  w.resultAction("N1")->trigger();
  EXPECT_EQ(w.session.view.resultZoom, 125);
  EXPECT_EQ(w.resultAction("N1001")->text(), "125%");
  EXPECT_EQ(resultView()->displaySize(), QSize(5000, 3750));
  // The fit action alternates. From 125% it first sets 100%, and the next trigger fits the picture
  // to the window (24% here). Its caption then offers 100% again.
  w.resultAction("Fittoscreen1")->trigger();
  EXPECT_EQ(w.session.view.resultZoom, 100);
  w.resultAction("Fittoscreen1")->trigger();
  EXPECT_EQ(w.session.view.resultZoom, 24);
  EXPECT_EQ(w.resultAction("Fittoscreen1")->text(), "[Set to 100%]");
}

// Synopsis couples the windows through the "Timer2" timer at 100 ms. Zoom is carried along at
// once, and scroll at each tick.
TEST_F(ResultWindow, SynopsisCouplesZoomAndScroll) {
  stackResult(3000, 2000);
  w.imageWindow->showPicture(positionPicture(3000, 2000));
  w.imageWindow->applyZoom(50);
  auto* synopsisTimer = w.resultWindow->findChild<QTimer*>("Timer2");
  ASSERT_NE(synopsisTimer, nullptr);
  w.resultAction("Synchrwimagewindow1")->trigger();
  // The ON and OFF captions differ in spacing from the initial "[Synopsis =] OFF", and each is
  // checked word for word.
  EXPECT_EQ(w.resultAction("Synchrwimagewindow1")->text(), "[Synopsis=]ON");
  EXPECT_TRUE(synopsisTimer->isActive());
  EXPECT_EQ(synopsisTimer->interval(), 100);
  // Switching on applies the image window's zoom to both.
  EXPECT_EQ(w.session.view.resultZoom, 50);
  EXPECT_EQ(resultView()->displaySize(), QSize(1500, 1000));
  // Zooming the image window carries the result window along.
  w.imageAction("N1")->trigger();
  EXPECT_EQ(w.session.view.resultZoom, 60);
  EXPECT_EQ(w.resultAction("N1001")->text(), "60%");
  EXPECT_EQ(w.resultAction("Fittoscreen1")->text(), "[Set to 100%]");
  EXPECT_EQ(resultView()->displaySize(), imageView()->displaySize());
  // A scroll of the image window reaches the result window at the next tick.
  w.imageWindow->setScroll({321, 123});
  // The tick is called directly so the test does not wait for the timer.
  w.resultWindow->synopsisTick();
  EXPECT_EQ(w.resultWindow->scroll(), (qx::ScrollPos{321, 123}));
  // Panning in the result window moves the image window.
  sendMouse(resultView(), QEvent::MouseButtonPress, QPoint(200, 200), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  sendMouse(resultView(), QEvent::MouseMove, QPoint(190, 180), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  sendMouse(resultView(), QEvent::MouseButtonRelease, QPoint(190, 180), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w.imageWindow->scroll(), (qx::ScrollPos{331, 143}));
  // Once synopsis is off the timer stops, and a later "+" in the image window leaves the result
  // zoom at 60.
  w.resultAction("Synchrwimagewindow1")->trigger();
  EXPECT_EQ(w.resultAction("Synchrwimagewindow1")->text(), "[Synopsis=] OFF");
  EXPECT_FALSE(synopsisTimer->isActive());
  w.imageAction("N1")->trigger();
  EXPECT_EQ(w.session.view.resultZoom, 60);
}

// The picture shown in the result window can be declared the stacking result, which also becomes
// the background image and is announced once for printing. It can also be declared the depth map,
// copied to the image window or copied to the clipboard.
TEST_F(ResultWindow, UseAsResultAndDepthMapAndCopies) {
  w.resultWindow->showPicture(positionPicture(40, 30));
  w.resultWindow->applyZoom();
  QSignalSpy print(w.resultWindow.get(), &qx::ui::ResultWindow::printResultAvailable);
  w.resultAction("Usethisfor3Dview1")->trigger();
  EXPECT_TRUE(w.session.stack.resultExists);
  EXPECT_EQ(w.session.stack.resultImage, positionPicture(40, 30));
  EXPECT_EQ(w.session.stack.backgroundImage, positionPicture(40, 30));
  EXPECT_EQ(print.count(), 1);
  // With a result but no depth map, "Make 3D images" stays disabled.
  EXPECT_FALSE(w.resultAction("N3Dview1")->isEnabled());  // no depth map yet
  w.resultWindow->showPicture(flatPicture(40, 30, 1, 2, 3));
  w.resultAction("Usethisimageasdepthmap1")->trigger();
  EXPECT_TRUE(w.session.stack.depthMapExists);
  EXPECT_EQ(w.session.stack.depthMapImage, flatPicture(40, 30, 1, 2, 3));
  // With a 3D views dialog listening, "Make 3D images" is offered now.
  QSignalSpy make3D(w.resultWindow.get(), &qx::ui::ResultWindow::make3DImagesRequested);
  // The enabled state is worked out again on request, here after the spy has been connected to
  // make3DImagesRequested.
  w.resultWindow->updateMake3D();
  EXPECT_TRUE(w.resultAction("N3Dview1")->isEnabled());

  QSignalSpy interactive(w.resultWindow.get(), &qx::ui::ResultWindow::interactive3DRequested);
  w.resultWindow->showInteractive3D();
  EXPECT_EQ(interactive.count(), 1);
  w.session.stack.depthMapExists = false;
  // Once the depth map is marked absent, nothing is emitted and a single information message
  // explains the refusal.
  w.resultWindow->showInteractive3D();
  EXPECT_EQ(interactive.count(), 1);
  ASSERT_EQ(w.host.informations.size(), 1u);
  EXPECT_EQ(w.host.informations[0], "Stacked image and/or depth map not defined");

  w.resultAction("Copy1")->trigger();
  // Copy to image window writes both the session's current image and the image window's picture.
  EXPECT_EQ(w.session.loaded.currentImage, flatPicture(40, 30, 1, 2, 3));
  EXPECT_EQ(w.imageWindow->picture(), flatPicture(40, 30, 1, 2, 3));
  w.resultAction("Copytoclipboard1")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
  // And the image window's copy to the right window declares the result.
  w.imageWindow->showPicture(positionPicture(20, 10));
  // With the image window at 200%, the 20 × 10 picture it copies is shown in the result window at
  // 40 × 20.
  w.session.view.imageZoom = 200;
  w.imageAction("Copytoresultwindow1")->trigger();
  EXPECT_EQ(w.session.stack.resultImage, positionPicture(20, 10));
  EXPECT_EQ(resultView()->displaySize(), QSize(40, 20));
}

// At 200%, the view point (21, 41) maps to picture point (10.5, 20.5), truncated to (10, 20), and
// the colour read there is emitted once.
TEST_F(ResultWindow, RightClickReadsTheResultColour) {
  stackResult();
  w.session.view.resultZoom = 200;
  w.resultWindow->applyZoom();
  QSignalSpy picked(w.resultWindow.get(), &qx::ui::ResultWindow::colourPicked);
  sendMouse(resultView(), QEvent::MouseButtonPress, QPoint(21, 41), Qt::RightButton, Qt::RightButton);
  sendMouse(resultView(), QEvent::MouseButtonRelease, QPoint(21, 41), Qt::RightButton, Qt::NoButton);
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked[0][0].value<QColor>(), QColor(99, 20, 10));  // (10.5 → 10, 20.5 → 20)
}

// The stereo display interlaces two eyes row by row, refreshed by "FStereoTimer" every 120 ms.
// Turning it off keeps the pair so it can be turned on again, and showing any other picture drops
// the pair.
TEST_F(ResultWindow, InterlacedStereoDisplay) {
  QSignalSpy interlaced(w.resultWindow.get(), &qx::ui::ResultWindow::interlacedChanged);
  const qx::Picture left = flatPicture(60, 40, 10, 10, 10), right = flatPicture(60, 40, 200, 200, 200);
  w.resultWindow->startStereoView(left, right);
  EXPECT_TRUE(w.resultWindow->stereoActive());
  EXPECT_EQ(w.resultAction("StereoOff1")->text(), "[Interlaced]= ON");
  EXPECT_TRUE(w.resultAction("StereoOff1")->isVisible());
  EXPECT_TRUE(w.resultAction("StereoSwap1")->isVisible());
  EXPECT_TRUE(w.resultWindow->findChild<QTimer*>("FStereoTimer")->isActive());
  EXPECT_EQ(w.resultWindow->findChild<QTimer*>("FStereoTimer")->interval(), 120);
  // Zoom 50 scales the 60 × 40 eyes to a 30 × 20 picture, which the view then shows without
  // further scaling.
  w.resultWindow->setZoom(50);
  w.resultWindow->applyZoom();
  const qx::Picture& shown = w.resultWindow->picture();
  ASSERT_EQ(shown.width(), 30);
  ASSERT_EQ(shown.height(), 20);
  EXPECT_EQ(resultView()->displaySize(), QSize(30, 20));  // shown 1:1
  // Rows alternate between the eyes; which eye lands on even screen rows follows the parity.
  const int parity = w.resultWindow->stereo().parity();
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(shown.pixel(0, y)[0], ((parity + y) % 2 == 0) ? 200 : 10) << y;  // swapped at start
  w.resultAction("StereoSwap1")->trigger();
  // Swap exchanges the eyes, so row 0 then shows the left eye (10) when the parity is 0.
  EXPECT_EQ(w.resultWindow->picture().pixel(0, 0)[0], parity == 0 ? 10 : 200);
  // Off: the first eye is shown at the zoom and the pair is kept.
  w.resultAction("StereoOff1")->trigger();
  EXPECT_FALSE(w.resultWindow->stereoActive());
  EXPECT_EQ(w.resultAction("StereoOff1")->text(), "[Interlaced]= OFF");
  EXPECT_TRUE(w.resultAction("StereoOff1")->isVisible());
  EXPECT_FALSE(w.resultAction("StereoSwap1")->isVisible());
  // Turned off, the window shows the left eye at 30 × 20 and hides Swap, but keeps the Interlaced
  // action visible.
  EXPECT_EQ(w.resultWindow->picture(), left);
  EXPECT_EQ(resultView()->displaySize(), QSize(30, 20));
  w.resultWindow->stereoTick();
  EXPECT_TRUE(w.resultWindow->stereo().available());
  // The pair is still available after a tick, so interlacing can be switched on again without a
  // new start.
  w.resultWindow->setInterlaced(true);
  EXPECT_TRUE(w.resultWindow->stereoActive());
  // Showing any other picture ends the stereo display.
  w.resultWindow->showPicture(flatPicture(5, 5, 1, 1, 1));
  EXPECT_FALSE(w.resultWindow->stereo().available());
  EXPECT_FALSE(w.resultAction("StereoOff1")->isVisible());
  // interlacedChanged fires at least on, off, on and off, and the last value is false.
  ASSERT_GE(interlaced.count(), 4);
  EXPECT_FALSE(interlaced.back()[0].toBool());
}

}  // namespace
}  // namespace qxtest
