// The main window driven by objectName: start-up with command-line files, adding files from
// another folder, marks by keys, the close question, the expert panel's radius rule.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "gui/MainWindow.h"
#include "imaging/Arith.h"
#include "windows/ZoomRules.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"
#include "support/TestPaths.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

using MainWindowTest = ProgramTest;

// A text file among the images is left out of the list without any message. All three pictures
// start marked, and the first one is shown.
TEST_F(MainWindowTest, StartsWithTheImageFilesOfTheCommandLine) {
  const fs::path dir = smallSeriesDir();
  QStringList args = smallSeriesFiles();
  args.insert(2, QString::fromStdString((dir / "notes.txt").string()));
  start(args);

  EXPECT_EQ(listTexts(), (std::vector<std::string>{"[X] layer_1.jpg", "[X] layer_2.jpg", "[X] layer_3.jpg"}));
  EXPECT_EQ(session().markedCount(), 3);
  // Appending an empty path element gives the folder with a trailing separator, which is the form
  // currentFolder is expected to keep.
  EXPECT_EQ(session().currentFolder, (dir / "").string());
  // The title reads as marked/unmarked counts: "3/0" means 3 marked and 0 unmarked.
  EXPECT_TRUE(mainWindow().filesBox->title().startsWith("3/0 [X]/[_] files in: ")) << mainWindow().filesBox->title().toStdString();
  EXPECT_EQ(mainWindow().windowTitle(), "QUARNEX  Version: 2026-11-08");
  // Nothing has been stacked yet.
  EXPECT_FALSE(mainWindow().saveResultAction->isEnabled());
  EXPECT_FALSE(mainWindow().printAction->isEnabled());
  EXPECT_FALSE(mainWindow().saveDepthMapAction->isEnabled());
  EXPECT_TRUE(messages.empty());

  // The first entry is selected and shown, fitted into the image window; the result window
  // takes the same zoom.
  EXPECT_EQ(mainWindow().listWidget->currentRow(), 0);
  EXPECT_EQ(session().list.selected(), 0);
  qx::ui::ImageWindow* image = program().windows().imageWindow;
  EXPECT_EQ(image->windowTitle(), "QUARNEX: I m a g e  layer_1.jpg");
  EXPECT_EQ(image->picture().width(), 256);
  EXPECT_EQ(image->picture().height(), 192);
  const QRect frame = image->frameGeometry();
  // The expected zoom is worked out again from the frame the window actually got and the 256x192
  // picture, rounded half to even. This way the check holds whatever window size the platform
  // gives.
  const int fit = qx::roundHalfEven(qx::afterloadingFitZoom(frame.width(), frame.height(), 256, 192));
  EXPECT_EQ(session().view.imageZoom, fit);
  EXPECT_EQ(image->exactZoomAction->text(), QString("%1%").arg(fit));
  // Each side of the picture is scaled by displayExtent at that zoom.
  EXPECT_EQ(image->imageControl()->displaySize(),
            QSize(qx::displayExtent(256, fit), qx::displayExtent(192, fit)));
  EXPECT_EQ(session().view.resultZoom, fit);
}

// Three arguments: a folder, a .jpg holding plain text, and a good JPEG. A single message reports
// both failures, and only the good file ends up in the list.
TEST_F(MainWindowTest, StartUpNamesTheCommandLineFilesItCannotOpen) {
  const fs::path dir = scratchDir("ui-start-broken");
  fs::copy_file(smallSeriesDir() / "layer_1.jpg", dir / "good.jpg");
  std::ofstream(dir / "broken.jpg") << "no picture";
  fs::create_directories(dir / "series");
  const QStringList args{QString::fromStdString((dir / "series").string()),
                         QString::fromStdString((dir / "broken.jpg").string()),
                         QString::fromStdString((dir / "good.jpg").string())};
  start(args);

  ASSERT_EQ(messages.size(), 1u);
  // Only the path and the start of the reason are pinned; the rest of the text in brackets may
  // vary.
  EXPECT_NE(messages[0].text.find(args[0].toStdString() + " (a folder"), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find(args[1].toStdString() + " (not a picture file)"), std::string::npos);
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"[X] good.jpg"}));
  EXPECT_EQ(program().windows().imageWindow->windowTitle(), "QUARNEX: I m a g e  good.jpg");
}

