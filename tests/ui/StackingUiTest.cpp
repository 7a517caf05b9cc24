// "Do stacking" from the expert panel on a small series, stopping a stack, and simple mode.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "imaging/Arith.h"
#include "windows/ZoomRules.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "stacking/ui/SimpleModeDialog.h"
#include "support/TestPaths.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

class StackingUiTest : public ProgramTest {};

TEST_F(StackingUiTest, DoStackingListsResultAndDepthMapAtTheTop) {
  start();
  fileAnswers.push_back(ownSeries("ui-stack"));
  mainWindow().addImagesAction->trigger();
  mainWindow().expertStackingAction->trigger();
  auto* go = find<QPushButton>(&mainWindow(), "BnGoStack");
  ASSERT_TRUE(go->isEnabled());
  find<QRadioButton>(&mainWindow(), "RBAlignOff")->click();  // pin the names to the defaults
  find<QCheckBox>(&mainWindow(), "CbAutosave")->click();

  QTest::mouseClick(go, Qt::LeftButton);

  const auto texts = listTexts();
  ASSERT_EQ(texts.size(), 5u) << (texts.empty() ? "" : texts[0]);
  EXPECT_EQ(texts[0], "[_] qnstk_rad3_sm3_sup15.jpg");
  EXPECT_EQ(texts[1], "[_] qnmap_rad3_sm3_sup15.jpg");
  EXPECT_TRUE(fs::exists(fs::path(session().currentFolder) / "qnstk_rad3_sm3_sup15.jpg"));
  EXPECT_EQ(mainWindow().listWidget->currentRow(), 0);
  EXPECT_TRUE(mainWindow().saveResultAction->isEnabled());
  EXPECT_TRUE(mainWindow().saveDepthMapAction->isEnabled());
  EXPECT_TRUE(mainWindow().printAction->isEnabled());
  EXPECT_EQ(program().windows().resultWindow->windowTitle(), "QUARNEX: R e s u l t  qnstk_rad3_sm3_sup15.jpg");
  EXPECT_FALSE(program().windows().resultWindow->picture().empty());
  EXPECT_FALSE(program().windows().progressWindow->isVisible());
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;

  // "Save result as": a new name is written; an existing one only after "Overwrite existing file?".
  const fs::path copy = fs::path(session().currentFolder) / "copy.jpg";
  fileAnswers.push_back({QString::fromStdString(copy.string())});
  mainWindow().saveResultAction->trigger();
  ASSERT_EQ(fileDialogs.size(), 2u);
  EXPECT_EQ(fileDialogs[1].title, "Save  R E S U L T as");
  EXPECT_TRUE(fs::exists(copy));
  const auto written = fs::last_write_time(copy);
  fileAnswers.push_back({QString::fromStdString(copy.string())});
  answers.push_back(qx::Answer::No);
  mainWindow().saveResultAction->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Overwrite existing file?");
  EXPECT_EQ(fs::last_write_time(copy), written);
}

TEST_F(StackingUiTest, ADoubleClickOnAParameterFieldRestacksExceptDuringASlideShow) {
  start(ownSeries("ui-double-click"));
  mainWindow().expertStackingAction->trigger();
  auto* minScore = find<QLineEdit>(&mainWindow(), "EdMinCont");

  mainWindow().slideShowTimer->start();
  QTest::mouseDClick(minScore, Qt::LeftButton);
  mainWindow().slideShowTimer->stop();
  EXPECT_EQ(listTexts().size(), 3u);

  QTest::mouseDClick(minScore, Qt::LeftButton);
  const auto texts = listTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].rfind("[_] qnstk_", 0), 0u) << texts[0];
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

