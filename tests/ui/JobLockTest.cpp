// While a job runs (a stack, an alignment, a crop of all marked images ...), no window may change
// the list under it or take back its Stop; closing the main window stops the job first and only
// then asks the close question.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "app/ui/RenameDialog.h"
#include "formats/ui/GifDialog.h"
#include "formats/ui/MpoDialog.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

class JobLockTest : public ProgramTest {
 protected:
  // Runs `during` once, as soon as the progress window shows a running job, from inside the job's
  // own event pumping (as a user's click would arrive).
  void whileTheJobRuns(std::function<void()> during) {
    during_ = std::move(during);
    ran_ = false;
    presser_.setInterval(0);
    QObject::disconnect(&presser_, nullptr, nullptr, nullptr);
    QObject::connect(&presser_, &QTimer::timeout, [this] {
      if (ran_ || !program().windows().progressWindow->isVisible() || session().job.label.empty()) return;
      ran_ = true;
      during_();
    });
    presser_.start();
  }
  bool ranDuringTheJob() {
    presser_.stop();
    return ran_;
  }

 private:
  QTimer presser_;
  std::function<void()> during_;
  bool ran_ = false;
};

// The commands that change the list, the pictures a stack works on or what it shows.
struct Command {
  const char* name;
  std::function<bool()> enabled;
};

std::vector<Command> listChangingCommands(const qx::ui::ProgramWindows& w) {
  qx::ui::ImageWindow* image = w.imageWindow;
  qx::ui::ResultWindow* result = w.resultWindow;
  return {
      {"image: crop all marked", [=] { return image->cropAllAction->isEnabled(); }},
      {"image: paste", [=] { return image->pasteAction->isEnabled(); }},
      {"image: copy to result window", [=] { return image->copyToResultAction->isEnabled(); }},
      {"image: export grey depth map", [=] { return image->exportGreyDepthMapAction->isEnabled(); }},
      {"image: mount side by side", [=] { return image->mountSideBySideAction->isEnabled(); }},
      {"image: split side by side", [=] { return image->splitSideBySideAction->isEnabled(); }},
      {"image: previous", [=] { return image->previousAction->isEnabled(); }},
      {"image: next", [=] { return image->nextAction->isEnabled(); }},
      {"result: use as stacking result", [=] { return result->useFor3DAction->isEnabled(); }},
      {"result: use as depth map", [=] { return result->useAsDepthMapAction->isEnabled(); }},
      {"result: copy to image window", [=] { return result->copyToImageAction->isEnabled(); }},
      {"result: flip view", [=] { return result->flipAction->isEnabled(); }},
      {"GIF dialog: Go", [=] { return w.gifDialog->goButton->isEnabled(); }},
      {"MPO dialog: Go", [=] { return w.mpoDialog->goButton->isEnabled(); }},
      {"rename dialog: Go", [=] { return w.renameDialog->goButton->isEnabled(); }},
      {"main: clear list", [=] { return w.mainWindow->clearListAction->isEnabled(); }},
      {"main: list", [=] { return w.mainWindow->listWidget->isEnabled(); }},
  };
}

