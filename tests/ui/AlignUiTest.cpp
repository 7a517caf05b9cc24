// The align command from the main window: F6 with its confirmation, and "Do alignment".
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "ProgramFixture.h"
#include "alignment/ui/AlignConfirmDialog.h"
#include "app/Session.h"
#include "gui/MainWindow.h"
#include "support/TestPaths.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

class AlignUiTest : public ProgramTest {
 protected:
  // Answers the confirmation dialog once it is shown.
  void answerConfirmation(bool ok) {
    // The timer fires only once an event loop runs, so it must be armed before the trigger that
    // opens the dialog. The texts are read before the click because they are checked after the
    // dialog closes.
    QTimer::singleShot(0, [this, ok] {
      qx::ui::AlignConfirmDialog* d = program().windows().alignConfirmDialog;
      seenQuickTest = d->quickTestResultLabel->text();
      seenCaption = d->windowTitle();
      (ok ? d->okButton : d->cancelButton)->click();
    });
  }
  QString seenQuickTest;
  QString seenCaption;
};

TEST_F(AlignUiTest, F6CancelledInItsConfirmationWritesNothing) {
  start(ownSeries("ui-align-cancel"));
  const auto before = listTexts();
  answerConfirmation(false);
  mainWindow().alignAction->trigger();

  EXPECT_EQ(seenCaption, "QUARNEX - Image alignment (F6)");
  EXPECT_TRUE(seenQuickTest.startsWith("Shift: ")) << seenQuickTest.toStdString();
  EXPECT_EQ(listTexts(), before);
  for (const auto& e : fs::directory_iterator(session().currentFolder))
    EXPECT_NE(e.path().filename().string().rfind("xy", 0), 0u) << e.path();
  EXPECT_TRUE(messages.empty());
}

TEST_F(AlignUiTest, F6ReplacesTheEntriesByAlignedFilesAndSelects1x) {
  start(ownSeries("ui-align-f6"));
  answerConfirmation(true);
  mainWindow().alignAction->trigger();

  EXPECT_EQ(listTexts(), (std::vector<std::string>{"[X] xylayer_1.jpg", "[X] xylayer_2.jpg", "[X] xylayer_3.jpg"}));
  EXPECT_TRUE(find<QRadioButton>(&mainWindow(), "RB1x")->isChecked());
  EXPECT_EQ(program().context().stackOptions.alignMode, qx::AlignMode::Once);
  // Each message is reported on its own, so an unexpected box shows its text rather than only a
  // count.
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

TEST_F(AlignUiTest, DoAlignmentAlignsAndTurnsAlignmentOff) {
  start(ownSeries("ui-align-button"));
  mainWindow().expertStackingAction->trigger();
  // Alignment is switched to 2x first; after aligning, the off button must be checked and the
  // resize box hidden.
  find<QRadioButton>(&mainWindow(), "RB2x")->click();
  find<QPushButton>(&mainWindow(), "BnDoAlign")->click();

  // Every entry must still be marked and now start with the xy prefix.
  for (const auto& t : listTexts()) EXPECT_EQ(t.rfind("[X] xy", 0), 0u) << t;
  EXPECT_TRUE(find<QRadioButton>(&mainWindow(), "RBAlignOff")->isChecked());
  EXPECT_FALSE(find<QCheckBox>(&mainWindow(), "CBResizeAlign")->isVisible());
  EXPECT_EQ(program().context().stackOptions.alignMode, qx::AlignMode::Off);
}

// Too few marked images: the box says so under the program's own title (not another window's).
TEST_F(AlignUiTest, DoAlignmentWithFewerThanTwoMarkedImagesExplains) {
  for (bool emptyList : {false, true}) {
    SCOPED_TRACE(emptyList ? "empty list" : "one marked image");
    // Cleared on each pass, so the single expected message belongs to this pass.
    messages.clear();
    start(ownSeries(emptyList ? "ui-align-empty" : "ui-align-one"));
    if (emptyList) {
      mainWindow().clearListAction->trigger();
    } else {
      // The marks are toggled and then the first row's mark, leaving the one marked image the
      // trace names.
      mainWindow().toggleMarksAction->trigger();
      mainWindow().listWidget->setCurrentRow(0);
      mainWindow().toggleListEntryMark();
    }
    const auto before = listTexts();
    mainWindow().expertStackingAction->trigger();
    // Stacking is already refused here, before the align button is tried.
    EXPECT_FALSE(find<QPushButton>(&mainWindow(), "BnGoStack")->isEnabled());
    find<QPushButton>(&mainWindow(), "BnDoAlign")->click();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please load and mark at least 2 images first.");
    // The box must carry the program's own box title.
    EXPECT_EQ(messages[0].title, qx::ui::QtHost::kBoxTitle);
    EXPECT_EQ(listTexts(), before);
  }
}

}  // namespace
}  // namespace qxtest