TEST_F(StackingUiTest, StopDuringAStackWritesNothing) {
  start(ownSeries("ui-stop"));
  mainWindow().expertStackingAction->trigger();
  qx::ui::ProgressWindow* progress = program().windows().progressWindow;
  // Press "Stop image processing" once the job is running and its first layer is on show.
  bool pressed = false;
  bool mainWindowTookCommands = true;
  QTimer presser;
  presser.setInterval(0);
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (!pressed && progress->isVisible() && !session().job.label.empty() &&
        !program().windows().resultWindow->picture().empty()) {
      pressed = true;
      // While the job runs, the list and its commands rest; only the progress window acts.
      mainWindowTookCommands = mainWindow().clearListAction->isEnabled() || mainWindow().listWidget->isEnabled();
      QTest::mouseClick(progress->stopButton, Qt::LeftButton);
    }
  });
  presser.start();
  QTest::mouseClick(find<QPushButton>(&mainWindow(), "BnGoStack"), Qt::LeftButton);
  presser.stop();

  EXPECT_TRUE(pressed);
  EXPECT_FALSE(mainWindowTookCommands);
  EXPECT_TRUE(mainWindow().clearListAction->isEnabled());
  EXPECT_TRUE(mainWindow().listWidget->isEnabled());
  EXPECT_EQ(listTexts().size(), 3u);
  for (const auto& t : listTexts()) EXPECT_EQ(t.rfind("[X] layer_", 0), 0u) << t;
  EXPECT_FALSE(session().stack.stackValid);
  EXPECT_FALSE(progress->isVisible());
  // The composite so far stays on show, and the caption no longer says the stack goes on.
  EXPECT_EQ(program().windows().resultWindow->windowTitle().toStdString(), "QUARNEX: Stacking stopped");
  EXPECT_FALSE(program().windows().resultWindow->picture().empty());
}

TEST_F(StackingUiTest, SimpleModeStacksWithoutTheDepthMap) {
  start(ownSeries("ui-simple"));
  // Simple mode fits the picture into the image window, whatever the zoom was.
  qx::ui::ImageWindow* image = program().windows().imageWindow;
  image->resize(200, 120);  // too small for the layers at 100 %
  image->applyZoom(100);
  const QRect frame = image->frameGeometry();
  const int fit = qx::roundHalfEven(qx::afterloadingFitZoom(frame.width(), frame.height(), 256, 192));
  ASSERT_NE(fit, 100);
  QTimer::singleShot(0, [this] {
    auto* intro = program().windows().simpleModeDialog;
    if (intro->isVisible()) intro->goButton->click();
  });
  mainWindow().simpleStackingAction->trigger();

  const auto texts = listTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].rfind("[_] qnstk_", 0), 0u) << texts[0];
  EXPECT_FALSE(find<QWidget>(&mainWindow(), "GBSharp")->isVisible());
  EXPECT_EQ(session().view.imageZoom, fit);
  EXPECT_EQ(image->exactZoomAction->text(), QString("%1%").arg(fit));
  EXPECT_EQ(session().view.resultZoom, fit);
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

TEST_F(StackingUiTest, AnEngineErrorIsShownAndTheProgramGoesOn) {
  QStringList files = ownSeries("ui-stack-sizes");
  // One layer of another size.
  const fs::path odd = fs::path(files[1].toStdString());
  QImage(100, 80, QImage::Format_RGB888).save(QString::fromStdString(odd.string()), "JPG");
  start(files);
  mainWindow().expertStackingAction->trigger();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, qx::ui::MessageRequest::Kind::Error);
  EXPECT_EQ(messages[0].text.rfind("All images must have the same dimensions!\n" + odd.filename().string() +
                                    " is 100 x 80 pixels, but ", 0),
            0u)
      << messages[0].text;
  EXPECT_EQ(listTexts().size(), 3u);
  EXPECT_FALSE(program().windows().progressWindow->isVisible());
  EXPECT_FALSE(mainWindow().saveResultAction->isEnabled());
  // The result window does not go on claiming a stack in progress; with no earlier result it
  // shows nothing rather than the layer the stack began with.
  qx::ui::ResultWindow* result = program().windows().resultWindow;
  EXPECT_EQ(result->windowTitle(), qx::ui::ResultWindow::kDefaultCaption);
  EXPECT_TRUE(result->picture().empty());
}