// A truncated first file still gets a list entry and stays selected at row 0; the single message
// names it.
TEST_F(MainWindowTest, AFirstFileThatCannotBeDecodedIsNamed) {
  const fs::path dir = scratchDir("ui-start-truncated");
  fs::copy_file(smallSeriesDir() / "layer_1.jpg", dir / "a.jpg");
  fs::copy_file(smallSeriesDir() / "layer_2.jpg", dir / "b.jpg");
  fs::resize_file(dir / "a.jpg", 200);  // a JPEG cut short: its header is fine
  start({QString::fromStdString((dir / "a.jpg").string()), QString::fromStdString((dir / "b.jpg").string())});

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("a.jpg"), std::string::npos) << messages[0].text;
  EXPECT_EQ(listTexts().size(), 2u);
  EXPECT_EQ(mainWindow().listWidget->currentRow(), 0);
}

// The placeholder puts lines into the widget while the title still counts zero files.
TEST_F(MainWindowTest, StartsWithThePlaceholderWithoutFiles) {
  start();
  const auto texts = listTexts();
  ASSERT_FALSE(texts.empty());
  bool prompt = false;
  for (const auto& t : texts) prompt |= t.find("Please add image(s)") != std::string::npos;
  EXPECT_TRUE(prompt);
  EXPECT_EQ(mainWindow().filesBox->title(), "0 file(s)");
  // The placeholder's lines are no entries: nothing to mark, and a cleared list shows nothing.
  mainWindow().markAllAction->trigger();
  EXPECT_EQ(listTexts(), texts);
  EXPECT_EQ(mainWindow().filesBox->title(), "0 file(s)");
  mainWindow().clearListAction->trigger();
  EXPECT_TRUE(listTexts().empty());
  EXPECT_EQ(mainWindow().filesBox->title(), "0 file(s)");
}

