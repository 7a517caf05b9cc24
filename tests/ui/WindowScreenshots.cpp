// Screenshots of the image window and the result window with the stacked demo series, for docs/
// (run by scripts/screenshots under Xvfb; disabled in the normal test run).
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/ImageFiles.h"
#include "stacking/DoStacking.h"
#include "support/TestPaths.h"

namespace qxtest {
namespace {

QString screenshotDir() { return qEnvironmentVariable("QUARNEX_SCREENSHOT_DIR"); }

void settle() {
  QTest::qWait(300);
  QApplication::processEvents();
}

void save(const QPixmap& shot, const QString& name) {
  // JPEG: screenshots of photographs stay small in the repository.
  ASSERT_TRUE(shot.save(QDir(screenshotDir()).filePath(name), "JPG", 90)) << name.toStdString();
}

// Both windows side by side as they stand on the screen.
QPixmap pair(QWidget* left, QWidget* right) {
  settle();
  QPixmap both(left->width() + right->width(), std::max(left->height(), right->height()));
  both.fill(Qt::black);
  QPainter p(&both);
  p.drawPixmap(0, 0, left->grab());
  p.drawPixmap(left->width(), 0, right->grab());
  return both;
}

TEST(Screenshots, DISABLED_ImageAndResultWindows) {
  ASSERT_FALSE(screenshotDir().isEmpty()) << "set QUARNEX_SCREENSHOT_DIR";
  WindowPair w;
  // The demo series, stacked with the default parameters (the results are not written).
  w.session.currentFolder = (sourceDir() / "samples").string() + "/";
  for (int i = 1; i <= 7; ++i)
    w.session.list.append({"pcb_00" + std::to_string(i) + ".jpg", true});
  qx::StackParameters params;
  params.alignMode = qx::AlignMode::Once;
  qx::StackRunOptions options;
  options.saveResults = false;
  const qx::StackReport report = qx::DoStacking(w.session, w.host, params, options);
  ASSERT_EQ(report.outcome, qx::StackOutcome::Done) << report.error;

  w.imageWindow->setGeometry(0, 0, 800, 640);
  w.resultWindow->setGeometry(800, 0, 800, 640);
  qx::loadPicture(w.session, "pcb_004.jpg");
  w.imageWindow->showCurrentImage();
  w.imageWindow->setWindowTitle("QUARNEX: I m a g e  pcb_004.jpg");
  w.imageWindow->fitAfterLoading();
  w.imageWindow->applyImageZoom();
  w.resultWindow->showResult();
  w.resultWindow->setSynopsis(true);
  save(pair(w.imageWindow.get(), w.resultWindow.get()), "windows_fit.jpg");

  // Synopsis at 100 %: the same detail of the source layer and of the result, then its depth map.
  w.imageWindow->applyZoom(100);
  w.imageWindow->setScroll({900, 700});
  w.resultWindow->synopsisTick();
  save(pair(w.imageWindow.get(), w.resultWindow.get()), "windows_synopsis.jpg");
  w.resultWindow->flipView();
  save(pair(w.imageWindow.get(), w.resultWindow.get()), "windows_depthmap.jpg");
}

}  // namespace
}  // namespace qxtest
