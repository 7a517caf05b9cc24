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
    w.session.list.append(qx::ImageList::entryText(true, "pcb_00" + std::to_string(i) + ".jpg"));
  qx::StackParameters params;
  params.alignMode = qx::AlignMode::Once;
  qx::StackRunOptions options;
  options.saveResults = false;
  const qx::StackReport report = qx::DoStacking(w.session, w.host, params, options);
  ASSERT_EQ(report.outcome, qx::StackOutcome::Done) << report.error;

  w.form3->setGeometry(0, 0, 800, 640);
  w.form4->setGeometry(800, 0, 800, 640);
  qx::loadimage(w.session, "pcb_004.jpg");
  w.form3->showImage1();
  w.form3->setWindowTitle("QUARNEX: I m a g e  pcb_004.jpg");
  w.form3->fitAfterLoading();
  w.form3->applyImageZoom();
  w.form4->showResult();
  w.form4->setSynopsis(true);
  save(pair(w.form3.get(), w.form4.get()), "windows_fit.jpg");

  // Synopsis at 100 %: the same detail of the source layer and of the result, then its depth map.
  w.form3->malgrossklein(100);
  w.form3->setScroll({900, 700});
  w.form4->synopsisTick();
  save(pair(w.form3.get(), w.form4.get()), "windows_synopsis.jpg");
  w.form4->Showcomposition1Click();
  save(pair(w.form3.get(), w.form4.get()), "windows_depthmap.jpg");
}

}  // namespace
}  // namespace qxtest
