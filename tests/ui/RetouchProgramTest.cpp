// The retouch tools as the program wires them: the clean-background dialog, colours passed between
// the dialogs and the windows.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "WindowTestSupport.h"
#include "retouch/ui/BrushColourDialog.h"
#include "retouch/ui/CleanBackgroundDialog.h"
#include "retouch/ui/LargerFrameDialog.h"
#include "retouch/ui/PasteDialog.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include "retouch/ui/ScaleBarDialog.h"
#include "retouch/ui/TextDialog.h"
#include "support/TestPaths.h"
#include <QMenu>
#include <filesystem>
#include "gui/MainWindow.h"
#include "stacking/ui/ExpertPanel.h"
#include "windows/ui/ImageWindow.h"

namespace qxtest {
namespace {

// Adds shortcuts to the program's image window and its view. rightClick sends a press and a
// release. click sends just a press at (3, 3), which the tests use on colour labels.
class RetouchProgramTest : public ProgramTest {
 protected:
  qx::ui::ImageWindow* image() { return program().windows().imageWindow; }
  qx::ui::PictureView* view() { return image()->imageControl(); }
  void rightClick(QPoint p) {
    sendMouse(view(), QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    sendMouse(view(), QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
  }
  static void click(QWidget* w) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

// Left half grey (100, 100, 100), right half blue-ish (B 200, G 50, R 50).
qx::Picture twoHalves() {
  // Byte 0 is blue, and the split lies at x = 50, so x 0 to 49 is grey and x 50 to 99 is blue-ish.
  qx::Picture p(100, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      const bool right = x >= 50;
      px[0] = right ? 200 : 100;
      px[1] = right ? 50 : 100;
      px[2] = right ? 50 : 100;
    }
  return p;
}

// Clean background uses two picks: the colour to be replaced and the colour to replace it with.
// Only pixels close to the selected colour are replaced when brushed.
TEST_F(RetouchProgramTest, CleanBackgroundReplacesThePickedColourByTheBackgroundColour) {
  start();
  image()->showPicture(twoHalves());
  image()->applyZoom(100);
  image()->findChild<QAction*>("Cleanbackground1")->trigger();
  qx::ui::CleanBackgroundDialog* clean = program().windows().cleanBackgroundDialog;
  qx::ui::BrushColourDialog* brush = program().windows().brushColourDialog;
  EXPECT_TRUE(clean->isVisible());
  EXPECT_FALSE(brush->isVisible());
  EXPECT_EQ(image()->windowTitle(), "QUARNEX: Clean background");
  // The default tolerances are 60 for brightness and 45 for colour.
  EXPECT_EQ(clean->findChild<QLineEdit*>("EdTolBright")->text(), "60");
  EXPECT_EQ(clean->findChild<QLineEdit*>("EdTolCol")->text(), "45");
  // Pick the grey and make it the background colour; the brush dialog takes it too.
  rightClick(QPoint(20, 40));
  // Pressing the colour label copies the last pick into the background colour, and the brush
  // dialog takes it as well.
  click(clean->findChild<QLabel*>("PaTColour"));
  EXPECT_EQ(clean->settings().background, (qx::Bgr{100, 100, 100}));
  EXPECT_EQ(brush->findChild<QLineEdit*>("EdR")->text(), "100");
  // Then pick the blue to be replaced and brush over the border of the halves.
  rightClick(QPoint(80, 40));
  // The next right-click sets the selected colour, since the background was already taken.
  EXPECT_EQ(clean->settings().selected, (qx::Bgr{200, 50, 50}));
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(52, 40), Qt::LeftButton, Qt::LeftButton);
  // A press followed by a move at the same point makes one dab centred on (52, 40), just inside
  // the blue half.
  sendMouse(view(), QEvent::MouseMove, QPoint(52, 40), Qt::NoButton, Qt::LeftButton);
  const qx::Picture& p = image()->picture();
  // The centre is covered fully: (100 × 255 + c × 0) / 256 = 99.
  EXPECT_EQ(p.pixel(52, 40)[0], 99);
  EXPECT_EQ(p.pixel(52, 40)[2], 99);
  // The grey half, far from the selected colour, is left alone.
  EXPECT_EQ(p.pixel(48, 40)[0], 100);
  EXPECT_EQ(p.pixel(48, 40)[1], 100);
  // A colour range of 0 still takes the exact colour, a brightness range below the difference none.
  image()->findChild<QAction*>("UndoCtrlZ1")->trigger();
  // Undo brings back the original blue 200 at the dab's centre.
  EXPECT_EQ(image()->picture().pixel(52, 40)[0], 200);
  clean->findChild<QLineEdit*>("EdTolCol")->setText("0");
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(70, 40), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(70, 40), Qt::NoButton, Qt::LeftButton);
  // With a colour tolerance of 0 the exact blue is still replaced, giving 99 as before.
  EXPECT_EQ(image()->picture().pixel(70, 40)[0], 99);
  // "Back" hides both dialogs and ends the tool.
  clean->backButton->click();
  EXPECT_FALSE(clean->isVisible());
  // Back leaves the dialog hidden and returns the mouse tool to the rectangle.
  EXPECT_EQ(image()->mouseTool(), qx::MouseTool::Rectangle);
}

TEST_F(RetouchProgramTest, APickedColourBecomesTheBrushColour) {
  start();
  image()->showPicture(twoHalves());
  image()->applyZoom(100);
  mainWindow().expertPanel->setVisible(true);
  image()->findChild<QAction*>("Paintbrush1")->trigger();
  qx::ui::BrushColourDialog* brush = program().windows().brushColourDialog;
  EXPECT_TRUE(brush->isVisible());
  // Showing the brush dialog hides the main window's expert panel, which was made visible just
  // before.
  EXPECT_FALSE(mainWindow().expertPanel->isVisible());  // the main window's tool panel steps aside
  rightClick(QPoint(80, 10));  // the paintbrush picks with a right click
  // The picked bytes B 200, G 50, R 50 read as QColor(50, 50, 200), since QColor takes red first.
  EXPECT_EQ(brush->selectedColour(), QColor(50, 50, 200));
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(20, 40), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseMove, QPoint(20, 40), Qt::NoButton, Qt::LeftButton);
  // w = 3 at the centre: (2 × 100 + 200) / 3 = 133.33 → 133 blue; (2 × 100 + 50) / 3 = 83.33 → 83.
  EXPECT_EQ(image()->picture().pixel(20, 40)[0], 133);
  EXPECT_EQ(image()->picture().pixel(20, 40)[2], 83);
  // The changed picture can be saved from the main window.
  ASSERT_NE(mainWindow().findChild<QAction*>("SaveResult1"), nullptr);
  // After the dab, the main window's SaveResult1 action is enabled.
  EXPECT_TRUE(mainWindow().findChild<QAction*>("SaveResult1")->isEnabled());
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

TEST_F(RetouchProgramTest, ScaleBarByClickIsOnePixelLargerAndSavesAsTheNextEnhName) {
  start();
  const std::filesystem::path folder = scratchDir("retouch_scalebar");
  // The folder gets a trailing "/" because file names are appended to it directly.
  session().currentFolder = folder.string() + "/";
  image()->showPicture(flatPicture(200, 100, 255, 255, 255));
  image()->applyZoom(100);
  image()->findChild<QAction*>("Drawscalebar1")->trigger();
  qx::ui::ScaleBarDialog* bar = program().windows().scaleBarDialog;
  ASSERT_TRUE(bar->isVisible());
  // The mouse-tool menu's title names the active tool.
  EXPECT_EQ(image()->findChild<QMenu*>("MouseRectangle1")->title(), "[Mouse tool=] Draw scale bar");
  EXPECT_TRUE(image()->findChild<QAction*>("UndoCtrlZ1")->isVisible());
  // "Save" before a click saves nothing and closes the dialog.
  bar->saveButton->click();
  EXPECT_FALSE(bar->isVisible());
  // Saving before any click writes no file, so the scratch folder stays empty.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  image()->findChild<QAction*>("Drawscalebar1")->trigger();
  bar->findChild<QLineEdit*>("EdScaleX")->setText("20");
  bar->findChild<QLineEdit*>("EdScaleY")->setText("5");
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(10, 30), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(10, 30), Qt::LeftButton, Qt::NoButton);
  const qx::Picture& p = image()->picture();
  // 21 × 6 pixels: x 10 .. 30, y 30 .. 35.
  EXPECT_EQ(p.pixel(30, 35)[0], 0);
  EXPECT_EQ(p.pixel(10, 30)[1], 0);
  EXPECT_EQ(p.pixel(31, 35)[0], 255);
  EXPECT_EQ(p.pixel(30, 36)[0], 255);
  // The dialog's "Undo" goes back to the picture the tool was chosen on.
  bar->undoButton->click();
  // After the dialog's Undo, a point inside the bar is white again.
  EXPECT_EQ(image()->picture().pixel(20, 32)[0], 255);
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(10, 30), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(10, 30), Qt::LeftButton, Qt::NoButton);
  bar->saveButton->click();
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  // The single saved file's name starts with "qnenh-01" and becomes the image window's title. The
  // dialog closes and the tool returns to the rectangle.
  EXPECT_EQ(files[0].rfind("qnenh-01", 0), 0u) << files[0];
  EXPECT_EQ(image()->windowTitle(), QString::fromStdString("QUARNEX Image: " + files[0]));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(image()->mouseTool(), qx::MouseTool::Rectangle);
}

TEST_F(RetouchProgramTest, TextIsWrittenWhereTheImageWasClickedAndSavedTwiceUnderTwoNames) {
  start();
  const std::filesystem::path folder = scratchDir("retouch_text");
  session().currentFolder = folder.string() + "/";
  image()->showPicture(flatPicture(200, 100, 255, 255, 255));
  image()->applyZoom(100);
  qx::ui::TextDialog* text = program().windows().textDialog;
  // Two rounds of choose, click and save must leave two files. Each round expects the default text
  // "QUARNEX " again.
  for (int round = 0; round < 2; ++round) {
    image()->findChild<QAction*>("Inserttext1")->trigger();
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->findChild<QLineEdit*>("EdText")->text(), "QUARNEX ");
    sendMouse(view(), QEvent::MouseButtonPress, QPoint(20, 40), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view(), QEvent::MouseButtonRelease, QPoint(20, 40), Qt::LeftButton, Qt::NoButton);
    // Dark pixels appear right of and below the click point only.
    const qx::Picture& p = image()->picture();
    int dark = 0, darkOutside = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (p.pixel(x, y)[0] < 128) (x >= 20 && y >= 40 && y < 70 ? dark : darkOutside)++;
    EXPECT_GT(dark, 50);
    EXPECT_EQ(darkOutside, 0);
    text->saveButton->click();
    EXPECT_FALSE(text->isVisible());
  }
  // The first save is named "qnenh-01" with any of the three extensions. Every entry in the folder
  // is then counted.
  EXPECT_TRUE(std::filesystem::exists(folder / "qnenh-01.jpg") || std::filesystem::exists(folder / "qnenh-01.bmp") ||
              std::filesystem::exists(folder / "qnenh-01.png"));
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  EXPECT_EQ(n, 2u);
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

TEST_F(RetouchProgramTest, DarknessBecomesTheDepthMapShownInTheResultWindow) {
  start();
  qx::Picture p = flatPicture(40, 30, 255, 255, 255);
  p.pixel(10, 10)[0] = p.pixel(10, 10)[1] = p.pixel(10, 10)[2] = 0;
  image()->showPicture(p);
  image()->applyZoom(100);
  // The action is looked up by its object name, "ransformtodepthmap1", as it stands.
  QAction* transform = image()->findChild<QAction*>("ransformtodepthmap1");
  ASSERT_TRUE(transform->isEnabled());
  transform->trigger();
  EXPECT_TRUE(session().stack.depthMapExists);
  // In channel 2 of the depth record, the black pixel becomes 255 and a white one 0.
  EXPECT_EQ(session().stack.depthRecord.pixel(10, 10)[2], 255);  // black: the deepest value
  EXPECT_EQ(session().stack.depthRecord.pixel(20, 10)[2], 0);    // white: the nearest
  // The new depth map is shown in the result window.
  EXPECT_EQ(program().windows().resultWindow->picture(), session().stack.depthMapImage);
}

// The frame dialog shows the current width, proposes 100 more and counts the 3 marked images. A
// width one pixel too small gives one message and changes no entry. The proposed width then
// replaces every marked entry with a "qn" file written to the current folder.
TEST_F(RetouchProgramTest, LargerFrameRefusesASmallerSizeAndFramesEveryMarkedImage) {
  start(ownSeries("ui-retouch-frame"));
  session().list.markAll();
  const qx::Picture shown = image()->picture();
  ASSERT_GT(shown.width(), 0);
  image()->findChild<QAction*>("Copyintolargerframes1")->trigger();
  qx::ui::LargerFrameDialog* frame = program().windows().largerFrameDialog;
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->findChild<QLabel*>("LbCurrX")->text(), QString::number(shown.width()));
  EXPECT_EQ(frame->findChild<QLineEdit*>("EdX")->text(), QString::number(shown.width() + 100));
  EXPECT_EQ(frame->findChild<QLabel*>("Lbmarked")->text(), "Marked images: 3");
  // Narrower than the picture: refused with a message, nothing written.
  frame->findChild<QLineEdit*>("EdX")->setText(QString::number(shown.width() - 1));
  const std::size_t before = messages.size();
  frame->goButton->click();
  EXPECT_EQ(messages.size(), before + 1);
  // rfind with start 0 tests for the prefix, so no marked name may begin with "qn" after the
  // refusal.
  for (const std::string& name : session().list.markedNames()) EXPECT_NE(name.rfind("qn", 0), 0u) << name;
  frame->findChild<QLineEdit*>("EdX")->setText(QString::number(shown.width() + 100));
  frame->goButton->click();
  const std::vector<std::string> names = session().list.markedNames();
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& name : names) {
    EXPECT_EQ(name.rfind("qn", 0), 0u) << name;
    // The current folder ends in a separator here as well, since the name is appended directly.
    EXPECT_TRUE(std::filesystem::exists(session().currentFolder + name)) << name;
  }
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

