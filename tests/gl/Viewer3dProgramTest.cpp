// The interactive 3D window as the program wires it: opened by the result window and by the 3D
// views dialog's Go, sharing the Z axis length with the dialog, taking the threshold from the
// expert panel, showing the hologram cloud, and taking turns on top with the dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "app/Session.h"
#include "gui/MainWindow.h"
#include "gui/ProgramContext.h"
#include "gui/Views3dWiring.h"
#include "stacking/ui/ExpertPanel.h"
#include "ui/ProgramFixture.h"
#include "viewer3d/ui/Viewer3dWindow.h"
#include "views3d/HoloCloud.h"
#include "views3d/ui/Views3dDialog.h"
#include "windows/ui/ResultWindow.h"

namespace qxtest {
namespace {

// Gives short access to the windows the started program makes; the 3D window pointer is null until
// something opens it.
class Viewer3dProgramTest : public ProgramTest {
 protected:
  qx::ui::Views3dDialog* dialog() { return program().windows().views3dDialog; }
  qx::ui::ResultWindow* result() { return program().windows().resultWindow; }
  qx::ui::Viewer3dWindow* window() { return program().windows().viewer3dWindow; }

  // A stack's records: a 200 x 150 picture whose depth record rises to the middle, scored `score`.
  void setStack(int score = 255) {
    qx::StackRecords& stack = session().stack;
    // Red, green and blue stay the same in every pixel, so only the depth record shapes the model.
    stack.resultImage = qx::Picture(200, 150);
    stack.depthRecord = qx::Picture(200, 150);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) {
        std::uint8_t* c = stack.resultImage.pixel(x, y);
        c[0] = 180;
        c[1] = 200;
        c[2] = 220;
        const double dx = (x - 100) / 100.0, dy = (y - 75) / 75.0;
        std::uint8_t* d = stack.depthRecord.pixel(x, y);
        // Channel 0 holds the score that the expert panel's minimum contrast is compared with;
        // channel 2 grows with squared distance from the centre.
        d[0] = static_cast<std::uint8_t>(score);
        d[2] = static_cast<std::uint8_t>(std::lround(255 * std::min(1.0, dx * dx + dy * dy)));
      }
    // Without these flags the result window does not treat the result and depth map as present.
    stack.resultExists = stack.depthMapExists = true;
  }
  void openDialog() {
    result()->showResult();
    // Updates the Make 3D action from the stack flags, so it is enabled before being triggered.
    result()->updateMake3D();
    ASSERT_TRUE(result()->make3DAction->isEnabled());
    result()->make3DAction->trigger();
    ASSERT_TRUE(dialog()->isVisible());
  }
  // True when any captured message has exactly this text.
  bool said(const char* text) const {
    for (const auto& m : messages)
      if (m.text == text) return true;
    return false;
  }
};

TEST_F(Viewer3dProgramTest, ResultWindowOpensOneKeptWindowThatSharesTheZAxisLength) {
  start();
  setStack();
  // The window is made on first use, not at start.
  EXPECT_EQ(window(), nullptr);  // made on first use
  dialog()->zAxisEdit->setText("60");
  result()->showInteractive3D();
  qx::ui::Viewer3dWindow* first = window();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->hasModel());
  // The window takes its height slider from the dialog's Z axis field, and moving the slider
  // writes the value back to the field.
  EXPECT_EQ(first->heightSlider->value(), 60);
  first->heightSlider->setValue(90);
  EXPECT_EQ(dialog()->zAxisEdit->text(), "90");
  first->close();
  result()->showInteractive3D();
  // Closing keeps the window, and opening again shows the same object.
  EXPECT_EQ(window(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(messages.empty());
}

TEST_F(Viewer3dProgramTest, GoWithInteractive3DShowsTheModel) {
  start();
  setStack();
  openDialog();
  // The projection option with interactive 3D checked makes Go open the window, not in cloud mode.
  dialog()->projectionButton->click();
  dialog()->interactiveBox->setChecked(true);
  dialog()->goButton->click();
  EXPECT_FALSE(said("The interactive 3D window is not available."));
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->isVisible());
  EXPECT_FALSE(window()->cloudMode());
  EXPECT_TRUE(window()->windowTitle().startsWith("QUARNEX - Interactive 3D  ("));
}

TEST_F(Viewer3dProgramTest, ExpertPanelsMinimumContrastDecidesTheForeground) {
  start();
  struct Case {
    const char* minContrast;
    bool drawn;
  } cases[] = {{"150", true}, {"250", false}};
  for (const Case& c : cases) {
    setStack(200);
    mainWindow().expertPanel->minScoreEdit->setText(c.minContrast);
    result()->showInteractive3D();
    ASSERT_NE(window(), nullptr);
    window()->backgroundBox->setCurrentIndex(3);  // black
    // With a black background, any non-black pixel belongs to the model; every third pixel in each
    // direction is sampled and more than 100 lit samples count as drawn.
    const QImage f = window()->grabFrame().convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < f.height(); y += 3)
      for (int x = 0; x < f.width(); x += 3)
        if (f.pixel(x, y) != qRgb(0, 0, 0)) ++lit;
    EXPECT_EQ(lit > 100, c.drawn) << c.minContrast;
  }
}

TEST_F(Viewer3dProgramTest, HologramCloudIsShownInCloudMode) {
  start();
  qx::ui::ProgramContext& ctx = program().context();
  ctx.holoCloud = std::make_shared<qx::HoloCloud>();
  ctx.holoCloud->reset(120, 90, 4, 2);
  // Rows 10 to 78 and columns 10 to 108 in steps of 2 give 35 x 50 = 1750 points, the count in the
  // title.
  for (int y = 10; y < 80; y += 2)
    for (int x = 10; x < 110; x += 2) ctx.holoCloud->add(x, y, (x % 4) * 16, 200, 100, 50);
  qx::ui::Views3dWindowsDisplay display(ctx);
  EXPECT_TRUE(display.showCloud(*ctx.holoCloud));
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->cloudMode());
  EXPECT_EQ(window()->windowTitle(),
            "QUARNEX - Interactive hologram (1750 points, every 2. pixel)  (drag = rotate, right-drag = move, "
            "wheel = zoom, double-click = reset)");
  // The Save PLY button is shown in cloud mode.
  EXPECT_TRUE(window()->savePlyButton->isVisibleTo(window()));
}

TEST_F(Viewer3dProgramTest, DialogStepsBackWhileTheWindowIsActiveAndComesBackOnTopAfter) {
  start();
  setStack();
  openDialog();
  // The dialog starts on top.
  ASSERT_TRUE(dialog()->windowFlags() & Qt::WindowStaysOnTopHint);
  result()->showInteractive3D();
  ASSERT_NE(window(), nullptr);
  QEvent activate(QEvent::WindowActivate);
  // Activating the 3D window makes the dialog drop its on-top hint while staying visible.
  QApplication::sendEvent(window(), &activate);
  // Gives the window system time to apply the changed flags.
  QTest::qWait(30);
  EXPECT_FALSE(dialog()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(dialog()->isVisible());
  // Closing the window gives the dialog its on-top hint back.
  window()->close();
  EXPECT_TRUE(dialog()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(dialog()->isVisible());
}

}  // namespace
}  // namespace qxtest
