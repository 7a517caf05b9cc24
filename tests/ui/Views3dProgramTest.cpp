// The 3D views dialog as the program wires it: opened by "Make 3D images", mirroring the expert
// panel, taking colours from the colour window and the picture windows, following the result
// window's interlaced display.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "WindowTestSupport.h"
#include "app/ui/ColourPanel.h"
#include "app/ui/WindowPlacement.h"
#include "gui/MainWindow.h"
#include "support/TestPaths.h"
#include <QTimer>
#include <filesystem>
#include "retouch/ui/BrushColourDialog.h"
#include "stacking/ui/ExpertPanel.h"
#include "views3d/ui/Views3dDialog.h"
#include "views3d/ui/Views3dOptionsWindow.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"

namespace qxtest {
namespace {

class Views3dProgramTest : public ProgramTest {
 protected:
  qx::ui::Views3dDialog* dialog() { return program().windows().views3dDialog; }
  qx::ui::ResultWindow* result() { return program().windows().resultWindow; }
  qx::ui::BrushColourDialog* colourWindow() { return program().windows().brushColourDialog; }

  // A stacked picture and its depth record, as a stack leaves them; then "Make 3D images".
  void openDialog() {
    qx::StackRecords& stack = session().stack;
    stack.resultImage = flatPicture(40, 30, 10, 20, 30);
    stack.depthRecord = flatPicture(40, 30, 200, 0, 100);
    stack.depthMapImage = flatPicture(40, 30, 0, 0, 255);
    stack.backgroundImage = flatPicture(40, 30, 90, 90, 90);
    stack.resultExists = stack.depthMapExists = true;
    result()->showResult();
    result()->updateMake3D();
    ASSERT_TRUE(result()->make3DAction->isEnabled());
    result()->make3DAction->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    // The depth map the result window flipped to stays in view.
    EXPECT_EQ(result()->findChild<QWidget*>("Image0")->isVisible(), true);
  }
};

TEST_F(Views3dProgramTest, MakeImagesOpensTheDialogBesideTheListInTheColourWindowsColour) {
  start();
  mainWindow().openExpertPanel();
  colourWindow()->setColour(QColor(12, 34, 56));
  openDialog();
  EXPECT_EQ(dialog()->windowTitle(), "QUARNEX 3D display");
  EXPECT_FALSE(mainWindow().expertPanel->isVisible());  // the other panels step aside
  EXPECT_EQ(dialog()->backgroundColour(), QColor(12, 34, 56));
  EXPECT_EQ(dialog()->targetColour(), QColor(12, 34, 56));
  EXPECT_EQ(dialog()->focusWidget(), dialog()->goButton);
  const QGroupBox* list = mainWindow().filesBox;
  const int besideList = list->mapToGlobal(QPoint(list->width(), 0)).x() + 8;
  const QRect area = qx::ui::availableArea();
  EXPECT_EQ(dialog()->frameGeometry().left(),
            std::min(besideList, area.right() + 1 - dialog()->frameGeometry().width()));
  EXPECT_EQ(dialog()->frameGeometry().top(), area.top() + 4);

  // Closing the dialog brings the main window back.
  mainWindow().hide();
  dialog()->backButton->click();
  EXPECT_FALSE(dialog()->isVisible());
  EXPECT_TRUE(mainWindow().isVisible());
}

TEST_F(Views3dProgramTest, HologramGroupAndExpertPanelShareThePreferenceAndPatch) {
  start();
  qx::ui::ExpertPanel* panel = mainWindow().expertPanel;
  panel->preferEdit->setText("-20");
  panel->patchEdit->setText("4");
  openDialog();
  qx::ui::Views3dDialog* d = dialog();
  d->hologramButton->click();
  EXPECT_EQ(d->preferenceBox->currentText(), "Low");
  EXPECT_EQ(d->preferenceEdit->text(), "20");
  EXPECT_EQ(d->patchBox->currentText(), "Widen");
  EXPECT_EQ(d->patchEdit->text(), "4");
  EXPECT_EQ(d->filterRadiusEdit->text(), panel->radiusEdit->text());

  QSignalSpy preferWrites(panel->preferEdit, &QLineEdit::textChanged);
  QSignalSpy patchWrites(panel->patchEdit, &QLineEdit::textChanged);
  d->preferenceBox->setCurrentIndex(d->preferenceBox->findText("High"));
  EXPECT_EQ(panel->preferEdit->text(), "20");
  d->preferenceEdit->setText("020");  // the same value: the panel's text is left as it is
  EXPECT_EQ(panel->preferEdit->text(), "20");
  EXPECT_EQ(preferWrites.count(), 1);
  d->patchBox->setCurrentIndex(d->patchBox->findText("Narrow"));
  EXPECT_EQ(panel->patchEdit->text(), "-4");
  d->patchBox->setCurrentIndex(d->patchBox->findText("Off"));
  EXPECT_EQ(panel->patchEdit->text(), "0");
  EXPECT_EQ(patchWrites.count(), 2);

  // Edited in the panel, shown in the group the next time the dialog opens.
  d->hide();
  panel->preferEdit->setText("35");
  result()->make3DAction->trigger();
  EXPECT_EQ(d->preferenceBox->currentText(), "High");
  EXPECT_EQ(d->preferenceEdit->text(), "35");
}

TEST_F(Views3dProgramTest, ColourPanelsTakeColoursFromTheColourWindowAndRightClicks) {
  start();
  openDialog();
  qx::ui::Views3dDialog* d = dialog();
  // The colour window's starting black is no choice: the panels keep their silver and green.
  EXPECT_EQ(d->backgroundColour(), QColor(192, 192, 192));
  EXPECT_EQ(d->targetColour(), QColor(0, 128, 0));
  qx::ui::BrushColourDialog* colours = colourWindow();
  d->interactiveBox->setChecked(false);
  d->optionsWindow()->colourButton->setChecked(true);
  QTest::mouseClick(d->optionsWindow()->backgroundPanel, Qt::LeftButton);
  ASSERT_TRUE(colours->isVisible());
  EXPECT_FALSE(colours->findChild<QLineEdit*>("Edbrush")->isVisible());
  EXPECT_FALSE(colours->saveButton->isVisible());
  EXPECT_TRUE(colours->findChild<QWidget*>("GroupColour")->isVisible());
  EXPECT_EQ(d->backgroundColour(), QColor(192, 192, 192));  // nothing chosen there yet
  const QColor target = d->targetColour();
  colours->setColour(QColor(200, 10, 20));
  EXPECT_EQ(d->backgroundColour(), QColor(200, 10, 20));
  EXPECT_EQ(d->targetColour(), target);

  QTest::mouseClick(d->targetPanel, Qt::LeftButton);
  EXPECT_EQ(d->targetColour(), QColor(200, 10, 20));  // takes the window's colour at once
  colours->setColour(QColor(1, 2, 3));
  EXPECT_EQ(d->targetColour(), QColor(1, 2, 3));
  EXPECT_EQ(d->backgroundColour(), QColor(200, 10, 20));
  // Closed, the colour window serves the brushes again.
  colours->close();
  colours->setColour(QColor(9, 9, 9));
  EXPECT_EQ(d->targetColour(), QColor(1, 2, 3));
  // Opened for the dialog, it closes with the dialog.
  QTest::mouseClick(d->targetPanel, Qt::LeftButton);
  ASSERT_TRUE(colours->isVisible());
  d->backButton->click();
  EXPECT_FALSE(colours->isVisible());
  result()->make3DAction->trigger();

  // The brush dialog's "Save with new name" hands its colour to the panel in use.
  colours->setColour(QColor(40, 50, 60));
  colours->saveButton->click();
  EXPECT_EQ(d->backgroundColour(), QColor(40, 50, 60));
  d->hologramButton->click();
  d->targetColourButton->click();
  colours->setColour(QColor(41, 51, 61));
  colours->saveButton->click();
  EXPECT_EQ(d->targetColour(), QColor(41, 51, 61));
  EXPECT_EQ(d->backgroundColour(), QColor(40, 50, 60));

  // A colour picked in a picture window is both panels' colour.
  Q_EMIT program().windows().imageWindow->colourPicked(QColor(70, 80, 90));
  EXPECT_EQ(d->backgroundColour(), QColor(70, 80, 90));
  EXPECT_EQ(d->targetColour(), QColor(70, 80, 90));
}

TEST_F(Views3dProgramTest, InterlacedFollowsTheResultWindowAndSwitchesItAtOnce) {
  start();
  openDialog();
  qx::ui::Views3dOptionsWindow* o = dialog()->optionsWindow();
  dialog()->interactiveBox->setChecked(false);
  o->rlButton->setChecked(true);
  result()->startStereoView(flatPicture(40, 30, 1, 1, 1), flatPicture(40, 30, 2, 2, 2));
  result()->applyZoom();
  EXPECT_TRUE(o->interlacedBox->isChecked());
  o->interlacedBox->click();
  EXPECT_FALSE(result()->stereoActive());
  EXPECT_FALSE(o->interlacedBox->isChecked());
  o->interlacedBox->click();
  EXPECT_TRUE(result()->stereoActive());
  // Anything else shown in the result window ends the pair: the box shows it.
  result()->showResult();
  EXPECT_FALSE(o->interlacedBox->isChecked());
}

TEST_F(Views3dProgramTest, GoIsRefusedWithoutItsInputsAndTheDialogKeepsItsFields) {
  start();
  openDialog();
  qx::ui::Views3dDialog* d = dialog();
  d->hologramButton->click();
  d->interactiveBox->setChecked(false);
  d->xEdit->setText("725");
  mainWindow().slideShowTimer->start();
  d->goButton->click();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().text, "Missing marked images");
  EXPECT_FALSE(mainWindow().slideShowTimer->isActive());  // Go stops a slide show
  EXPECT_EQ(d->xEdit->text(), "725");                      // nothing ran, nothing rewritten

