// The image window driven through its menu items and mouse events.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "imaging/codecs/ImageIO.h"
#include "support/TestPaths.h"
#include "windows/ui/ZoomDialog.h"

namespace qxtest {
namespace {

using qx::ui::PictureView;

// Each test gets a fresh WindowPair. view() finds the window's PictureView by its object name, and
// show() displays a picture and then sets the zoom, 100 unless another value is given.
class ImageWindow : public ::testing::Test {
 protected:
  WindowPair w;
  PictureView* view() const { return w.imageWindow->findChild<PictureView*>("Image1"); }
  void show(const qx::Picture& p, double zoom = 100) {
    w.imageWindow->showPicture(p);
    w.imageWindow->applyZoom(zoom);
  }
};

TEST_F(ImageWindow, StartsWithItsCaptionsAndHiddenUndo) {
  EXPECT_EQ(w.imageWindow->windowTitle(), "QUARNEX - Selected  I m a g e");
  EXPECT_EQ(w.imageWindow->objectName(), "Form3");
  const std::pair<const char*, const char*> items[] = {
      {"Fullscreen1", "[Full/half screen]"}, {"Fitscreen1", "[Fit to window]"}, {"Showfullsize1", "[ - ]"},
      {"N1001", "0%"},                       {"N1", "[+]"},                     {"Prev1", "<- prev."},
      {"Next1", "next->"},                   {"Copyselection1", "Copy to clipboard"},
      {"C1", "Crop all marked images"},      {"Copytoresultwindow1", "Copy to right window (= stacked image) "},
      {"Exportdepthmapasgreyimage1", "Export depth map as grey bitmap"}, {"UndoCtrlZ1", "Undo"}};
  // Each listed action must exist under its object name and carry exactly its caption.
  for (auto [name, caption] : items) {
    QAction* a = w.imageAction(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text(), caption) << name;
  }
  // Undo starts hidden, and the mouse menu names the rectangle mode.
  EXPECT_FALSE(w.imageAction("UndoCtrlZ1")->isVisible());
  EXPECT_EQ(w.imageWindow->findChild<QMenu*>("MouseRectangle1")->title(), "[Mouse =] Rectangle");
}

TEST_F(ImageWindow, FitToggleAndZoomSteps) {
  show(qx::Picture(4000, 3000));
  // 24% of 4000 × 3000 gives the 960 × 720 display, which fits the window. The caption then offers
  // the way back to 100.
  w.imageAction("Fitscreen1")->trigger();  // at 100: fit the 1000 × 800 window
  EXPECT_EQ(w.session.view.imageZoom, 24);
  EXPECT_EQ(w.imageAction("N1001")->text(), "24%");
  EXPECT_EQ(w.imageAction("Fitscreen1")->text(), "[Set to 100%]");
  EXPECT_EQ(view()->displaySize(), QSize(960, 720));
  EXPECT_EQ(view()->penWidth(), 8);
  // From 24, [+] steps to 29. The wheel notches below move through the same zoom steps.
  w.imageAction("N1")->trigger();
  EXPECT_EQ(w.session.view.imageZoom, 29);
  sendWheel(view(), +1);  // 29 → 34
  sendWheel(view(), +1);  // 34 → 44
  EXPECT_EQ(w.session.view.imageZoom, 44);
  sendWheel(view(), -1);                   // 44 → 34
  // [ - ] steps down the same way as a negative wheel notch: 34 back to 24.
  w.imageAction("Showfullsize1")->trigger();  // 34 → 24
  EXPECT_EQ(w.session.view.imageZoom, 24);
  w.imageAction("Fitscreen1")->trigger();  // away from 100: back to 100
  EXPECT_EQ(w.session.view.imageZoom, 100);
  EXPECT_EQ(w.imageAction("Fitscreen1")->text(), "[Fit to window]");
  EXPECT_EQ(view()->displaySize(), QSize(4000, 3000));
  // Zooming out stops at 5 %.
  w.imageWindow->applyZoom(5);
  w.imageAction("Showfullsize1")->trigger();
  EXPECT_EQ(w.session.view.imageZoom, 5);
}

TEST_F(ImageWindow, ExactZoomDialog) {
  show(qx::Picture(400, 300));
  // The zoom dialog is modal, so the answer is queued with a zero-time single shot. It runs inside
  // the dialog's event loop once the action opens it, checks the title and the prefilled 100, then
  // types and presses OK.
  const auto answer = [](const QString& text) {
    QTimer::singleShot(0, [text] {
      auto* dialog = qobject_cast<qx::ui::ZoomDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "QUARNEX - Zoom");
      EXPECT_EQ(dialog->findChild<QLineEdit*>("EdZoom")->text(), "100");
      dialog->findChild<QLineEdit*>("EdZoom")->setText(text);
      dialog->findChild<QPushButton*>("BnOK")->click();
    });
  };
  // Surrounding spaces are accepted: 250% turns 400 × 300 into a 1000 × 750 display.
  answer(" 250 ");
  w.imageAction("N1001")->trigger();
  EXPECT_EQ(w.session.view.imageZoom, 250);
  EXPECT_EQ(view()->displaySize(), QSize(1000, 750));
  w.imageWindow->applyZoom(100);
  // 1601 is above the allowed 1600, so the zoom stays at 100 and one information message is given.
  answer("1601");
  w.imageAction("N1001")->trigger();
  EXPECT_EQ(w.session.view.imageZoom, 100);
  ASSERT_EQ(w.host.informations.size(), 1u);
  EXPECT_EQ(w.host.informations[0], "Please enter a whole number between 1 and 1600.");
}

TEST_F(ImageWindow, PixelReadoutCaption) {
  // At 200%, view point (14, 21) maps to pixel (7, 10): 14 / 2 = 7, and 21 / 2 = 10.5 rounds down
  // to 10.
  show(positionPicture(100, 80), 200);
  sendMouse(view(), QEvent::MouseMove, QPoint(14, 21), Qt::NoButton, Qt::NoButton);  // (7, 10.5 → 10)
  EXPECT_EQ(w.imageWindow->windowTitle(), "Q U A R N E X  Image window X/Y: 7/10 R/G/B: 99/10/7");
  // At 200%, view point (0, 40) maps to pixel (0, 20).
  sendMouse(view(), QEvent::MouseMove, QPoint(0, 40), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(w.imageWindow->windowTitle(), "Q U A R N E X  Image window X/Y: 0/20 R/G/B: 0/0/0");
}

TEST_F(ImageWindow, RectangleWithRatioCopyAndCrop) {
  show(positionPicture(200, 150));
  // With a crop ratio set, a drag from (40, 20) to (90, 37) gives 16 × 17, not the 50 × 17 the
  // mouse covers. The press alone shows its origin and leaves Crop disabled until the rectangle
  // has a size.
  w.session.options.cropRatio = 16;
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(40, 20), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(w.imageWindow->windowTitle(), "Xo/Yo: 40/20");
  EXPECT_FALSE(w.imageAction("Cropselection1")->isEnabled());
  sendMouse(view(), QEvent::MouseMove, QPoint(90, 37), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(w.imageWindow->windowTitle(), "X/Y: 40/20 W/H: 16/17");
  EXPECT_TRUE(w.imageAction("Cropselection1")->isEnabled());
  EXPECT_TRUE(view()->hasRubberBand());
  // Dragging upward gives a negative width rounded toward zero.
  sendMouse(view(), QEvent::MouseMove, QPoint(90, 3), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(w.imageWindow->windowTitle(), "X/Y: 40/20 W/H: -16/-17");
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(90, 3), Qt::LeftButton, Qt::NoButton);

  // The negative rectangle is copied normalized: x from 40 − 16 = 24 to 39 and y from 20 − 17 = 3
  // to 19, which is 16 × 17 pixels.
  w.imageAction("Copyselection1")->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(16, 17));
  EXPECT_EQ(qRed(copied.pixel(0, 0)), 99);
  EXPECT_EQ(qBlue(copied.pixel(0, 0)), 24);     // left column x0 − 16
  EXPECT_EQ(qGreen(copied.pixel(0, 0)), 3);    // top row y0 − 17
  EXPECT_EQ(qBlue(copied.pixel(15, 16)), 39);  // right and bottom edges exclusive
  EXPECT_EQ(qGreen(copied.pixel(15, 16)), 19);
  // Copying collapses the selection.
  EXPECT_FALSE(w.imageWindow->selection().exists());
  EXPECT_FALSE(w.imageAction("Cropselection1")->isEnabled());
  // Without a selection the whole picture goes to the clipboard.
  w.imageAction("Copyselection1")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(200, 150));
}

TEST_F(ImageWindow, UndoAfterCropBringsTheUncroppedPictureBack) {
  const auto dir = scratchDir("ui_crop_undo");
  // currentFolder and saveAsExtension decide where and in which format the crop is saved: here
  // clip-01.bmp in the scratch folder.
  w.session.currentFolder = dir.string() + "/";
  w.session.naming.saveAsExtension = ".bmp";
  const qx::Picture before = positionPicture(200, 150);
  w.session.loaded.currentImage = before;
  show(before);
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(40, 20), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(90, 60), Qt::NoButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(90, 60), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(w.imageAction("UndoCtrlZ1")->isVisible());
  // The drag from 40 to 90 and from 20 to 60 crops 50 × 40 pixels. The crop's first pixel comes
  // from column 40, and cropping makes Undo visible.
  w.imageAction("Cropselection1")->trigger();
  ASSERT_EQ(w.imageWindow->picture().width(), 50);
  ASSERT_EQ(w.imageWindow->picture().height(), 40);
  EXPECT_EQ(w.imageWindow->picture().pixel(0, 0)[0], 40);
  EXPECT_TRUE(std::filesystem::exists(dir / "clip-01.bmp"));
  EXPECT_TRUE(w.imageAction("UndoCtrlZ1")->isVisible());
  // Ctrl+Z: the whole picture again, in the window and in CurrentImage, at its size.
  QApplication::setActiveWindow(w.imageWindow.get());
  QTest::keyClick(w.imageWindow.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.imageWindow->picture(), before);
  EXPECT_EQ(w.session.loaded.currentImage, before);
  EXPECT_EQ(w.session.loaded.width, 200);
  EXPECT_EQ(w.session.loaded.height, 150);
  EXPECT_EQ(view()->displaySize(), QSize(200, 150));
  EXPECT_FALSE(w.imageAction("UndoCtrlZ1")->isVisible());
  // One undo empties the ring, and Undo is hidden again.
  EXPECT_TRUE(w.imageWindow->undoRing().empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "clip-01.bmp"));  // the saved crop stays
}

