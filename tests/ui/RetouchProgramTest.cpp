// The retouch tools as the program wires them: the clean-background dialog, colours passed between
// the dialogs and the windows.
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "WindowTestSupport.h"
#include "retouch/ui/BrushColourDialog.h"
#include "retouch/ui/CleanBackgroundDialog.h"
#include "gui/MainWindow.h"
#include "windows/ui/ImageWindow.h"

namespace qxtest {
namespace {

class RetouchProgramTest : public ProgramTest {
 protected:
  qx::ui::ImageWindow* image() { return program().windows().imageWindow; }
  qx::ui::PictureView* view() { return image()->imageControl(); }
  void rightClick(QPoint p) {
    sendMouse(view(), QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    sendMouse(view(), QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
  }
  static void click(QWidget* w) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

// Left half grey (100, 100, 100), right half blue-ish (B 200, G 50, R 50).
qx::Picture twoHalves() {
  qx::Picture p(100, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      const bool right = x >= 50;
      px[0] = right ? 200 : 100;
      px[1] = right ? 50 : 100;
      px[2] = right ? 50 : 100;
    }
  return p;
}

TEST_F(RetouchProgramTest, CleanBackgroundReplacesThePickedColourByTheBackgroundColour) {
  start();
  image()->showPicture(twoHalves());
  image()->applyZoom(100);
  image()->findChild<QAction*>("Cleanbackground1")->trigger();
  qx::ui::CleanBackgroundDialog* clean = program().windows().cleanBackgroundDialog;
  qx::ui::BrushColourDialog* brush = program().windows().brushColourDialog;
  EXPECT_TRUE(clean->isVisible());
  EXPECT_FALSE(brush->isVisible());
  EXPECT_EQ(image()->windowTitle(), "QUARNEX: Clean background");
  EXPECT_EQ(clean->findChild<QLineEdit*>("EdTolBright")->text(), "60");
  EXPECT_EQ(clean->findChild<QLineEdit*>("EdTolCol")->text(), "45");
  // Pick the grey and make it the background colour; the brush dialog takes it too.
  rightClick(QPoint(20, 40));
  click(clean->findChild<QLabel*>("PaTColour"));
  EXPECT_EQ(clean->settings().background, (qx::Bgr{100, 100, 100}));
  EXPECT_EQ(brush->findChild<QLineEdit*>("EdR")->text(), "100");
  // Then pick the blue to be replaced and brush over the border of the halves.
  rightClick(QPoint(80, 40));
  EXPECT_EQ(clean->settings().selected, (qx::Bgr{200, 50, 50}));
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(52, 40), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(52, 40), Qt::NoButton, Qt::LeftButton);
  const qx::Picture& p = image()->picture();
  // The centre is covered fully: (100 × 255 + c × 0) / 256 = 99.
  EXPECT_EQ(p.pixel(52, 40)[0], 99);
  EXPECT_EQ(p.pixel(52, 40)[2], 99);
  // The grey half, far from the selected colour, is left alone.
  EXPECT_EQ(p.pixel(48, 40)[0], 100);
  EXPECT_EQ(p.pixel(48, 40)[1], 100);
  // A colour range of 0 still takes the exact colour, a brightness range below the difference none.
  image()->findChild<QAction*>("UndoCtrlZ1")->trigger();
  EXPECT_EQ(image()->picture().pixel(52, 40)[0], 200);
  clean->findChild<QLineEdit*>("EdTolCol")->setText("0");
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(70, 40), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(70, 40), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(image()->picture().pixel(70, 40)[0], 99);
  // "Back" hides both dialogs and ends the tool.
  clean->backButton->click();
  EXPECT_FALSE(clean->isVisible());
  EXPECT_EQ(image()->mouseTool(), qx::MouseTool::Rectangle);
}

TEST_F(RetouchProgramTest, APickedColourBecomesTheBrushColour) {
  start();
  image()->showPicture(twoHalves());
  image()->applyZoom(100);
  image()->findChild<QAction*>("Paintbrush1")->trigger();
  qx::ui::BrushColourDialog* brush = program().windows().brushColourDialog;
  EXPECT_TRUE(brush->isVisible());
  rightClick(QPoint(80, 10));  // the paintbrush picks with a right click
  EXPECT_EQ(brush->selectedColour(), QColor(50, 50, 200));
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(20, 40), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(20, 40), Qt::NoButton, Qt::LeftButton);
  // w = 3 at the centre: (2 × 100 + 200) / 3 = 133.33 → 133 blue; (2 × 100 + 50) / 3 = 83.33 → 83.
  EXPECT_EQ(image()->picture().pixel(20, 40)[0], 133);
  EXPECT_EQ(image()->picture().pixel(20, 40)[2], 83);
  // The changed picture can be saved from the main window.
  ASSERT_NE(mainWindow().findChild<QAction*>("SaveResult1"), nullptr);
  EXPECT_TRUE(mainWindow().findChild<QAction*>("SaveResult1")->isEnabled());
}

}  // namespace
}  // namespace qxtest
