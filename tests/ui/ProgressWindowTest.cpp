// The progress window: its texts per timer event, "Beep when done", Stop and Exit.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ProgramFixture.h"
#include "app/JobControl.h"
#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "gui/ProgressWindow.h"

namespace qxtest {
namespace {

using ProgressWindowTest = ProgramTest;

// Starting a job with 10 items shows the window with its label and a count of "0"; each tick then
// shows "n/10" and refreshes the elapsed time and resource line.
TEST_F(ProgressWindowTest, ShowsLabelCountElapsedTimeAndResources) {
  start();
  qx::ui::ProgressWindow* w = program().windows().progressWindow;
  qx::startJob(session().job, program().host(), "Stacking", 10);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "QUARNEX Progress");
  EXPECT_EQ(find<QLabel>(w, "Label1")->text(), "Stacking");
  EXPECT_EQ(find<QLabel>(w, "LaCount")->text(), "0");

  w->tick();
  EXPECT_EQ(find<QLabel>(w, "LaCount")->text(), "1/10");
  // The expected bar value divides by the item count plus one: 1 × 100 / 11 = 9 in integer
  // division.
  EXPECT_EQ(find<QProgressBar>(w, "ProgressBar1")->value(), 1 * 100 / 11);
  EXPECT_TRUE(find<QLabel>(w, "Label2")->text().endsWith(" sec"));
  EXPECT_TRUE(find<QLabel>(w, "LblResources")->text().startsWith("Mem: "));
  w->tick();
  EXPECT_EQ(find<QLabel>(w, "LaCount")->text(), "2/10");
  EXPECT_TRUE(find<QLabel>(w, "LblResources")->text().contains(" MB"));

  // Stop is checked only through the session job's stop flag.
  QTest::mouseClick(find<QPushButton>(w, "PnStop"), Qt::LeftButton);
  EXPECT_TRUE(session().job.stop());

  // Ending the job hides the window and sets the count back to "0"; no done signal comes, since
  // "Beep when done" is off.
  qx::readyJob(session().job, program().host());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(find<QLabel>(w, "LaCount")->text(), "0");
  EXPECT_EQ(doneSignals, 0);
}

// Ticking the box sounds once by itself (1), a finished job sounds again while it is ticked (2),
// and a job finished after it is cleared adds none.
TEST_F(ProgressWindowTest, BeepWhenDoneSoundsOnTickingAndAtTheEnd) {
  start();
  qx::ui::ProgressWindow* w = program().windows().progressWindow;
  QTest::mouseClick(find<QCheckBox>(w, "CBBeepwhendone"), Qt::LeftButton);
  EXPECT_EQ(doneSignals, 1);
  qx::startJob(session().job, program().host(), "Stacking", 3);
  qx::readyJob(session().job, program().host());
  EXPECT_EQ(doneSignals, 2);

  QTest::mouseClick(find<QCheckBox>(w, "CBBeepwhendone"), Qt::LeftButton);
  qx::startJob(session().job, program().host(), "Stacking", 3);
  qx::readyJob(session().job, program().host());
  EXPECT_EQ(doneSignals, 2);
}

// With one item, the first tick is within bounds but the second exceeds 1 × 15 / 10 = 1.5. That
// raises one message, sets the stop flag and halts the tick timer, while the exit code stays at
// -1.
TEST_F(ProgressWindowTest, WatchdogStopsTheJobButNotTheProgram) {
  start();
  qx::ui::ProgressWindow* w = program().windows().progressWindow;
  qx::startJob(session().job, program().host(), "Stacking", 1);
  w->tick();
  EXPECT_TRUE(messages.empty());
  w->tick();  // 2 > 1 x 15 / 10
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.rfind("Oops - something went wrong - sorry!", 0), 0u);
  EXPECT_TRUE(session().job.stop());
  EXPECT_FALSE(w->tickTimer->isActive());
  EXPECT_EQ(exitCode, -1);
  qx::readyJob(session().job, program().host());
}

// Exit sets exit code 0 and the job's stop flag without posting any message.
TEST_F(ProgressWindowTest, ExitQuarnexEndsTheProgramWithoutTheCloseQuestion) {
  start();
  qx::ui::ProgressWindow* w = program().windows().progressWindow;
  qx::startJob(session().job, program().host(), "Stacking", 5);
  QTest::mouseClick(find<QPushButton>(w, "PaQuit"), Qt::LeftButton);
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(session().job.stop());
  EXPECT_TRUE(messages.empty());
  qx::readyJob(session().job, program().host());
}

}  // namespace
}  // namespace qxtest