TEST_F(ImageWindow, PasteOnlyWithAPictureOnTheClipboard) {
  show(positionPicture(50, 40));
  QGuiApplication::clipboard()->setText("not a picture");
  QMenu* edit = w.imageWindow->findChild<QMenu*>("Edit1");
  // Invoking aboutToShow runs the check the menu runs when it opens. With text on the clipboard,
  // Paste stays disabled.
  QMetaObject::invokeMethod(edit, "aboutToShow");
  EXPECT_FALSE(w.imageAction("Paste1")->isEnabled());
  w.imageAction("Paste1")->trigger();  // a disabled action does nothing
  EXPECT_EQ(w.imageWindow->picture().width(), 50);
  w.imageWindow->paste();  // even when called directly
  EXPECT_EQ(w.imageWindow->picture().width(), 50);

  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  // A 30 × 20 image on the clipboard enables Paste. Pasting shows its size in the title, makes it
  // CurrentImage, and emits saveResultAvailable once.
  QGuiApplication::clipboard()->setImage(img);
  QMetaObject::invokeMethod(edit, "aboutToShow");
  ASSERT_TRUE(w.imageAction("Paste1")->isEnabled());
  QSignalSpy saveEnabled(w.imageWindow.get(), &qx::ui::ImageWindow::saveResultAvailable);
  w.imageAction("Paste1")->trigger();
  EXPECT_EQ(w.imageWindow->windowTitle(), "W/H: 30/20");
  EXPECT_EQ(w.session.loaded.currentImage.width(), 30);
  EXPECT_EQ(w.imageWindow->picture().pixel(5, 5)[2], 10);  // red
  EXPECT_EQ(w.imageWindow->picture().pixel(5, 5)[0], 30);  // blue
  EXPECT_EQ(saveEnabled.count(), 1);
  // Undo brings the picture from before the paste back.
  ASSERT_TRUE(w.imageAction("UndoCtrlZ1")->isVisible());
  w.imageAction("UndoCtrlZ1")->trigger();
  // Undo restores the 50 × 40 picture both in the window and in CurrentImage.
  EXPECT_EQ(w.imageWindow->picture(), positionPicture(50, 40));
  EXPECT_EQ(w.session.loaded.currentImage, positionPicture(50, 40));
  EXPECT_EQ(w.session.loaded.width, 50);
}