TEST_F(RetouchProgramTest, ClipboardIsDrawnWhereClickedUndoneAndSaved) {
  start();
  const std::filesystem::path folder = scratchDir("retouch_paste");
  session().currentFolder = folder.string() + "/";
  const qx::Picture white = flatPicture(60, 40, 255, 255, 255);
  // The session's current image is set to white as well, so the later check on it shows what the
  // save wrote.
  session().loaded.currentImage = white;
  image()->showPicture(white);
  image()->applyZoom(100);
  // With the clipboard emptied, the click below must give one message and leave the picture white.
  QGuiApplication::clipboard()->clear();
  image()->findChild<QAction*>("Drawclipboardonimage1")->trigger();
  qx::ui::PasteDialog* paste = program().windows().pasteDialog;
  ASSERT_TRUE(paste->isVisible());
  // Without a picture on the clipboard a click explains and changes nothing.
  const std::size_t before = messages.size();
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(messages.size(), before + 1);
  EXPECT_EQ(image()->picture(), white);
  QImage red(4, 3, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  QGuiApplication::clipboard()->setImage(red);
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
  // The 4 × 3 red picture drawn at (10, 10) covers x 10 to 13 and y 10 to 12. At (13, 12) red is
  // 255 and blue 0, while (14, 12) and (13, 13) stay white.
  EXPECT_EQ(image()->picture().pixel(13, 12)[2], 255);
  EXPECT_EQ(image()->picture().pixel(13, 12)[0], 0);
  EXPECT_EQ(image()->picture().pixel(14, 12)[0], 255);
  EXPECT_EQ(image()->picture().pixel(13, 13)[0], 255);
  paste->undoButton->click();
  // The dialog's Undo restores the white picture exactly.
  EXPECT_EQ(image()->picture(), white);
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(20, 5), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(20, 5), Qt::LeftButton, Qt::NoButton);
  paste->saveButton->click();
  EXPECT_FALSE(paste->isVisible());
  EXPECT_EQ(image()->mouseTool(), qx::MouseTool::Rectangle);
  // The save puts the drawing at (20, 5) into the session's current image and writes one file
  // starting with "qnenh-01".
  EXPECT_EQ(session().loaded.currentImage.pixel(20, 5)[2], 255);
  std::size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(e.path().filename().string().rfind("qnenh-01", 0), 0u) << e.path();
    ++n;
  }
  EXPECT_EQ(n, 1u);
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

