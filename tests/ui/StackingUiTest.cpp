// "Do stacking" from the expert panel on a small series, stopping a stack, and simple mode.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "windows/ui/TForm4.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm7.h"
#include "stacking/ui/TFormStackIntro.h"
#include "support/TestPaths.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

class StackingUiTest : public ProgramTest {};

TEST_F(StackingUiTest, DoStackingListsResultAndDepthMapAtTheTop) {
  start();
  fileAnswers.push_back(ownSeries("ui-stack"));
  form1().SelectPictures1->trigger();
  form1().Setstackingparameters1->trigger();
  auto* go = find<QPushButton>(&form1(), "BnGoStack");
  ASSERT_TRUE(go->isEnabled());
  find<QRadioButton>(&form1(), "RBAlignOff")->click();  // pin the names to the defaults
  find<QCheckBox>(&form1(), "CbAutosave")->click();

  QTest::mouseClick(go, Qt::LeftButton);

  const auto texts = listTexts();
  ASSERT_EQ(texts.size(), 5u) << (texts.empty() ? "" : texts[0]);
  EXPECT_EQ(texts[0], "[_] qnstk_rad3_sm3_sup15.jpg");
  EXPECT_EQ(texts[1], "[_] qnmap_rad3_sm3_sup15.jpg");
  EXPECT_TRUE(fs::exists(fs::path(session().currentFolder) / "qnstk_rad3_sm3_sup15.jpg"));
  EXPECT_EQ(form1().ListBox1->currentRow(), 0);
  EXPECT_TRUE(form1().SaveResult1->isEnabled());
  EXPECT_TRUE(form1().Save3Dmap1->isEnabled());
  EXPECT_TRUE(form1().Print1->isEnabled());
  EXPECT_EQ(program().windows().form4->windowTitle(), "QUARNEX: R e s u l t  qnstk_rad3_sm3_sup15.jpg");
  EXPECT_FALSE(program().windows().form4->picture().empty());
  EXPECT_FALSE(program().windows().form7->isVisible());
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;

  // "Save result as": a new name is written; an existing one only after "Overwrite existing file?".
  const fs::path copy = fs::path(session().currentFolder) / "copy.jpg";
  fileAnswers.push_back({QString::fromStdString(copy.string())});
  form1().SaveResult1->trigger();
  ASSERT_EQ(fileDialogs.size(), 2u);
  EXPECT_EQ(fileDialogs[1].title, "Save  R E S U L T as");
  EXPECT_TRUE(fs::exists(copy));
  const auto written = fs::last_write_time(copy);
  fileAnswers.push_back({QString::fromStdString(copy.string())});
  answers.push_back(qx::Answer::No);
  form1().SaveResult1->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Overwrite existing file?");
  EXPECT_EQ(fs::last_write_time(copy), written);
}

TEST_F(StackingUiTest, StopDuringAStackWritesNothing) {
  start(ownSeries("ui-stop"));
  form1().Setstackingparameters1->trigger();
  qx::ui::TForm7* progress = program().windows().form7;
  // Press "Stop image processing" once the progress window is up and the job is running.
  bool pressed = false;
  bool mainWindowTookCommands = true;
  QTimer presser;
  presser.setInterval(0);
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (!pressed && progress->isVisible() && !session().job.label.empty()) {
      pressed = true;
      // While the job runs, the list and its commands rest; only the progress window acts.
      mainWindowTookCommands = form1().Clearlist1->isEnabled() || form1().ListBox1->isEnabled();
      QTest::mouseClick(progress->PnStop, Qt::LeftButton);
    }
  });
  presser.start();
  QTest::mouseClick(find<QPushButton>(&form1(), "BnGoStack"), Qt::LeftButton);
  presser.stop();

  EXPECT_TRUE(pressed);
  EXPECT_FALSE(mainWindowTookCommands);
  EXPECT_TRUE(form1().Clearlist1->isEnabled());
  EXPECT_TRUE(form1().ListBox1->isEnabled());
  EXPECT_EQ(listTexts().size(), 3u);
  for (const auto& t : listTexts()) EXPECT_EQ(t.rfind("[X] layer_", 0), 0u) << t;
  EXPECT_FALSE(session().stack.stackValid);
  EXPECT_FALSE(progress->isVisible());
}

TEST_F(StackingUiTest, SimpleModeStacksWithoutTheDepthMap) {
  start(ownSeries("ui-simple"));
  QTimer::singleShot(0, [this] {
    auto* intro = program().windows().stackIntro;
    if (intro->isVisible()) intro->BnGo->click();
  });
  form1().Selectsharpareas1->trigger();

  const auto texts = listTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].rfind("[_] qnstk_", 0), 0u) << texts[0];
  EXPECT_FALSE(find<QWidget>(&form1(), "GBSharp")->isVisible());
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
  form1().Setstackingparameters1->trigger();
  find<QPushButton>(&form1(), "BnGoStack")->click();

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, qx::ui::MessageRequest::Kind::Error);
  EXPECT_EQ(messages[0].text, "All images must have the same dimensions!");
  EXPECT_EQ(listTexts().size(), 3u);
  EXPECT_FALSE(program().windows().form7->isVisible());
  EXPECT_FALSE(form1().SaveResult1->isEnabled());
}

}  // namespace
}  // namespace qxtest