// The dialog returns a file from another folder, so the program asks one Yes/Cancel question, and
// Cancel leaves both the list and currentFolder as they were.
TEST_F(MainWindowTest, AddingFromAnotherFolderAndCancellingKeepsTheList) {
  start(smallSeriesFiles());
  const fs::path other = scratchDir("ui-other-folder");
  fs::copy_file(smallSeriesDir() / "layer_1.jpg", other / "elsewhere.jpg");
  const std::string folderBefore = session().currentFolder;
  const auto listBefore = listTexts();

  fileAnswers.push_back({QString::fromStdString((other / "elsewhere.jpg").string())});
  answers.push_back(qx::Answer::Cancel);
  mainWindow().addImagesAction->trigger();

  ASSERT_EQ(fileDialogs.size(), 1u);
  // Only the start of the filter is pinned: the "All" group comes first.
  EXPECT_TRUE(fileDialogs[0].filter.startsWith("All (gif, jpg, jpeg, bmp, tif, tiff, raw) (*.jpg"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("Images must be located in the same folder."), std::string::npos);
  EXPECT_NE(messages[0].text.find("Do you want to leave the current list?"), std::string::npos);
  EXPECT_EQ(messages[0].buttons, qx::Buttons::YesCancel);
  EXPECT_EQ(listTexts(), listBefore);
  EXPECT_EQ(session().currentFolder, folderBefore);
}

// The dialog hands over b.jpg before a.jpg, yet the list is expected in name order, and the new
// folder becomes current.
TEST_F(MainWindowTest, AddingFromAnotherFolderWithYesStartsANewList) {
  start(smallSeriesFiles());
  const fs::path other = scratchDir("ui-other-folder-yes");
  fs::copy_file(smallSeriesDir() / "layer_2.jpg", other / "b.jpg");
  fs::copy_file(smallSeriesDir() / "layer_1.jpg", other / "a.jpg");

  fileAnswers.push_back({QString::fromStdString((other / "b.jpg").string()),
                         QString::fromStdString((other / "a.jpg").string())});
  answers.push_back(qx::Answer::Yes);
  mainWindow().addImagesAction->trigger();

  EXPECT_EQ(listTexts(), (std::vector<std::string>{"[X] a.jpg", "[X] b.jpg"}));
  EXPECT_EQ(session().currentFolder, (other / "").string());
  EXPECT_EQ(mainWindow().listWidget->currentRow(), 0);
  EXPECT_TRUE(mainWindow().filesBox->title().startsWith("2/0 [X]/[_] files in: "));
}

TEST_F(MainWindowTest, KeysMarkUnmarkAndMoveTheSelection) {
  start(smallSeriesFiles());
  QListWidget* list = mainWindow().listWidget;
  list->setFocus();
  list->setCurrentRow(1);

  // Delete on row 1 unmarks it, so the title turns to 2 marked and 1 unmarked.
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(listTexts()[1], "[_] layer_2.jpg");
  EXPECT_EQ(session().markedCount(), 2);
  EXPECT_TRUE(mainWindow().filesBox->title().startsWith("2/1 [X]/[_] files in: "));

  QTest::keyClick(list, Qt::Key_Insert);
  EXPECT_EQ(listTexts()[1], "[X] layer_2.jpg");
  EXPECT_EQ(session().markedCount(), 3);

  // Space moves from row 1 to row 2. Return from the last row wraps to row 0.
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(list->currentRow(), 2);
  QTest::keyClick(list, Qt::Key_Return);  // after the last entry: back to the first
  EXPECT_EQ(list->currentRow(), 0);
  // With three entries, Tab from row 0 lands on row 2, and Backspace from row 2 lands on row 0.
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(list->currentRow(), 2);
  QTest::keyClick(list, Qt::Key_Backspace);
  EXPECT_EQ(list->currentRow(), 0);

  // A key whose press went elsewhere (Enter closing a message box) does nothing when it is
  // released over the list.
  QTest::keyRelease(list, Qt::Key_Return);
  EXPECT_EQ(list->currentRow(), 0);

  // A double click flips the mark as well.
  const QRect r = list->visualItemRect(list->item(0));
  // The single click selects entry 0, and after the double click that entry shows unmarked.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(listTexts()[0], "[_] layer_1.jpg");
  EXPECT_TRUE(messages.empty());
}

// The file is deleted after start-up. Clicking its entry gives one message naming it, and the
// entry stays in the list.
TEST_F(MainWindowTest, ClickingAFileThatVanishedReportsItAndKeepsRunning) {
  const fs::path dir = scratchDir("ui-vanishing");
  for (const char* n : {"a.jpg", "b.jpg"}) fs::copy_file(smallSeriesDir() / "layer_1.jpg", dir / n);
  start({QString::fromStdString((dir / "a.jpg").string()), QString::fromStdString((dir / "b.jpg").string())});
  fs::remove(dir / "b.jpg");

  QListWidget* list = mainWindow().listWidget;
  const QRect r = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("b.jpg"), std::string::npos) << messages[0].text;
  EXPECT_EQ(listTexts().size(), 2u);
}