TEST_F(ImageWindow, RightClickPicksColourButAPanDoesNot) {
  show(positionPicture(2000, 1500));
  QSignalSpy picked(w.imageWindow.get(), &qx::ui::ImageWindow::colourPicked);
  // A right press and release with a 3-pixel move picks a colour once, taken at the press point
  // (50, 60).
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(50, 60), Qt::RightButton, Qt::RightButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(53, 57), Qt::NoButton, Qt::RightButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(53, 57), Qt::RightButton, Qt::NoButton);
  ASSERT_EQ(picked.count(), 1);
  const QColor c = picked[0][0].value<QColor>();
  EXPECT_EQ(c, QColor(99, 60, 50));  // the press position, not the release
  const qx::ScrollPos before = w.imageWindow->scroll();
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::RightButton, Qt::RightButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(296, 300), Qt::NoButton, Qt::RightButton);  // 4 pixels: pan
  sendMouse(view(), QEvent::MouseMove, QPoint(200, 250), Qt::NoButton, Qt::RightButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(200, 250), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(picked.count(), 1);
  // The 4-pixel move turns the press into a pan with no pick. The whole move from (300, 300) to
  // (200, 250) scrolls 100 horizontally and 50 vertically.
  EXPECT_EQ(w.imageWindow->scroll(), (qx::ScrollPos{before.h + 100, before.v + 50}));
  // The middle button pans at once; Ctrl + right picks at once.
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(98, 100), Qt::NoButton, Qt::MiddleButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(98, 100), Qt::MiddleButton, Qt::NoButton);
  // The middle button pans without a threshold, so its 2-pixel move adds to the earlier 100,
  // giving 102.
  EXPECT_EQ(w.imageWindow->scroll().h, before.h + 102);
  // With Ctrl held, the right press picks at once, without waiting for the release.
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(picked.count(), 2);
}

