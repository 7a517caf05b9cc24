// The GIF, MPO and side-by-side commands of the main window and the image window's Edit menu,
// driven through the whole program on the small series.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "formats/ui/GifDialog.h"
#include "formats/ui/MpoDialog.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/Mpo.h"
#include "windows/ui/ImageWindow.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

using FormatsCommandsTest = ProgramTest;

// Returns the folder of the first file. files must not be empty, because front() is read without a
// check.
fs::path folderOf(const QStringList& files) { return fs::path(files.front().toStdString()).parent_path(); }

TEST_F(FormatsCommandsTest, CtrlGNeedsTwoMarkedThenGoWritesTheAnimationAtTheTop) {
  const QStringList files = ownSeries("ui-formats-gif");
  start(files);
  qx::ui::GifDialog* gif = program().windows().gifDialog;
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(mainWindow().makeGifAction->shortcut(), QKeySequence("Ctrl+G"));

  // Unmarking rows 1 and 2 leaves one marked image. refreshList brings the main window's list in
  // line with the session before the command reads it.
  session().list.setMarked(1, false);
  session().list.setMarked(2, false);
  mainWindow().refreshList();
  find<QAction>(&mainWindow(), "GenerateanimatedGIF1")->trigger();
  // With fewer than two marked images the command shows one message and keeps the dialog closed.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "No marked images (at least 2)...");
  EXPECT_FALSE(gif->isVisible());

  // Marking all three makes the same command open the dialog, with a count of 3.
  mainWindow().markAllAction->trigger();
  find<QAction>(&mainWindow(), "GenerateanimatedGIF1")->trigger();
  ASSERT_TRUE(gif->isVisible());
  EXPECT_EQ(gif->imageCountLabel->text(), "Generates a  GIF animation of  your marked\n3 images.");
  // The display time is the slide show's interval as well.
  gif->intervalEdit->clear();
  QTest::keyClicks(gif->intervalEdit, "250");
  EXPECT_EQ(mainWindow().slideShowTimer->interval(), 250);

  // Go closes the dialog, writes animated.gif in the series folder and lists it first, unmarked.
  // The message count stays at the earlier 1, and the window leaves its busy state with the
  // command enabled again.
  QTest::mouseClick(find<QPushButton>(gif, "BnGo"), Qt::LeftButton);
  EXPECT_FALSE(gif->isVisible());
  EXPECT_TRUE(fs::exists(folderOf(files) / "animated.gif"));
  ASSERT_FALSE(listTexts().empty());
  EXPECT_EQ(listTexts()[0], "[_] animated.gif");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(mainWindow().busy());
  EXPECT_TRUE(mainWindow().makeGifAction->isEnabled());
}

