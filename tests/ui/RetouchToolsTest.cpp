// The colour and brush dialog, and the retouch brushes driven through the image window's tool menu
// and synthetic mouse events, checked on the pixels they leave.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QGroupBox>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "retouch/ui/BrushColourDialog.h"
#include "retouch/ui/RetouchTools.h"
#include "stacking/DepthPalette.h"
#include <cmath>
#include "support/TestPaths.h"

namespace qxtest {
namespace {

using qx::ui::BrushColourDialog;
using qx::ui::PictureView;
using qx::ui::RetouchTools;

// Looks up a child widget by object name. A miss records a non-fatal failure naming the widget,
// then returns whatever was found, which may be null.
template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Text of the named label. The clone tests read their source, target and offset figures back this
// way.
QString labelText(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }

// Returns the first three stored bytes of pixel (x, y) as ints. The brush tests treat index 2 as
// red and index 0 as blue, so the order is blue, green, red.
std::array<int, 3> bgr(const qx::Picture& p, int x, int y) {
  const std::uint8_t* px = p.pixel(x, y);
  return {px[0], px[1], px[2]};
}

// --- the dialog alone

TEST(BrushColourDialog, FieldsSquaresAndSelectedColour) {
  // A fresh dialog starts at black, and every field reads "0".
  BrushColourDialog d;
  // The spy counts colourChanged emissions. The count checks below show when typing or a click
  // actually changes the colour.
  QSignalSpy changed(&d, &BrushColourDialog::colourChanged);
  EXPECT_EQ(d.selectedColour(), QColor(0, 0, 0));
  EXPECT_EQ(child<QLabel>(&d, "PnVar")->toolTip(), "Use RGB/B/W or RIGHT-click on original image to set");
  // Two valid field edits give two emissions, one per field, and the last one carries the combined
  // colour.
  child<QLineEdit>(&d, "EdR")->setText("200");
  child<QLineEdit>(&d, "EdB")->setText("17");
  EXPECT_EQ(d.selectedColour(), QColor(200, 0, 17));
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.last()[0].value<QColor>(), QColor(200, 0, 17));
  // A field that is no channel value leaves the colour as it was.
  child<QLineEdit>(&d, "EdG")->setText("-1");
  // After "-1" and "300", both outside 0–255, the count is still 2. Rejected text emits nothing,
  // and the colour keeps its old green of 0.
  child<QLineEdit>(&d, "EdG")->setText("300");
  EXPECT_EQ(d.selectedColour(), QColor(200, 0, 17));
  EXPECT_EQ(changed.count(), 2);
  // The green square turns a field that is not "0" into "0", and "0" into "255".
  const auto click = [&](const char* name) {
    // Only a press is sent, with no release, so the colour squares act on the button press alone.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child<QLabel>(&d, name), &press);
  };
  // The field holds "300", which is not "0", so it becomes "0". The colour stays (200, 0, 17)
  // because green was already 0.
  click("PnGreen");
  EXPECT_EQ(child<QLineEdit>(&d, "EdG")->text(), "0");
  EXPECT_EQ(d.selectedColour(), QColor(200, 0, 17));
  // Now the field reads "0", so the same square switches it to "255".
  click("PnGreen");
  EXPECT_EQ(child<QLineEdit>(&d, "EdG")->text(), "255");
  EXPECT_EQ(d.selectedColour(), QColor(200, 255, 17));
  // Silver sets all three fields at once: the panel changes once.
  const int before = changed.count();
  // Silver writes all three fields, yet the spy shows exactly one more emission rather than three.
  click("PnSilver");
  EXPECT_EQ(d.selectedColour(), QColor(192, 192, 192));
  EXPECT_EQ(changed.count(), before + 1);
  // A picked colour arrives in the fields.
  d.setColour(QColor(1, 2, 3));
  EXPECT_EQ(child<QLineEdit>(&d, "EdR")->text(), "1");
  EXPECT_EQ(child<QLineEdit>(&d, "EdB")->text(), "3");
  EXPECT_EQ(d.selectedColour(), QColor(1, 2, 3));
}

TEST(BrushColourDialog, BrushWidthArrowsDoubleAndHalve) {
  BrushColourDialog d;
  // The spy is only used for its last value, which shows the final valid radius was announced.
  QSignalSpy changed(&d, &BrushColourDialog::brushRadiusChanged);
  QLineEdit* field = child<QLineEdit>(&d, "Edbrush");
  // The brush width starts at 8 px.
  EXPECT_EQ(field->text(), "8");
  EXPECT_EQ(d.brushRadius(), 8);
  field->setText("200");
  // 200 is below 256, so the up arrow doubles it to 400.
  child<QToolButton>(&d, "UpDown1Up")->click();
  EXPECT_EQ(field->text(), "400");
  EXPECT_EQ(d.brushRadius(), 400);
  field->setText("300");
  child<QToolButton>(&d, "UpDown1Up")->click();  // 256 or more: no doubling
  EXPECT_EQ(d.brushRadius(), 300);
  // The down arrow halves without the 256 limit: 300 becomes 150.
  child<QToolButton>(&d, "UpDown1Down")->click();
  EXPECT_EQ(d.brushRadius(), 150);
  field->setText("1");
  child<QToolButton>(&d, "UpDown1Down")->click();  // 1 stays
  EXPECT_EQ(d.brushRadius(), 1);
  // Non-numeric text leaves the radius at its last valid value, 1.
  field->setText("abc");
  EXPECT_EQ(d.brushRadius(), 1);
  EXPECT_EQ(changed.last()[0].toInt(), 1);
}

TEST(BrushColourDialog, CaptionsAndButtons) {
  BrushColourDialog d;
  EXPECT_EQ(d.windowTitle(), "Define colour & brush");
  EXPECT_EQ(d.saveButton->text(), "Save with new name");
  EXPECT_EQ(d.overwriteButton()->text(), "Overwrite current image");
  EXPECT_EQ(d.backButton->text(), "Back");
  // The dialog must be shown first, because isVisible on its buttons stays false while the dialog
  // itself is hidden.
  d.show();
  // Sharpen and Blur share the group box named PnBlur; only its title changes.
  d.showGroup(BrushColourDialog::Group::Sharpen);
  EXPECT_EQ(child<QGroupBox>(&d, "PnBlur")->title(), "Sharpen");
  // Clone-to-result hides the overwrite button, and choosing Blur brings it back.
  d.showGroup(BrushColourDialog::Group::CloneToResult);
  EXPECT_FALSE(d.overwriteButton()->isVisible());
  EXPECT_EQ(child<QGroupBox>(&d, "GroupCloneToResult")->title(), "Clone from left to right image ");
  d.showGroup(BrushColourDialog::Group::Blur);
  EXPECT_TRUE(d.overwriteButton()->isVisible());
  EXPECT_EQ(child<QGroupBox>(&d, "PnBlur")->title(), "Blur");
  QSignalSpy back(&d, &BrushColourDialog::backRequested);
  // Closing the window emits backRequested once, the same signal as the Back button.
  d.close();
  EXPECT_EQ(back.count(), 1);
}

// --- the brushes in the image window

class RetouchTools_ : public ::testing::Test {
 protected:
  // The window pair supplies the session, host, image window and result window that RetouchTools
  // is built on.
  WindowPair w;
  // The dialog is created at construction, before SetUp, because RetouchTools takes it by
  // reference.
  std::unique_ptr<BrushColourDialog> dialog = std::make_unique<BrushColourDialog>();
  std::unique_ptr<RetouchTools> tools;