// Emptying the list empties both picture windows; removing the entries whose pictures a window
// shows makes it show what is left (image window) or nothing (result window).
TEST_F(MainWindowTest, PictureWindowsFollowRemovedEntries) {
  // The series is copied into the test's own folder, so the stack's result file is written there.
  start(ownSeries("ui-removed-entries"));
  qx::ui::ImageWindow* image = program().windows().imageWindow;
  qx::ui::ResultWindow* result = program().windows().resultWindow;
  mainWindow().expertStackingAction->trigger();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();
  ASSERT_FALSE(result->picture().empty());
  // The new result is listed first and unmarked, with the qnstk_ prefix.
  ASSERT_EQ(listTexts()[0].rfind("[_] qnstk_", 0), 0u);

  // The result files go: the result window empties, the image window (which showed the overlay
  // of that result) shows the selected entry.
  mainWindow().deleteAllResultsAction->trigger();
  EXPECT_EQ(listTexts().size(), 3u);
  EXPECT_TRUE(result->picture().empty());
  // The caption goes back to the class's default, and saving a result is turned off again.
  EXPECT_EQ(result->windowTitle(), qx::ui::ResultWindow::kDefaultCaption);
  EXPECT_FALSE(mainWindow().saveResultAction->isEnabled());
  EXPECT_EQ(image->windowTitle(), "QUARNEX: I m a g e  layer_1.jpg");
  EXPECT_EQ(image->picture().width(), 256);

  // Again, with a layer on show in the image window: it stays, at its size (the result window
  // follows it in synopsis, and must not take it down with its own picture).
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();
  ASSERT_FALSE(result->picture().empty());
  ASSERT_TRUE(result->synopsis());
  mainWindow().listWidget->setCurrentRow(2);
  mainWindow().chooseListEntry();
  // The displayed size is recorded before the delete, to show that deleting the results does not
  // resize the layer on show.
  const QSize shown = image->imageControl()->displaySize();
  mainWindow().deleteAllResultsAction->trigger();
  EXPECT_TRUE(result->picture().empty());
  EXPECT_EQ(image->windowTitle(), "QUARNEX: I m a g e  layer_2.jpg");
  EXPECT_EQ(image->imageControl()->displaySize(), shown);
  EXPECT_FALSE(shown.isEmpty());

  // Removing an entry that is not on show changes nothing on show.
  mainWindow().listWidget->setCurrentRow(1);
  // The results are gone, so the rows are layer_1, layer_2 and layer_3, and row 1 (layer_2.jpg) is
  // on show.
  mainWindow().chooseListEntry();
  mainWindow().toggleMarksAction->trigger();  // no entry marked now
  // Setting the mark on the session bypasses the widget; refreshList brings the shown marks in
  // line before removing layer_3.jpg, which is not on show.
  session().list.setMarked(2, true);
  mainWindow().refreshList();
  mainWindow().removeMarkedAction->trigger();
  EXPECT_EQ(listTexts().size(), 2u);
  EXPECT_EQ(image->windowTitle(), "QUARNEX: I m a g e  layer_2.jpg");

  // Clearing the list empties both windows, and the image window goes back to its default caption.
  mainWindow().clearListAction->trigger();
  EXPECT_TRUE(image->picture().empty());
  EXPECT_EQ(image->windowTitle(), qx::ui::ImageWindow::kDefaultCaption);
  EXPECT_TRUE(result->picture().empty());
  for (const auto& m : messages) ADD_FAILURE() << "unexpected message: " << m.text;
}