TEST_F(RetouchProgramTest, CalibratedScaleBarTakesItsWidthFromTheScaleAndCarriesItsUnit) {
  start();
  image()->showPicture(flatPicture(300, 120, 255, 255, 255));
  image()->applyZoom(100);
  image()->findChild<QAction*>("Drawscalebar1")->trigger();
  qx::ui::ScaleBarDialog* bar = program().windows().scaleBarDialog;
  // A scale of 0 is refused in words; the bar keeps its width.
  bar->findChild<QLineEdit*>("EdLength")->setText("50");
  bar->findChild<QLineEdit*>("EdPerUnit")->setText("0");
  bar->calibrateButton->click();
  EXPECT_FALSE(bar->findChild<QLabel*>("LbCalibration")->text().isEmpty());
  EXPECT_EQ(bar->findChild<QLineEdit*>("EdScaleX")->text(), "105");
  // 50 units at 1.5 pixels per unit: 75 pixels, labelled "50 um".
  bar->findChild<QLineEdit*>("EdPerUnit")->setText("1.5");
  bar->findChild<QLineEdit*>("EdUnit")->setText("um");
  bar->calibrateButton->click();
  // 50 units × 1.5 pixels per unit = 75 pixels, and the label joins the length and the unit.
  EXPECT_EQ(bar->findChild<QLineEdit*>("EdScaleX")->text(), "75");
  EXPECT_EQ(bar->settings().label, "50 um");
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(100, 80), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(100, 80), Qt::LeftButton, Qt::NoButton);
  const qx::Picture& p = image()->picture();
  EXPECT_EQ(p.pixel(175, 90)[0], 0);    // the bar: x 100 .. 175, y 80 .. 90
  // The bar ends at x 175, so x 176 is white.
  EXPECT_EQ(p.pixel(176, 85)[0], 255);
  int darkAbove = 0;
  // Dark pixels in the rows above the bar, over its width, come from the label. More than 20 are
  // needed.
  for (int y = 0; y < 78; ++y)
    for (int x = 100; x < 175; ++x) darkAbove += p.pixel(x, y)[0] < 128;
  EXPECT_GT(darkAbove, 20);  // the label
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

