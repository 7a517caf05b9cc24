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
#include <filesystem>

#include "ProgramFixture.h"
#include "app/Session.h"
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
  // Press "Stop image processing" once the progress window is up and the job is running.
  bool pressed = false;
  bool mainWindowTookCommands = true;
  QTimer presser;
  presser.setInterval(0);
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (!pressed && progress->isVisible() && !session().job.label.empty()) {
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
}

TEST_F(StackingUiTest, SimpleModeStacksWithoutTheDepthMap) {
  start(ownSeries("ui-simple"));
  QTimer::singleShot(0, [this] {
    auto* intro = program().windows().simpleModeDialog;
    if (intro->isVisible()) intro->goButton->click();
  });
  mainWindow().simpleStackingAction->trigger();

  const auto texts = listTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].rfind("[_] qnstk_", 0), 0u) << texts[0];
  EXPECT_FALSE(find<QWidget>(&mainWindow(), "GBSharp")->isVisible());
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
}

}  // namespace
}  // namespace qxtest