TEST_F(FormatsCommandsTest, GenerateMpoFileOpensTheDialogFilledFromTheFirstTwoMarkedJpgs) {
  const QStringList files = ownSeries("ui-formats-mpo");
  start(files);
  qx::ui::MpoDialog* mpo = program().windows().mpoDialog;
  ASSERT_NE(mpo, nullptr);
  // With all three images marked, the first two jpgs fill the dialog. The proposed name is the
  // first stem "layer_1", then "_X_", then "yer_2" (the last five characters of the second stem),
  // then ".mpo".
  find<QAction>(&mainWindow(), "GenerateMPOfile1")->trigger();
  ASSERT_TRUE(mpo->isVisible());
  EXPECT_EQ(mpo->firstNameLabel->text(), "layer_1.jpg");
  EXPECT_EQ(mpo->secondNameLabel->text(), "layer_2.jpg");
  EXPECT_EQ(mpo->nameEdit->text(), "layer_1_X_yer_2.mpo");
  ASSERT_TRUE(mpo->goButton->isEnabled());
  QTest::mouseClick(mpo->goButton, Qt::LeftButton);
  EXPECT_FALSE(mpo->isVisible());
  // splitMpoFile finds two images in the written file.
  EXPECT_EQ(qx::splitMpoFile((folderOf(files) / "layer_1_X_yer_2.mpo").string()).size(), 2u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FormatsCommandsTest, MountFromTheStackMenuListsAndShowsTheSbsImage) {
  const QStringList files = ownSeries("ui-formats-mount");
  start(files);
  QAction* mount = find<QAction>(&mainWindow(), "MountSideBySide1");
  QAction* mountInImageWindow = find<QAction>(program().windows().imageWindow, "Mount2markedimagessidebyside1");
  {
    // While a stack runs the list must stay as it is: the image window's item does nothing.
    qx::ui::MainWindow::BusyScope busy(mainWindow());
    // Inside the BusyScope the main window's mount command is disabled, and the image window's
    // item leaves the three-entry list unchanged.
    EXPECT_FALSE(mount->isEnabled());
    mountInImageWindow->trigger();
    EXPECT_EQ(listTexts().size(), 3u);
  }
  // Once the scope has ended, opening the menu enables the item again.
  mainWindow().stackMenuAboutToShow();  // opening the menu keeps the item on whatever the marks
  ASSERT_TRUE(mount->isEnabled());
  mount->trigger();

  // Mounting layer_1 and layer_2 writes SBS_layer_1_layer_2.jpg beside them. Its 512 width is two
  // 256-pixel layers side by side; the split test halves each layer to 128.
  const fs::path sbs = folderOf(files) / "SBS_layer_1_layer_2.jpg";
  ASSERT_TRUE(fs::exists(sbs));
  const qx::Picture written = qx::readImage(sbs.string());
  EXPECT_EQ(written.width(), 512);
  EXPECT_EQ(written.height(), 192);
  // The new file becomes the first of four entries, is selected, and is shown in the image window.
  ASSERT_EQ(listTexts().size(), 4u);
  EXPECT_EQ(listTexts()[0], "[_] SBS_layer_1_layer_2.jpg");
  EXPECT_EQ(mainWindow().listWidget->currentRow(), 0);
  EXPECT_EQ(program().windows().imageWindow->picture().width(), 512);

  // Again from the image window's Edit menu: the same file, listed once.
  mountInImageWindow->trigger();
  // Mounting again rewrites the same file and adds no second entry.
  EXPECT_EQ(listTexts().size(), 4u);
  EXPECT_TRUE(messages.empty());
}

// A parameter of true drives the main window's split command; false drives the image window's.
class FormatsSplitTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FormatsSplitTest, ListsTheHalvesOfEveryMarkedImageAndShowsTheTopEntry) {
  const bool fromMain = GetParam();
  const QStringList files = ownSeries(fromMain ? "ui-formats-split-main" : "ui-formats-split-image");
  start(files);
  session().list.setMarked(0, false);  // layer_2 and layer_3 stay marked
  mainWindow().refreshList();
  QAction* split = fromMain ? find<QAction>(&mainWindow(), "SplitSideBySide1")
                            : find<QAction>(program().windows().imageWindow, "SplitallmarkedLRimages1");
  ASSERT_TRUE(split->isEnabled());
  split->trigger();

  // Each marked image gets _L and _R halves, listed at the top in list order and unmarked. The
  // originals keep their marks.
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"[_] layer_2_L.jpg", "[_] layer_2_R.jpg", "[_] layer_3_L.jpg",
                                                   "[_] layer_3_R.jpg", "[_] layer_1.jpg", "[X] layer_2.jpg",
                                                   "[X] layer_3.jpg"}));
  EXPECT_EQ(qx::readImage((folderOf(files) / "layer_3_R.jpg").string()).width(), 128);
  EXPECT_EQ(mainWindow().listWidget->currentRow(), 0);
  EXPECT_EQ(program().windows().imageWindow->picture().width(), 128);
  // After the split the progress window is hidden, the main window is not busy, and the first new
  // entry is selected and shown.
  EXPECT_FALSE(program().windows().progressWindow->isVisible());
  EXPECT_FALSE(mainWindow().busy());
  EXPECT_TRUE(messages.empty());
}

// The name generator labels the two instances MainWindow and ImageWindow instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(FromEitherWindow, FormatsSplitTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "MainWindow" : "ImageWindow");
                         });

}  // namespace
}  // namespace qxtest