TEST_F(MainWindowTest, ExpertPanelClampsTheRadiusWhileTyping) {
  start(smallSeriesFiles());
  mainWindow().expertStackingAction->trigger();
  QWidget* panel = find<QWidget>(&mainWindow(), "GBSharp");
  ASSERT_TRUE(panel && panel->isVisible());
  EXPECT_EQ(panel->x(), 406);

  auto* radius = find<QLineEdit>(&mainWindow(), "EdWA");
  radius->selectAll();
  // The keys are typed one by one into a selected field; 15 is over the limit and is cut to 12
  // while typing.
  QTest::keyClicks(radius, "15");
  EXPECT_EQ(radius->text(), "12");

  auto* minScore = find<QLineEdit>(&mainWindow(), "EdMinCont");
  minScore->selectAll();
  // The minimum score is clamped the same way, with 255 as its top value.
  QTest::keyClicks(minScore, "300");
  EXPECT_EQ(minScore->text(), "255");

  // Opening "Stack operations" closes the panel.
  mainWindow().stackMenuAboutToShow();
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, OptionCaptionsFollowTheChosenValue) {
  start();
  EXPECT_EQ(mainWindow().saveAsMenu->title(), "[Save as]= Original");
  // The fifth entry of the Save as menu picks png: the caption and the session's extension both
  // follow.
  mainWindow().saveAsMenu->actions().at(4)->trigger();
  EXPECT_EQ(mainWindow().saveAsMenu->title(), "[Save as]= png file");
  EXPECT_EQ(session().naming.saveAsExtension, ".png");

  EXPECT_EQ(mainWindow().reduceSizeMenu->title(), "[Skip images during stacking]= Off");
  // The third entry sets the skip count to 2, and the caption changes its wording as well as its
  // value.
  mainWindow().reduceSizeMenu->actions().at(2)->trigger();
  EXPECT_EQ(mainWindow().reduceSizeMenu->title(), "[Stack 1 image / Skip ...]= 2");
  EXPECT_EQ(program().context().stackOptions.skipCount, 2);

  EXPECT_EQ(mainWindow().anaglyphMenu->title(), "[Anaglyph mode]= Stereo Photo Maker");
  EXPECT_EQ(mainWindow().rotationAlignMenu->title(), "[Correct rotation w/ alignment]= On");
  EXPECT_TRUE(mainWindow().rotationOnAction->isChecked());
  EXPECT_FALSE(mainWindow().testParameterAction->isVisible());

  // Each info action raises one message with fixed text; "\n\r" is part of the expected strings.
  mainWindow().imageParametersInfoAction->trigger();
  mainWindow().depthMapsInfoAction->trigger();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Images can be enhanced, cropped etc.\n\rfrom the image window ([Enhance image] or\n\r[Edit])");
  EXPECT_EQ(messages[1].text, "Depth maps and 3D views\n\rare obtained from the result window\n\rafter stacking");

  // The time stamp option starts off, so one trigger turns it on in both the caption and the
  // session.
  mainWindow().timeStampAction->trigger();
  EXPECT_EQ(mainWindow().timeStampAction->text(), "[Name with time stamp]= On");
  EXPECT_TRUE(session().naming.nameWithTimeStamp);
}

// Of the four files, three carry a generated prefix (qnstk_, qnmap_, xy), so the question counts
// 3.
TEST_F(MainWindowTest, ClosingAsksAboutResultFiles) {
  const fs::path dir = scratchDir("ui-close");
  for (const char* n : {"photo.jpg", "qnstk_rad3.jpg", "qnmap_rad3.jpg", "xyphoto.jpg"})
    fs::copy_file(smallSeriesDir() / "layer_1.jpg", dir / n);
  QStringList args;
  for (const char* n : {"photo.jpg", "qnstk_rad3.jpg", "qnmap_rad3.jpg", "xyphoto.jpg"})
    args << QString::fromStdString((dir / n).string());
  start(args);

  answers.push_back(qx::Answer::Cancel);
  // With Cancel, close() returns false and the list keeps all four entries.
  EXPECT_FALSE(mainWindow().close());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("There are 3 qn- or xy-files generated"), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find("by QUARNEX. Keep them saved?"), std::string::npos);
  EXPECT_EQ(messages[0].buttons, qx::Buttons::YesNoCancel);
  EXPECT_EQ(listTexts().size(), 4u);

  answers.push_back(qx::Answer::No);
  // With No, the window closes, the generated files are deleted from disk, and only photo.jpg
  // stays listed.
  EXPECT_TRUE(mainWindow().close());
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"[X] photo.jpg"}));
  EXPECT_TRUE(fs::exists(dir / "photo.jpg"));
  EXPECT_FALSE(fs::exists(dir / "qnstk_rad3.jpg"));
  EXPECT_FALSE(fs::exists(dir / "xyphoto.jpg"));
  EXPECT_TRUE(session().job.stop());
}

}  // namespace
}  // namespace qxtest