// With "all marked" ticked, saving writes a copy with the bar for each of the 3 marked images.
// Each entry is renamed to its copy, whose name starts with "enh", and each original file stays.
TEST_F(RetouchProgramTest, ScaleBarOnAllMarkedImagesWritesEnhCopiesAndRenamesTheEntries) {
  start(ownSeries("ui-retouch-bar-all"));
  session().list.markAll();
  const std::vector<std::string> originals = session().list.markedNames();
  ASSERT_EQ(originals.size(), 3u);
  image()->findChild<QAction*>("Drawscalebar1")->trigger();
  qx::ui::ScaleBarDialog* bar = program().windows().scaleBarDialog;
  bar->findChild<QCheckBox*>("CBBarAll")->setChecked(true);
  bar->findChild<QLineEdit*>("EdScaleX")->setText("30");
  bar->findChild<QLineEdit*>("EdScaleY")->setText("4");
  // The bar colour is set to white.
  bar->setColour(QColor(255, 255, 255));
  sendMouse(view(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  sendMouse(view(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  bar->saveButton->click();
  const std::vector<std::string> names = session().list.markedNames();
  ASSERT_EQ(names.size(), 3u);
  // Old and new names are compared by index, so the renamed entries keep the order of the marked
  // list.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].rfind("enh", 0), 0u) << names[i];
    EXPECT_TRUE(std::filesystem::exists(session().currentFolder + names[i])) << names[i];
    EXPECT_TRUE(std::filesystem::exists(session().currentFolder + originals[i])) << "the original stays";
  }
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(image()->mouseTool(), qx::MouseTool::Rectangle);
}

}  // namespace
}  // namespace qxtest
