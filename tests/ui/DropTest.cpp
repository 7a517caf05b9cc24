// Files and folders dropped on the main window, its list or the image window are added as "Add
// image(s)" adds them; nothing is taken while a job runs.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "support/TestPaths.h"
#include "windows/ui/ImageWindow.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

using DropTest = ProgramTest;

// Drags `paths` over `target` and drops them there, as the window system delivers a drop.
// Returns whether the target accepted the drag.
bool dropOn(QWidget* target, const std::vector<fs::path>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const fs::path& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p.string()));
  data.setUrls(urls);
  const QPointF at(target->width() / 2, target->height() / 2);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QApplication::processEvents();  // the files are added once the drop is over
  return drop.isAccepted();
}

TEST_F(DropTest, AFolderDroppedOnAnyOfTheThreePlacesIsAddedSorted) {
  for (const char* place : {"main window", "list", "image window"}) {
    SCOPED_TRACE(place);
    messages.clear();
    start();
    const fs::path dir = scratchDir(std::string("ui-drop-folder-") + place);
    for (const char* n : {"layer_3.jpg", "layer_1.jpg", "layer_2.jpg"})
      fs::copy_file(smallSeriesDir() / n, dir / n);
    std::ofstream(dir / "notes.txt") << "not a picture";
    QWidget* target = std::string(place) == "main window" ? static_cast<QWidget*>(&mainWindow())
                      : std::string(place) == "list"      ? mainWindow().listWidget->viewport()
                                                          : program().windows().imageWindow;
    ASSERT_TRUE(dropOn(target, {dir}));

    EXPECT_EQ(listTexts(), (std::vector<std::string>{"[X] layer_1.jpg", "[X] layer_2.jpg", "[X] layer_3.jpg"}));
    EXPECT_EQ(session().currentFolder, (dir / "").string());
    EXPECT_EQ(program().windows().imageWindow->windowTitle(), "QUARNEX: I m a g e  layer_1.jpg");
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(DropTest, TheRulesOfAddImagesHold) {
  start(smallSeriesFiles());
  const auto listBefore = listTexts();
  const fs::path other = scratchDir("ui-drop-other");
  fs::copy_file(smallSeriesDir() / "layer_1.jpg", other / "elsewhere.jpg");
  std::ofstream(other / "table.csv") << "1,2";

  // Another folder: the same question as "Add image(s)"; Cancel keeps the list. The refused
  // file is named first.
  answers.push_back(qx::Answer::Ok);
  answers.push_back(qx::Answer::Cancel);
  ASSERT_TRUE(dropOn(&mainWindow(), {other / "table.csv", other / "elsewhere.jpg"}));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "These dropped files were not added:\n" + (other / "table.csv").string() + " (not a picture file)");
  EXPECT_NE(messages[1].text.find("Images must be located in the same folder."), std::string::npos);
  EXPECT_EQ(messages[1].buttons, qx::Buttons::YesCancel);
  EXPECT_EQ(listTexts(), listBefore);

  // Only files that are no pictures: the drag is taken, nothing else happens but the message.
  messages.clear();
  ASSERT_TRUE(dropOn(mainWindow().listWidget->viewport(), {other / "table.csv"}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(listTexts(), listBefore);

  // A drag without files is refused.
  QMimeData text;
  text.setText("layer_1.jpg");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&mainWindow(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DropTest, NothingIsTakenWhileAJobRuns) {
  start(ownSeries("ui-drop-busy"));
  const fs::path other = scratchDir("ui-drop-busy-other");
  fs::copy_file(smallSeriesDir() / "layer_1.jpg", other / "late.jpg");
  bool accepted = true;
  bool dropped = false;
  QTimer presser;
  presser.setInterval(0);
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (dropped || session().job.label.empty()) return;
    dropped = true;
    accepted = dropOn(&mainWindow(), {other}) || dropOn(program().windows().imageWindow, {other});
  });
  presser.start();
  mainWindow().expertStackingAction->trigger();
  find<QPushButton>(&mainWindow(), "BnGoStack")->click();
  presser.stop();
  ASSERT_TRUE(dropped);
  EXPECT_FALSE(accepted);
  for (const auto& t : listTexts()) EXPECT_EQ(t.find("late.jpg"), std::string::npos) << t;
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace qxtest