TEST_F(ImageWindow, AGifEntryIgnoresTheMouse) {
  show(positionPicture(100, 100));
  // Marking the loaded entry as a GIF makes a left drag select nothing and leaves the title
  // unchanged.
  w.session.loaded.gif = true;
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(w.imageWindow->selection().exists());
  EXPECT_EQ(w.imageWindow->windowTitle(), "QUARNEX - Selected  I m a g e");
}

TEST_F(ImageWindow, GifEntriesPlayAsAnimation) {
  const auto dir = scratchDir("ui_gif");
  const qx::Picture frame = flatPicture(16, 12, 0, 0, 255);
  // A one-frame GIF is written and shown. The view plays it as a movie while picture() still
  // returns CurrentImage.
  qx::writeImage(frame, (dir / "anim.gif").string(), qx::ImageFormat::Gif);
  w.session.loaded.currentImage = frame;
  w.imageWindow->showGif(QString::fromStdString((dir / "anim.gif").string()));
  EXPECT_TRUE(view()->moviePlaying());
  EXPECT_EQ(w.imageWindow->picture(), frame);  // CurrentImage stays behind the animation
  // Showing CurrentImage stops the movie.
  w.imageWindow->showCurrentImage();
  EXPECT_FALSE(view()->moviePlaying());
}

TEST_F(ImageWindow, UndoRingRestoresAndHidesWhenEmpty) {
  // Eleven pushes with first-channel values 1 to 11; backupImage holds the latest, 11.
  for (int i = 1; i <= 11; ++i) w.imageWindow->pushUndo(flatPicture(4, 4, static_cast<std::uint8_t>(i), 0, 0));
  QAction* undo = w.imageAction("UndoCtrlZ1");
  EXPECT_TRUE(undo->isVisible());
  EXPECT_EQ(w.imageWindow->editBuffers().backupImage.pixel(0, 0)[0], 11);
  // Ten undos restore 11 down to 2, in the window and in CurrentImage, and then Undo hides. The
  // first push, value 1, is never restored.
  for (int expected = 11; expected >= 2; --expected) {
    undo->trigger();
    EXPECT_EQ(w.imageWindow->picture().pixel(0, 0)[0], expected);
    EXPECT_EQ(w.session.loaded.currentImage.pixel(0, 0)[0], expected);
  }
  EXPECT_FALSE(undo->isVisible());
  // A result-window state goes back to the result window with its depth map.
  const qx::Picture depth = flatPicture(4, 4, 0, 0, 77);
  // A state pushed with a depth map and true goes back on undo to the result window and to the
  // session's result and depth map.
  w.imageWindow->pushUndo(flatPicture(4, 4, 0, 55, 0), &depth, true);
  w.imageWindow->undo();
  EXPECT_EQ(w.resultWindow->picture().pixel(0, 0)[1], 55);
  EXPECT_EQ(w.session.stack.resultImage.pixel(0, 0)[1], 55);
  EXPECT_EQ(w.session.stack.depthMapImage.pixel(0, 0)[2], 77);
}

TEST_F(ImageWindow, PrevAndNextWrap) {
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"}) w.session.list.append({n, true});
  QSignalSpy shown(w.imageWindow.get(), &qx::ui::ImageWindow::listEntrySelected);
  // From row 0, Prev wraps to 2, Next wraps to 0, and Next moves to 1. Each step emits
  // listEntrySelected and moves the session's selection.
  w.session.list.select(0);
  w.imageAction("Prev1")->trigger();
  w.imageAction("Next1")->trigger();
  w.imageAction("Next1")->trigger();
  ASSERT_EQ(shown.count(), 3);
  EXPECT_EQ(shown[0][0].toInt(), 2);
  EXPECT_EQ(shown[1][0].toInt(), 0);
  EXPECT_EQ(shown[2][0].toInt(), 1);
  EXPECT_EQ(w.session.list.selected(), 1);
}

TEST_F(ImageWindow, SpaceAsksForTheSlideShow) {
  QSignalSpy slideShow(w.imageWindow.get(), &qx::ui::ImageWindow::slideShowToggleRequested);
  // A plain space key sent to the window asks once for the slide show to toggle.
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(w.imageWindow.get(), &space);
  EXPECT_EQ(slideShow.count(), 1);
}

}  // namespace
}  // namespace qxtest
