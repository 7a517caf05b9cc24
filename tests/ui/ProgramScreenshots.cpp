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
#include "windows/ui/TForm3.h"
#include "windows/ui/TForm4.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm7.h"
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
  form1().ListBox1->setCurrentRow(3);
  form1().ListBox1Click();
  form1().Setstackingparameters1->trigger();
  find<QCheckBox>(&form1(), "CbAutosave")->click();
  QApplication::processEvents();
  save(&form1(), out, "program_main.png");

  // The progress window while the stack runs. Its own timer may not tick on a fast machine, so
  // two ticks are driven here (the second one has a CPU sample to compare with).
  qx::ui::TForm7* progress = program().windows().form7;
  int ticks = 0;
  bool grabbed = false;
  QTimer watcher;
  watcher.setInterval(150);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (grabbed || !progress->isVisible() || session().job.label.empty()) return;
    progress->Timer1Timer();
    if (++ticks == 2) {
      grabbed = true;
      save(progress, out, "program_progress.png");
    }
  });
  watcher.start();
  find<QPushButton>(&form1(), "BnGoStack")->click();
  watcher.stop();
  EXPECT_TRUE(grabbed);

  // The whole screen: main window above, image window (overlay of result and depth map) on the
  // left, result window on the right.
  QApplication::processEvents();
  if (QScreen* screen = QApplication::primaryScreen())
    screen->grabWindow(0).save(QDir(out).filePath("program_desktop.png"));
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

}  // namespace
}  // namespace qxtest
