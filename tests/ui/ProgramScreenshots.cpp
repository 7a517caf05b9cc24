// Not a test: renders the program's windows for the README. Run by scripts/screenshots (under
// Xvfb) with QUARNEX_SCREENSHOT_DIR set; skipped in ordinary test runs.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "retouch/ui/BrushColourDialog.h"
#include "windows/ui/ImageWindow.h"
#include "WindowTestSupport.h"
#include "windows/ui/ResultWindow.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "support/TestPaths.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

using ProgramScreenshots = ProgramTest;

void save(QWidget* w, const QString& dir, const char* name) {
  w->grab().save(QDir(dir).filePath(name));
}

TEST_F(ProgramScreenshots, DISABLED_RenderProgramWindows) {
  const QString out = qEnvironmentVariable("QUARNEX_SCREENSHOT_DIR");
  if (out.isEmpty()) GTEST_SKIP() << "QUARNEX_SCREENSHOT_DIR is not set";
  QDir().mkpath(out);

  // The demo series in a folder of its own (the results are written beside it).
  // A short neutral folder, since its name shows in the list caption.
  const fs::path dir = fs::path(QDir::tempPath().toStdString()) / "quarnex-demo";
  fs::remove_all(dir);
  fs::create_directories(dir);
  QStringList files;
  for (const auto& e : fs::directory_iterator(sourceDir() / "samples"))
    if (e.path().extension() == ".jpg") {
      fs::copy_file(e.path(), dir / e.path().filename());
      files << QString::fromStdString((dir / e.path().filename()).string());
    }
  files.sort();
  start(files);
  mainWindow().listWidget->setCurrentRow(3);
  mainWindow().chooseListEntry();
  mainWindow().expertStackingAction->trigger();
  find<QCheckBox>(&mainWindow(), "CbAutosave")->click();
  QApplication::processEvents();
  save(&mainWindow(), out, "program_main.png");

  // The progress window while the stack runs. Its own timer may not tick on a fast machine, so
  // two ticks are driven here (the second one has a CPU sample to compare with).
  qx::ui::ProgressWindow* progress = program().windows().progressWindow;
  int ticks = 0;
  bool grabbed = false;
  QTimer watcher;
  watcher.setInterval(150);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (grabbed || !progress->isVisible() || session().job.label.empty()) return;
    progress->tick();
    if (++ticks == 2) {
      grabbed = true;
      save(progress, out, "program_progress.png");
    }
  });
  watcher.start();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();
  watcher.stop();
  EXPECT_TRUE(grabbed);

  // The whole screen: main window above, image window (overlay of result and depth map) on the
  // left, result window on the right.
  QApplication::processEvents();
  if (QScreen* screen = QApplication::primaryScreen())
    screen->grabWindow(0).save(QDir(out).filePath("program_desktop.png"));
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

// The image window with the paintbrush: a stroke, the outline under the cursor, the brush dialog.
TEST_F(ProgramScreenshots, DISABLED_RenderRetouchTools) {
  const QString out = qEnvironmentVariable("QUARNEX_SCREENSHOT_DIR");
  if (out.isEmpty()) GTEST_SKIP() << "QUARNEX_SCREENSHOT_DIR is not set";
  QDir().mkpath(out);
  start(smallSeriesFiles());
  qx::ui::ImageWindow* image = program().windows().imageWindow;
  image->findChild<QAction*>("Paintbrush1")->trigger();
  qx::ui::BrushColourDialog* brush = program().windows().brushColourDialog;
  brush->setColour(QColor(255, 0, 0));
  brush->setBrushRadius(32);
  qx::ui::PictureView* view = image->imageControl();
  sendMouse(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
  for (int x = 100; x < 300; x += 4) sendMouse(view, QEvent::MouseMove, QPoint(x, 100), Qt::NoButton, Qt::LeftButton);
  sendMouse(view, QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
  sendMouse(view, QEvent::MouseMove, QPoint(150, 120), Qt::NoButton, Qt::NoButton);
  QApplication::processEvents();
  save(image, out, "program_retouch_image.png");
  save(brush, out, "program_retouch_brush.png");
}

}  // namespace
}  // namespace qxtest