  d->projectionButton->click();
  session().stack.depthMapExists = false;
  QTest::keyClick(d->yEdit, Qt::Key_Return);
  EXPECT_EQ(messages.back().text, "Stacked image and/or depth map not defined");
}

TEST_F(Views3dProgramTest, GoWritesTheAnaglyphListsItShowsItAndRewritesTheAngles) {
  start();
  const std::filesystem::path folder = scratchDir("views3d_program_go");
  session().currentFolder = folder.string() + "/";
  openDialog();
  qx::ui::Views3dDialog* d = dialog();
  d->interactiveBox->setChecked(false);
  d->xEdit->setText("360");
  d->goButton->click();
  EXPECT_TRUE(messages.empty()) << messages.front().text;
  // 360 is written back as 000 (and named so).
  EXPECT_EQ(d->xEdit->text(), "000");
  const std::string name = session().list.name(0);
  EXPECT_EQ(name.rfind("qnrecy_zax40_pd1_vie3_x000_y0_z0", 0), 0u) << name;
  EXPECT_TRUE(std::filesystem::exists(folder / name));
  EXPECT_EQ(result()->windowTitle(), QString::fromStdString("QUARNEX: " + name));
  EXPECT_EQ(result()->picture().width(), 40);
  EXPECT_TRUE(d->goButton->isEnabled());
}

TEST_F(Views3dProgramTest, BlurAndSharpenPutTheDialogAwayOtherBrushesLeaveIt) {
  start();
  openDialog();
  auto tool = [this](const char* name) {
    QAction* action = program().windows().imageWindow->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  };
  tool("Paintbrush1");
  EXPECT_TRUE(dialog()->isVisible());
  tool("Sharpen1");
  EXPECT_FALSE(dialog()->isVisible());
  openDialog();
  tool("Blur1");
  EXPECT_FALSE(dialog()->isVisible());
}

}  // namespace
}  // namespace qxtest
