// Windows are placed by their frames (title bar and borders included) inside the screen's area
// for windows, so every title bar shows whatever a window manager puts around the windows.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "ProgramFixture.h"
#include "app/ui/WindowPlacement.h"
#include "formats/ui/GifDialog.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"

namespace qxtest {
namespace {

TEST(WindowPlacement, TheClientLiesInsideTheFrameAndTheFrameInsideTheArea) {
  const QMargins openbox(1, 20, 1, 5);  // left, title bar, right, bottom
  const QRect screen(0, 0, 1600, 1000);
  struct Case {
    const char* name;
    QRect frame;
    QRect area;
    QRect client;
  };
  const Case cases[] = {
      {"main window at the top", QRect(2, 1, 1596, 500), screen, QRect(3, 21, 1594, 475)},
      {"below the main window", QRect(2, 502, 800, 468), screen, QRect(3, 522, 798, 443)},
      {"reaching over the bottom", QRect(800, 700, 800, 400), screen, QRect(801, 620, 798, 375)},
      {"left of the area", QRect(-50, 10, 300, 200), QRect(0, 30, 1600, 970), QRect(1, 50, 298, 175)},
      {"larger than the area", QRect(0, 0, 2000, 1200), QRect(0, 30, 1600, 970), QRect(1, 50, 1598, 945)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qx::ui::clientRectForFrame(c.frame, openbox, c.area), c.client);
  }
  EXPECT_EQ(qx::ui::clientRectForFrame(QRect(2, 1, 100, 50), QMargins(), screen), QRect(2, 1, 100, 50));
}

using ProgramPlacementTest = ProgramTest;

// The main window across the top, the image and result windows side by side below it, the
// progress window and the GIF dialog at the top: every frame inside the area, none covering
// another's title bar.
TEST_F(ProgramPlacementTest, EveryWindowsFrameLiesInsideTheAreaBelowTheMainWindow) {
  start(smallSeriesFiles());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect main = mainWindow().frameGeometry();
  const QRect image = program().windows().imageWindow->frameGeometry();
  const QRect result = program().windows().resultWindow->frameGeometry();
  EXPECT_EQ(main.topLeft(), area.topLeft() + QPoint(2, 1));
  EXPECT_EQ(main.width(), area.width() - 4);
  for (const QRect& below : {image, result}) {
    EXPECT_EQ(below.top(), main.bottom() + 1);
    EXPECT_TRUE(area.contains(below)) << below.x() << "," << below.y() << " " << below.width() << "x" << below.height();
  }
  EXPECT_EQ(image.left(), area.left() + 2);
  EXPECT_EQ(result.left(), area.left() + area.width() / 2);

  qx::startJob(session().job, program().host(), "Stacking", 3);
  const QRect progress = program().windows().progressWindow->frameGeometry();
  EXPECT_EQ(progress.right(), area.right() - 10);
  EXPECT_EQ(progress.top(), main.top() + 8);
  qx::readyJob(session().job, program().host());

  mainWindow().makeGifAction->trigger();
  const QRect gif = program().windows().gifDialog->frameGeometry();
  EXPECT_EQ(gif.top(), area.top() + 4);
  EXPECT_TRUE(area.contains(gif));
}

}  // namespace
}  // namespace qxtest