TEST_F(JobLockTest, WhileAStackRunsNoWindowTakesAListChangingCommand) {
  start(ownSeries("ui-lock-stack"));
  QApplication::clipboard()->setImage(QImage(8, 6, QImage::Format_RGB888));  // "Paste" has something to take
  program().windows().imageWindow->refreshMenuStates();
  mainWindow().makeGifAction->trigger();
  mainWindow().makeMpoAction->trigger();
  mainWindow().renameMarkedAction->trigger();
  mainWindow().expertStackingAction->trigger();
  const std::vector<Command> commands = listChangingCommands(program().windows());
  for (const Command& c : commands) ASSERT_TRUE(c.enabled()) << c.name << " is off before the job";

  std::vector<std::string> liveDuringTheJob;
  whileTheJobRuns([&] {
    for (const Command& c : commands)
      if (c.enabled()) liveDuringTheJob.push_back(c.name);
    // What a user could still reach: a crop of all marked images with a selection drawn, the
    // image window's keys for the next picture.
    program().windows().imageWindow->setSelection({2, 2, 20, 20});
    program().windows().imageWindow->cropAllAction->trigger();
    program().windows().imageWindow->nextAction->trigger();
  });
  QTest::mouseClick(find<QPushButton>(&mainWindow(), "BnGoStack"), Qt::LeftButton);

  ASSERT_TRUE(ranDuringTheJob());
  EXPECT_EQ(liveDuringTheJob, std::vector<std::string>{});
  for (const Command& c : commands) EXPECT_TRUE(c.enabled()) << c.name << " stays off after the job";
  const auto texts = listTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].rfind("[_] qnstk_", 0), 0u) << texts[0];
  for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(texts[i].find("clip_"), std::string::npos) << texts[i];
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

// "Crop all marked images" is a job of the whole program like a stack: the main window rests
// while it runs, and its Stop holds.
TEST_F(JobLockTest, CropAllMarkedLocksTheMainWindowAndObeysStop) {
  start(ownSeries("ui-lock-crop"));
  qx::ui::ImageWindow* image = program().windows().imageWindow;
  image->setSelection({2, 2, 30, 20});
  bool mainTookCommands = true;
  whileTheJobRuns([&] {
    mainTookCommands = mainWindow().clearListAction->isEnabled() || mainWindow().listWidget->isEnabled() ||
                       mainWindow().expertStackingAction->isEnabled();
    QTest::mouseClick(program().windows().progressWindow->stopButton, Qt::LeftButton);
  });
  image->cropAllAction->trigger();

  ASSERT_TRUE(ranDuringTheJob());
  EXPECT_FALSE(mainTookCommands);
  EXPECT_TRUE(mainWindow().clearListAction->isEnabled());
  int cropped = 0;
  for (const auto& t : listTexts()) cropped += t.find("clip_") != std::string::npos;
  EXPECT_LT(cropped, 3);
}

TEST_F(JobLockTest, ClosingDuringAStackStopsItThenAsksTheCloseQuestion) {
  QStringList files = ownSeries("ui-lock-close");
  const fs::path folder = fs::path(files[0].toStdString()).parent_path();
  fs::copy_file(folder / "layer_1.jpg", folder / "qnstk_old.jpg");
  files << QString::fromStdString((folder / "qnstk_old.jpg").string());
  start(files);
  const auto before = listTexts();
  mainWindow().expertStackingAction->trigger();

  bool closed = true;
  std::size_t messagesWhileRunning = 99;
  bool stopAsked = false;
  whileTheJobRuns([&] {
    closed = mainWindow().close();
    stopAsked = session().job.stop();
    messagesWhileRunning = messages.size();
  });
  answers.push_back(qx::Answer::Cancel);
  QTest::mouseClick(find<QPushButton>(&mainWindow(), "BnGoStack"), Qt::LeftButton);
  ASSERT_TRUE(ranDuringTheJob());
  EXPECT_FALSE(closed);
  EXPECT_TRUE(stopAsked);
  EXPECT_EQ(messagesWhileRunning, 0u);  // no question while the job holds the program
  EXPECT_EQ(listTexts(), before);       // the stack stopped: nothing written

  // Once the job has ended, the usual question comes, and Cancel keeps the program as it was.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.empty(); }, 2000));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.rfind("There are 1 qn- or xy-files generated", 0), 0u) << messages[0].text;
  EXPECT_EQ(messages[0].buttons, qx::Buttons::YesNoCancel);
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_FALSE(mainWindow().busy());
  EXPECT_TRUE(mainWindow().clearListAction->isEnabled());
  QTest::qWait(50);
  EXPECT_EQ(messages.size(), 1u);  // asked once, and no watchdog
}

}  // namespace
}  // namespace qxtest