TEST_F(StackingUiTest, AfterAFailedRestackTheResultWindowShowsTheLastResultAgain) {
  QStringList files = ownSeries("ui-stack-fail-again");
  start(files);
  mainWindow().expertStackingAction->trigger();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();
  ASSERT_TRUE(session().stack.resultExists);
  const qx::Picture firstResult = session().stack.resultImage;
  // One layer replaced by a picture of another size, and every layer loaded again.
  QImage(100, 80, QImage::Format_RGB888).save(files[1], "JPG");
  mainWindow().toggleMarksAction->trigger();
  mainWindow().toggleMarksAction->trigger();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();

  ASSERT_EQ(messages.size(), 1u);
  qx::ui::ResultWindow* result = program().windows().resultWindow;
  EXPECT_EQ(result->windowTitle(), "QUARNEX: Result");
  EXPECT_TRUE(result->picture() == firstResult);
}

// The result window follows the image window when a stack starts (its zoom, synopsis on) and
// shows the result again after a re-stack even when it was flipped to the depth map.
TEST_F(StackingUiTest, TheResultWindowShowsTheResultAtTheImageWindowsZoom) {
  start(ownSeries("ui-stack-zoom"));
  qx::ui::ImageWindow* image = program().windows().imageWindow;
  qx::ui::ResultWindow* result = program().windows().resultWindow;
  image->applyZoom(75);
  ASSERT_FALSE(result->synopsis());
  mainWindow().expertStackingAction->trigger();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();

  EXPECT_TRUE(result->synopsis());
  EXPECT_EQ(result->synopsisAction->text(), "[Synopsis=]ON");
  EXPECT_EQ(session().view.resultZoom, 75);
  EXPECT_EQ(session().view.imageZoom, 75);
  EXPECT_EQ(result->exactZoomAction->text(), "75%");
  EXPECT_EQ(result->imageControl()->displaySize(), image->imageControl()->displaySize());

  result->flipView();
  ASSERT_EQ(result->view(), qx::ResultView::DepthMap);
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();
  EXPECT_EQ(result->flipAction->text(), "[&Flip view=] Result");
  EXPECT_EQ(result->view(), qx::ResultView::Result);
  EXPECT_TRUE(result->picture() == session().stack.resultImage);
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

// The overlay's label is written onto the picture at (5, 5), black on silver; the caption is not
// the label.
TEST_F(StackingUiTest, TheOverlayCarriesItsLabelOnThePicture) {
  start(ownSeries("ui-stack-overlay"));
  mainWindow().expertStackingAction->trigger();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();

  qx::ui::ImageWindow* image = program().windows().imageWindow;
  EXPECT_FALSE(image->windowTitle().contains("Overlay")) << image->windowTitle().toStdString();
  const qx::Picture& shown = image->picture();
  const qx::Picture& overlay = session().stack.overlayImage;
  ASSERT_EQ(shown.width(), overlay.width());
  ASSERT_EQ(shown.height(), overlay.height());
  int silver = 0, dark = 0, changedOutside = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const std::uint8_t* p = shown.pixel(x, y);
      const bool inLabel = x >= 5 && y >= 5 && y < 5 + 30;
      if (!inLabel) {
        changedOutside += std::memcmp(p, overlay.pixel(x, y), 3) != 0;
        continue;
      }
      silver += p[0] == 192 && p[1] == 192 && p[2] == 192;
      dark += p[0] < 64 && p[1] < 64 && p[2] < 64;
    }
  EXPECT_EQ(changedOutside, 0);
  EXPECT_GT(silver, 500);  // the label's silver box
  EXPECT_GT(dark, 50);     // its letters
  EXPECT_TRUE(std::memcmp(shown.pixel(4, 4), overlay.pixel(4, 4), 3) == 0);
}

}  // namespace
}  // namespace qxtest