  void SetUp() override {
    // RetouchTools receives the session, host and both windows, alongside the dialog.
    tools = std::make_unique<RetouchTools>(w.session, w.host, *w.imageWindow, *w.resultWindow, *dialog);
    // The dialog and the tools are wired here by the test. Without these connections, edits, Save,
    // Overwrite and Back in the dialog would not reach the tools.
    QObject::connect(dialog.get(), &BrushColourDialog::colourChanged, tools.get(), &RetouchTools::setBrushColour);
    QObject::connect(dialog.get(), &BrushColourDialog::brushRadiusChanged, tools.get(), &RetouchTools::setBrushRadius);
    QObject::connect(dialog.get(), &BrushColourDialog::saveRequested, tools.get(), &RetouchTools::save);
    QObject::connect(dialog.get(), &BrushColourDialog::overwriteRequested, tools.get(), &RetouchTools::overwrite);
    QObject::connect(dialog.get(), &BrushColourDialog::backRequested, tools.get(), &RetouchTools::back);
  }
  // Tools are destroyed before the dialog, so RetouchTools never outlives the dialog it refers to.
  void TearDown() override {
    tools.reset();
    dialog.reset();
  }
  PictureView* imageView() const { return w.imageWindow->imageControl(); }
  PictureView* resultView() const { return w.resultWindow->imageControl(); }
  const qx::Picture& shown() const { return w.imageWindow->picture(); }
  void choose(const char* item) { w.imageAction(item)->trigger(); }
  // A left press with the left button held.
  void press(PictureView* v, QPoint p) { sendMouse(v, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
  // A move with the left button still held; the pixel checks follow this step.
  void drag(PictureView* v, QPoint p) { sendMouse(v, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
  // A move with no button held, which the tools take as hovering.
  void hover(PictureView* v, QPoint p) { sendMouse(v, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
  void release(PictureView* v, QPoint p) { sendMouse(v, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
  // A right click is a press and release at one point; the clone tools use it to set positions.
  void rightClick(PictureView* v, QPoint p) {
    sendMouse(v, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    sendMouse(v, QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
  }
};

TEST_F(RetouchTools_, ChoosingABrushShowsTheDialogCaptionsAndUndo) {
  // At 100 % zoom, the widget coordinates in the mouse events match picture pixels, and every
  // pixel check below relies on that.
  w.imageWindow->showPicture(flatPicture(100, 80, 255, 255, 255));
  w.imageWindow->applyZoom(100);
  EXPECT_TRUE(w.imageAction("Paintbrush1")->isEnabled());
  EXPECT_FALSE(w.imageAction("MergestitchLRimage1")->isEnabled());  // another window's tool
  choose("Paintbrush1");
  EXPECT_EQ(w.imageWindow->mouseTool(), qx::MouseTool::Paintbrush);
  EXPECT_EQ(w.imageWindow->windowTitle(), "QUARNEX: Image retouching");
  EXPECT_EQ(w.imageWindow->findChild<QMenu*>("MouseRectangle1")->title(), "[Mouse=] Paintbrush");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(w.imageAction("UndoCtrlZ1")->isVisible());
  // Switching from Paintbrush to Sharpen retitles the shared group box. It also fills resultImage
  // with a sharpened copy as wide as the picture.
  choose("Sharpen1");
  EXPECT_EQ(child<QGroupBox>(dialog.get(), "PnBlur")->title(), "Sharpen");
  EXPECT_EQ(w.session.stack.resultImage.width(), 100);  // the sharpened copy
  choose("Clonetoresultimage1");
  EXPECT_EQ(w.imageWindow->windowTitle(), "QUARNEX: Clone to result image");
  EXPECT_FALSE(dialog->overwriteButton()->isVisible());
  // "Back" ends the tool: the rectangle again, Undo hidden, the dialog gone.
  dialog->backButton->click();
  EXPECT_EQ(w.imageWindow->mouseTool(), qx::MouseTool::Rectangle);
  EXPECT_EQ(w.imageWindow->findChild<QMenu*>("MouseRectangle1")->title(), "[Mouse tool=] Rectangle");
  EXPECT_FALSE(w.imageAction("UndoCtrlZ1")->isVisible());
  EXPECT_FALSE(dialog->isVisible());
}

// The ToolStatus label is read directly, and the status bar geometry is compared with the picture
// view.
TEST_F(RetouchTools_, TheStatusLineNamesTheToolAndItsBrushWidthBelowThePicture) {
  w.imageWindow->showPicture(flatPicture(100, 80, 255, 255, 255));
  w.imageWindow->applyZoom(100);
  QLabel* status = child<QLabel>(w.imageWindow.get(), "ToolStatus");
  QStatusBar* bar = w.imageWindow->statusBar();
  EXPECT_EQ(status->text(), "Rectangle");
  ASSERT_TRUE(bar->isVisible());
  // The status bar must sit below the view and never overlap it.
  EXPECT_FALSE(bar->geometry().intersects(imageView()->geometry()));
  EXPECT_GE(bar->geometry().top(), imageView()->geometry().bottom());
  choose("Paintbrush1");
  EXPECT_EQ(status->text(), "Paintbrush, brush 8 px");
  // Halving 8 gives 4, and the label follows at once.
  child<QToolButton>(dialog.get(), "UpDown1Down")->click();
  EXPECT_EQ(status->text(), "Paintbrush, brush 4 px");
  // A typed width applies immediately, with no button press.
  child<QLineEdit>(dialog.get(), "Edbrush")->setText("23");
  EXPECT_EQ(status->text(), "Paintbrush, brush 23 px");
  // Blur shares the Paintbrush width, still 23.
  choose("Blur1");
  EXPECT_EQ(status->text(), "Blur, brush 23 px");
  // The clean-background tool keeps a width of its own.
  choose("Cleanbackground1");
  EXPECT_EQ(status->text(), "Clean background, brush 8 px");
  // This width is set through the tools and not through the dialog field.
  tools->setCleanBackgroundRadius(12);
  EXPECT_EQ(status->text(), "Clean background, brush 12 px");
  // back() returns the status to the rectangle tool.
  tools->back();
  EXPECT_EQ(status->text(), "Rectangle");
}

TEST_F(RetouchTools_, PaintbrushStrokeUndoAndAnOutlineThatNeverTouchesThePicture) {
  w.imageWindow->showPicture(flatPicture(100, 80, 255, 255, 255));
  w.imageWindow->applyZoom(100);
  choose("Paintbrush1");
  // A snapshot taken to compare against after hover and after undo.
  const qx::Picture before = shown();
  // Moving without a button only draws the outline, over the picture.
  hover(imageView(), QPoint(50, 40));
  EXPECT_TRUE(tools->outlineShown());
  EXPECT_EQ(shown(), before);
  // A one-point stroke: press, held move, and release at the same spot.
  press(imageView(), QPoint(50, 40));
  drag(imageView(), QPoint(50, 40));
  release(imageView(), QPoint(50, 40));
  // Radius 8 paints black up to distance q = 6: w = 3 at the centre, 21 at distance 6.
  EXPECT_EQ(bgr(shown(), 50, 40), (std::array<int, 3>{170, 170, 170}));
  EXPECT_EQ(bgr(shown(), 56, 40), (std::array<int, 3>{243, 243, 243}));
  EXPECT_EQ(bgr(shown(), 57, 40), (std::array<int, 3>{255, 255, 255}));
  EXPECT_TRUE(tools->state().modified);
  // Ctrl+Z brings the picture back.
  w.imageWindow->activateWindow();
  QApplication::setActiveWindow(w.imageWindow.get());
  QTest::keyClick(w.imageWindow.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown(), before);
  // One stroke made one undo entry, and undoing it empties the ring.
  EXPECT_TRUE(w.imageWindow->undoRing().empty());
}

TEST_F(RetouchTools_, BrushColourAndWidthComeFromTheDialog) {
  w.imageWindow->showPicture(flatPicture(100, 80, 0, 0, 0));
  w.imageWindow->applyZoom(100);
  choose("Paintbrush1");
  // Red set to 255 while green and blue stay 0 gives a pure red brush.
  child<QLineEdit>(dialog.get(), "EdR")->setText("255");
  child<QToolButton>(dialog.get(), "UpDown1Down")->click();  // radius 4: q = 3 < 4, the whole square
  EXPECT_EQ(tools->state().brushRadius, 4);
  press(imageView(), QPoint(50, 40));
  drag(imageView(), QPoint(50, 40));
  // The corner (x - 4, y - 4) is painted; the column x + 4 is not (one short on the right).
  EXPECT_GT(bgr(shown(), 46, 36)[2], 0);
  EXPECT_EQ(bgr(shown(), 46, 36)[0], 0);
  EXPECT_EQ(bgr(shown(), 54, 40)[2], 0);
  // Centre: w = 3, round(255 / 3) = 85.
  EXPECT_EQ(bgr(shown(), 50, 40), (std::array<int, 3>{0, 0, 85}));
}

TEST_F(RetouchTools_, CloneToResultPaintsTheLayerAtTheChosenOffsetAndUndoes) {
  // The test's own figures read this picture's pixel at (x, y) as (x, y, 99).
  w.imageWindow->showPicture(positionPicture(120, 100));
  w.imageWindow->applyZoom(100);
  // A black result of the same size, so any painted pixel is easy to see.
  w.resultWindow->showPicture(flatPicture(120, 100, 0, 0, 0));
  w.resultWindow->applyZoom();
  choose("Clonetoresultimage1");
  QWidget* d = dialog.get();
  EXPECT_EQ(labelText(d, "LbSrcX"), "0");
  rightClick(imageView(), QPoint(30, 30));  // the source
  EXPECT_EQ(labelText(d, "LbSrcX"), "30");
  // "?" marks a target that is not set yet.
  EXPECT_EQ(labelText(d, "Lbtargx"), "?");
  rightClick(imageView(), QPoint(60, 60));  // a second right click does not move it
  EXPECT_EQ(labelText(d, "LbSrcX"), "30");
  rightClick(resultView(), QPoint(40, 35));  // the target: dx = 10, dy = 5
  EXPECT_EQ(labelText(d, "Lbdeltax"), "10");
  EXPECT_EQ(labelText(d, "LbDeltay"), "5");
  const qx::Picture resultBefore = w.resultWindow->picture();
  const qx::Picture layerBefore = shown();
  press(imageView(), QPoint(30, 30));
  drag(imageView(), QPoint(30, 30));
  release(imageView(), QPoint(30, 30));
  // w = 4 at the centre: (3 × 0 + s) / 4 of the layer pixel (30, 30) = (30, 30, 99), at (40, 35).
  EXPECT_EQ(bgr(w.resultWindow->picture(), 40, 35), (std::array<int, 3>{8, 8, 25}));
  // The source position itself is untouched in the result, because the offset moves the paint to
  // (40, 35).
  EXPECT_EQ(bgr(w.resultWindow->picture(), 30, 30), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(shown(), layerBefore);  // the layer is only read
  // Undo through the menu action restores the result window's picture.
  w.imageAction("UndoCtrlZ1")->trigger();
  EXPECT_EQ(w.resultWindow->picture(), resultBefore);
}

TEST_F(RetouchTools_, CloneWithinTakesTargetThenSourceAndCopiesBetweenThem) {
  w.imageWindow->showPicture(positionPicture(120, 100));
  w.imageWindow->applyZoom(100);
  choose("Clonewithinimage1");
  QWidget* d = dialog.get();
  EXPECT_EQ(labelText(d, "Lxsrc"), "60");  // the centre
  // The right click fills the Lxsrc and Lysrc labels and leaves the Lx/Lytarg pair unset.
  rightClick(imageView(), QPoint(20, 25));
  EXPECT_EQ(labelText(d, "Lxsrc"), "20");
  EXPECT_EQ(labelText(d, "Lysrc"), "25");
  EXPECT_EQ(labelText(d, "Lxtarg"), "?");
  press(imageView(), QPoint(70, 65));  // chooses the source
  release(imageView(), QPoint(70, 65));
  EXPECT_EQ(labelText(d, "Lxtarg"), "70");
  EXPECT_EQ(labelText(d, "Lytarg"), "65");
  const qx::Picture before = shown();
  press(imageView(), QPoint(70, 65));
  drag(imageView(), QPoint(70, 65));
  // The target (20, 25) moves a quarter of the way to the source (70, 65, 99): w = 4.
  EXPECT_EQ(bgr(shown(), 20, 25), (std::array<int, 3>{32, 35, 99}));
  w.imageAction("UndoCtrlZ1")->trigger();
  EXPECT_EQ(shown(), before);
}

TEST_F(RetouchTools_, SaveWithNewNameWritesTheNextEnhName) {
  const std::filesystem::path folder = scratchDir("retouch_save");
  // The folder string ends in a slash, so file names can be appended directly.
  w.session.currentFolder = folder.string() + "/";
  w.imageWindow->showPicture(flatPicture(60, 50, 255, 255, 255));
  w.imageWindow->applyZoom(100);
  choose("Blur1");
  dialog->saveButton->click();  // nothing changed: nothing saved
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // Press and held move without release are enough to mark the picture modified.
  choose("Paintbrush1");
  press(imageView(), QPoint(30, 25));
  drag(imageView(), QPoint(30, 25));
  dialog->saveButton->click();
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  // Exactly one file is written, and its name starts with "qnenh-01".
  EXPECT_EQ(files[0].rfind("qnenh-01", 0), 0u) << files[0];
  EXPECT_EQ(w.imageWindow->windowTitle(), QString::fromStdString("QUARNEX Image: " + files[0]));
  EXPECT_EQ(child<QLabel>(dialog.get(), "LbName")->text(), QString::fromStdString(files[0]));
  // A successful save ends the tool and clears the modified flag.
  EXPECT_EQ(w.imageWindow->mouseTool(), qx::MouseTool::Rectangle);
  EXPECT_FALSE(tools->state().modified);
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

TEST_F(RetouchTools_, CloneToResultMarksTheDepthMapWithTheShownLayersColour) {
  // Twelve entries, the last ten marked; the fifth entry shown is the third marked one: of ten
  // marked images that is depth-palette entry 3 × 255 / 10 = 76.
  for (int i = 0; i < 12; ++i) w.session.list.insert(i, {"layer" + std::to_string(i) + ".jpg", i >= 2});
  w.session.list.select(4);
  // The palette index is 3 × 255 / 10 = 76.5, which becomes 76 in integer arithmetic.
  w.session.stack.stackImageCount = 10;
  w.session.stack.depthMapImage = flatPicture(80, 60, 127, 127, 127);
  w.imageWindow->showPicture(flatPicture(80, 60, 40, 50, 60));
  w.imageWindow->applyZoom(100);
  w.resultWindow->showPicture(flatPicture(80, 60, 40, 50, 60));
  w.resultWindow->applyZoom();
  choose("Clonetoresultimage1");
  rightClick(imageView(), QPoint(30, 30));
  // Source and target at the same point give a zero offset, so the result pixel equals the
  // layer's.
  rightClick(resultView(), QPoint(30, 30));  // no offset
  press(imageView(), QPoint(30, 30));
  drag(imageView(), QPoint(30, 30));
  const auto& entry = qx::DepthPalette()[76];
  // At the centre w = 4: m = round((3 × 127 + P + 1) / 4); the result pixel equals the layer's,
  // so the depth pixel then takes (m + P + 1) / 2.
  for (int c = 0; c < 3; ++c) {
    // The expected value is computed with nearbyint on the blended mean, and then averaged again
    // with the palette value.
    const int m = static_cast<int>(std::nearbyint((3.0 * 127 + entry[c] + 1) / 4));
    EXPECT_EQ(w.session.stack.depthMapImage.pixel(30, 30)[c], (m + entry[c] + 1) / 2) << c;
  }
  // The corner lies far outside the brush and keeps its grey 127.
  EXPECT_EQ(w.session.stack.depthMapImage.pixel(0, 0)[0], 127);
  // Undo puts the depth map back with the result.
  w.imageAction("UndoCtrlZ1")->trigger();
  // The depth map is compared against a freshly built 127 grey picture.
  EXPECT_EQ(w.session.stack.depthMapImage, flatPicture(80, 60, 127, 127, 127));
}

TEST_F(RetouchTools_, OverwritingAFileTheProgramDidNotMakeAsksAndCancelKeepsTheEdit) {
  const std::filesystem::path folder = scratchDir("retouch_overwrite");
  w.session.currentFolder = folder.string() + "/";
  // A name the program did not produce, so overwriting it must be confirmed.
  w.session.loaded.lastLoadedName = "holiday.png";
  w.imageWindow->showPicture(flatPicture(60, 50, 255, 255, 255));
  w.imageWindow->applyZoom(100);
  choose("Paintbrush1");
  press(imageView(), QPoint(30, 25));
  drag(imageView(), QPoint(30, 25));
  // The host answers the next confirmation with Cancel.
  w.host.answers.push_back(qx::Answer::Cancel);
  dialog->overwriteButton()->click();
  // One confirmation was asked, with the file name in its text.
  ASSERT_EQ(w.host.confirms.size(), 1u);
  EXPECT_EQ(w.host.confirms[0], "Overwrite holiday.png?");
  EXPECT_TRUE(tools->state().modified);
  EXPECT_EQ(w.imageWindow->mouseTool(), qx::MouseTool::Paintbrush);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // The second attempt is answered Yes. The file is written, the modified flag clears, and the
  // tool returns to Rectangle.
  w.host.answers.push_back(qx::Answer::Yes);
  dialog->overwriteButton()->click();
  EXPECT_TRUE(std::filesystem::exists(folder / "holiday.png"));
  EXPECT_FALSE(tools->state().modified);
  EXPECT_EQ(w.imageWindow->mouseTool(), qx::MouseTool::Rectangle);
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

// Vertical stripes two pixels wide: columns x % 4 < 2 black, the others 240.
qx::Picture stripes(int w, int h) {
  // Every pixel is written in the loop below, so the picture's initial contents do not matter.
  qx::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Columns 0–1, 4–5 and so on are black; columns 2–3, 6–7 and so on are 240.
      const std::uint8_t v = x % 4 < 2 ? 0 : 240;
      std::uint8_t* px = p.pixel(x, y);
      px[0] = px[1] = px[2] = v;
    }
  return p;
}

TEST_F(RetouchTools_, BlurSamplesWithTheGivenRandomNumbersAndKeepsItsMargin) {
  w.imageWindow->showPicture(stripes(100, 80));
  w.imageWindow->applyZoom(100);
  // Every random number s / 2: each sample is the centre itself with offset 0.
  tools->setRandom([](int n) { return n / 2; });
  choose("Blur1");
  press(imageView(), QPoint(50, 40));
  drag(imageView(), QPoint(50, 40));
  // The neighbours at ±2 columns are black, so each of the 25 samples gives (4 P + 6) / 12:
  // 240 → 80 → 27 → ...
  int v = 240;
  // The loop applies integer division 25 times: 966 / 12 gives 80, then 326 / 12 gives 27.
  for (int i = 0; i < qx::blurSampleCount(8); ++i) v = (4 * v + 6) / 12;
  EXPECT_EQ(shown().pixel(50, 40)[0], v);
  EXPECT_EQ(shown().pixel(51, 40)[0], 240);  // no sample elsewhere
  // Within r of the border nothing happens.
  const qx::Picture before = shown();
  // x = 8 equals the radius 8, so the point counts as inside the border margin.
  press(imageView(), QPoint(8, 40));
  drag(imageView(), QPoint(8, 40));
  EXPECT_EQ(shown(), before);
}

TEST_F(RetouchTools_, SharpenMovesPixelsTowardTheSharpenedCopy) {
  w.imageWindow->showPicture(stripes(100, 80));
  w.imageWindow->applyZoom(100);
  choose("Sharpen1");
  // Choosing Sharpen produced this copy before any stroke.
  const qx::Picture sharpened = w.session.stack.resultImage;
  ASSERT_EQ(sharpened.width(), 100);
  // The sharpened stripes must differ from the shown stripes, or the blend below would prove
  // nothing.
  ASSERT_NE(sharpened, shown());
  press(imageView(), QPoint(50, 40));
  drag(imageView(), QPoint(50, 40));
  // w = 16 at the centre.
  const int c = 240, s = sharpened.pixel(50, 40)[0];
  // The centre is expected at round((15 × 240 + s) / 16), one sixteenth of the way toward the
  // sharpened value.
  EXPECT_EQ(shown().pixel(50, 40)[0], static_cast<int>(std::nearbyint((15.0 * c + s) / 16)));
}

}  // namespace
}  // namespace qxtest
