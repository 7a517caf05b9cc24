// The 3D views dialog on its own: which controls the options show, the fields it hands to the
// generator and takes back, the hologram group's mirror of the expert panel, and its keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <vector>

#include "app/ui/ColourPanel.h"
#include "app/ui/WindowPlacement.h"
#include "views3d/ui/ReliefWindow.h"
#include "views3d/ui/Views3dDialog.h"
#include "views3d/ui/Views3dOptionsWindow.h"

namespace {

using qx::ui::Views3dDialog;
using qx::ui::Views3dOptionsWindow;

// Visible as far as the dialog's (or the options window's) own state goes, shown or not.
bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }

// Emits editingFinished directly, so the test does not rely on focus moving, which the offscreen
// platform may not do.
void leave(QLineEdit* edit) { Q_EMIT edit->editingFinished(); }

// Selecting everything first makes the typed keys replace the field's text; unlike setText, each
// key goes through the field as user input.
void typeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// One visibility case: a setup step applied to a fresh dialog, then the expected shown state of
// each group or field.
struct VisibilityCase {
  const char* name;
  std::function<void(Views3dDialog&)> choose;
  bool hologramGroup, rotationGroup, seam, stereoFields, bunch;
};

TEST(Views3dDialog, GroupsAndFieldsFollowMethodInteractiveAndStereo) {
  const std::vector<VisibilityCase> cases = {
      {"defaults: projection, interactive, stereo", [](Views3dDialog&) {}, false, false, true, true, true},
      {"pictures instead of interactive", [](Views3dDialog& d) { d.interactiveBox->setChecked(false); },
       false, true, true, true, false},
      {"hologram, interactive", [](Views3dDialog& d) { d.hologramButton->setChecked(true); },
       true, false, false, true, true},
      {"hologram pictures, single view",
       [](Views3dDialog& d) {
         d.hologramButton->setChecked(true);
         d.interactiveBox->setChecked(false);
         d.stereoBox->setChecked(false);
       },
       true, true, false, false, false},
  };
  // A new dialog for each case, so choices made in an earlier case cannot carry over.
  for (const VisibilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    Views3dDialog dialog;
    c.choose(dialog);
    EXPECT_EQ(shown(dialog.hologramGroup), c.hologramGroup);
    EXPECT_EQ(shown(dialog.rotationGroup), c.rotationGroup);
    EXPECT_EQ(shown(dialog.seamEdit), c.seam);
    EXPECT_EQ(shown(dialog.seamLabel), c.seam);
    EXPECT_EQ(shown(dialog.viewingAngleEdit), c.stereoFields);
    EXPECT_EQ(shown(dialog.distanceEdit), c.stereoFields);
    EXPECT_EQ(shown(dialog.optionsWindow()->layoutGroup), c.stereoFields);
    // Checked against the hologram group rather than the window, because the group is hidden in
    // some cases and the question is only whether the field shows inside it.
    EXPECT_EQ(dialog.bunchEdit->isVisibleTo(dialog.hologramGroup), c.bunch);
  }
}

// The options window swaps the depth panel for the colour panels when the colour background is
// chosen.
TEST(Views3dDialog, BackgroundAndLayoutControlsFollowTheirChoices) {
  Views3dDialog dialog;
  Views3dOptionsWindow* o = dialog.optionsWindow();
  EXPECT_TRUE(shown(o->depthPanel));
  EXPECT_FALSE(shown(o->colourPanels));
  o->colourButton->setChecked(true);
  EXPECT_FALSE(shown(o->depthPanel));
  EXPECT_TRUE(shown(o->colourPanels));

  // "[--]" and "Interlaced" belong to the side-by-side pairs only, and go unticked without them.
  for (QRadioButton* b : {o->anaglyphButton, o->twoFilesButton, o->rockingGifButton, o->rlrButton, o->lrlButton,
                          o->panelButton}) {
    // Each pass first returns to the "rl" layout with over/under ticked, so every other layout is
    // tested from the same state.
    SCOPED_TRACE(b->objectName().toStdString());
    o->rlButton->setChecked(true);
    o->overUnderBox->setChecked(true);
    EXPECT_TRUE(shown(o->overUnderBox));
    EXPECT_TRUE(shown(o->interlacedBox));
    b->setChecked(true);
    EXPECT_FALSE(shown(o->overUnderBox));
    EXPECT_FALSE(shown(o->interlacedBox));
    // Switching away also unticks over/under, so the option does not stay on while it is hidden.
    EXPECT_FALSE(o->overUnderBox->isChecked());
  }
  // The "lr" layout shows the interlaced box as well.
  o->lrButton->setChecked(true);
  EXPECT_TRUE(shown(o->interlacedBox));

  // The hologram basis swaps the sharp-area controls for the target colour and tolerance.
  dialog.hologramButton->setChecked(true);
  EXPECT_TRUE(shown(dialog.sharpAreasPanel));
  EXPECT_FALSE(shown(dialog.targetColourPanel));
  dialog.targetColourButton->setChecked(true);
  EXPECT_FALSE(shown(dialog.sharpAreasPanel));
  EXPECT_TRUE(shown(dialog.targetColourPanel));
  // The tolerance field belongs to the target-colour panel and shows with it.
  EXPECT_TRUE(shown(dialog.toleranceEdit));
}

TEST(Views3dDialog, RepeatsTickAndUntickTheStepwiseRotation) {
  Views3dDialog dialog;
  dialog.interactiveBox->setChecked(false);
  // In picture mode the stepwise series starts unticked and its panel hidden.
  EXPECT_FALSE(dialog.stepwiseBox->isChecked());
  EXPECT_FALSE(shown(dialog.stepwisePanel));
  dialog.stepwiseBox->setChecked(true);
  ASSERT_TRUE(shown(dialog.repeatsEdit));

  // Emptying the field to type anew leaves the series on until the field is left.
  dialog.repeatsEdit->selectAll();
  QTest::keyClick(dialog.repeatsEdit, Qt::Key_Backspace);
  EXPECT_TRUE(dialog.stepwiseBox->isChecked());
  QTest::keyClicks(dialog.repeatsEdit, "0");
  EXPECT_TRUE(dialog.stepwiseBox->isChecked());
  // A repeat count of 0 on leaving unticks the series and hides its panel.
  leave(dialog.repeatsEdit);
  EXPECT_FALSE(dialog.stepwiseBox->isChecked());
  EXPECT_FALSE(shown(dialog.stepwisePanel));

  dialog.stepwiseBox->setChecked(true);
  // Text that is not a number also unticks the series when the field is left.
  typeInto(dialog.repeatsEdit, "x");
  leave(dialog.repeatsEdit);
  EXPECT_FALSE(dialog.stepwiseBox->isChecked());

  dialog.stepwiseBox->setChecked(true);
  dialog.stepwiseBox->setChecked(false);
  // With the series off and the field at "0", typing "12" ticks the series again right away,
  // without leaving the field.
  dialog.repeatsEdit->setText("0");
  typeInto(dialog.repeatsEdit, "12");
  EXPECT_TRUE(dialog.stepwiseBox->isChecked());
}

TEST(Views3dDialog, InterlacedClearsOverUnderAndSwitchesTheDisplayOnlyWhenClicked) {
  Views3dDialog dialog;
  Views3dOptionsWindow* o = dialog.optionsWindow();
  // Counts the dialog's own signal, which should fire only for clicks by the user.
  QSignalSpy toggled(&dialog, &Views3dDialog::interlacedToggled);
  o->rlButton->setChecked(true);
  o->overUnderBox->setChecked(true);
  // Ticking interlaced clears over/under, so the two options are never on together.
  o->interlacedBox->click();
  EXPECT_TRUE(o->interlacedBox->isChecked());
  EXPECT_FALSE(o->overUnderBox->isChecked());
  ASSERT_EQ(toggled.count(), 1);
  EXPECT_TRUE(toggled.last().at(0).toBool());
  o->interlacedBox->click();
  ASSERT_EQ(toggled.count(), 2);
  EXPECT_FALSE(toggled.last().at(0).toBool());

  // The result window's display switching by itself is only shown.
  dialog.showInterlaced(true);
  EXPECT_TRUE(o->interlacedBox->isChecked());
  dialog.showInterlaced(false);
  EXPECT_FALSE(o->interlacedBox->isChecked());
  EXPECT_EQ(toggled.count(), 2);
}

// The expert panel's prefer and patch texts as the dialog's mirror sees them, with the writes it
// made.
struct MainFields {
  qx::StackParameterTexts texts;
  std::vector<std::pair<qx::StackField, std::string>> writes;
  void attach(Views3dDialog& d) {
    d.stackTexts = [this] { return texts; };
    d.writeStackText = [this](qx::StackField f, const std::string& text) {
      writes.emplace_back(f, text);
      (f == qx::StackField::Prefer ? texts.prefer : texts.patch) = text;
    };
  }
};

// A sign on the main text picks the choice and its magnitude fills the edit: "25" gives High 25,
// "-40" gives Low 40, "-3" gives Narrow 3, "12" gives Widen 12. Zero or a text that is not a
// number gives Off with the edit at "30" or "5"; " 7 " is trimmed to 7.
TEST(Views3dDialog, HologramGroupTakesTheMainWindowsPreferenceAndPatch) {
  struct Case {
    const char* prefer;
    const char* patch;
    int preferChoice;  // 0 Off, 1 High, 2 Low
    const char* preferEdit;
    int patchChoice;   // 0 Off, 1 Narrow, 2 Widen
    const char* patchEdit;
  };
  for (const Case& c : {Case{"0", "0", 0, "30", 0, "5"}, Case{"25", "-3", 1, "25", 1, "3"},
                        Case{"-40", "12", 2, "40", 2, "12"}, Case{" 7 ", "abc", 1, "7", 0, "5"}}) {
    SCOPED_TRACE(std::string(c.prefer) + " / " + c.patch);
    Views3dDialog dialog;
    MainFields main;
    main.texts.prefer = c.prefer;
    main.texts.patch = c.patch;
    main.attach(dialog);
    // Filling happens when the dialog is shown, so the texts must be attached before show().
    dialog.show();
    EXPECT_EQ(dialog.preferenceBox->currentIndex(), c.preferChoice);
    EXPECT_EQ(dialog.preferenceEdit->text(), c.preferEdit);
    // The edit is enabled only when a choice other than Off is selected.
    EXPECT_EQ(dialog.preferenceEdit->isEnabled(), c.preferChoice != 0);
    EXPECT_EQ(dialog.patchBox->currentIndex(), c.patchChoice);
    EXPECT_EQ(dialog.patchEdit->text(), c.patchEdit);
    EXPECT_EQ(dialog.patchEdit->isEnabled(), c.patchChoice != 0);
    EXPECT_TRUE(main.writes.empty());  // filling writes nothing back
  }
}

TEST(Views3dDialog, HologramGroupWritesChangesBackOnlyWhenTheTextDiffers) {
  Views3dDialog dialog;
  MainFields main;
  main.texts.prefer = "-20";
  main.texts.patch = "7";
  main.attach(dialog);
  dialog.show();
  using W = std::vector<std::pair<qx::StackField, std::string>>;
  const auto P = qx::StackField::Prefer;
  const auto S = qx::StackField::Patch;

  // The main text is "-20", so the edit holds 20; choosing High writes "20".
  dialog.preferenceBox->setCurrentIndex(1);  // High
  EXPECT_EQ(main.writes, (W{{P, "20"}}));
  dialog.preferenceEdit->setText("45");
  EXPECT_EQ(main.writes, (W{{P, "20"}, {P, "45"}}));
  // A number outside 0..100, or none, stands for the main window's own magnitude: no change.
  dialog.preferenceEdit->setText("250");
  dialog.preferenceEdit->setText("x");
  EXPECT_EQ(main.writes.size(), 2u);
  dialog.preferenceBox->setCurrentIndex(2);  // Low
  // Low negates the magnitude, giving "-45"; Off always writes "0".
  EXPECT_EQ(main.writes.back(), (std::pair{P, std::string("-45")}));
  dialog.preferenceBox->setCurrentIndex(0);  // Off
  EXPECT_EQ(main.writes.back(), (std::pair{P, std::string("0")}));

  dialog.patchBox->setCurrentIndex(1);  // Narrow, edit 7 from the main window
  // Narrow writes the negated patch ("-7") and Widen the positive one; the field is not sent as
  // typed.
  EXPECT_EQ(main.writes.back(), (std::pair{S, std::string("-7")}));
  const size_t narrowed = main.writes.size();
  dialog.patchEdit->setText("120");  // beyond 99: the main window's 7 again, unchanged
  EXPECT_EQ(main.writes.size(), narrowed);
  dialog.patchEdit->setText("9");
  EXPECT_EQ(main.writes.back(), (std::pair{S, std::string("-9")}));
  dialog.patchBox->setCurrentIndex(2);  // Widen
  EXPECT_EQ(main.writes.back(), (std::pair{S, std::string("9")}));
  const size_t total = main.writes.size();
  // Selecting the current index again emits nothing, and "09" reads as 9, which equals the stored
  // "9", so neither step writes.
  dialog.patchBox->setCurrentIndex(2);
  dialog.patchEdit->setText("09");
  EXPECT_EQ(main.writes.size(), total);
}

// Going by the cases, a minimum of "15" or "abc" becomes "45", while "16" and "90" are kept; the
// filter radius is copied as it stands.
TEST(Views3dDialog, ChoosingHologramStackingTakesTheExpertRadiusAndAHigherMinimum) {
  struct Case {
    const char* minScore;
    const char* expected;
  };
  for (const Case& c : {Case{"15", "45"}, Case{"16", "16"}, Case{"90", "90"}, Case{"abc", "45"}}) {
    SCOPED_TRACE(c.minScore);
    Views3dDialog dialog;
    MainFields main;
    main.texts.radius = "5";
    main.texts.minScore = c.minScore;
    main.texts.prefer = "10";
    main.attach(dialog);
    dialog.hologramButton->click();
    EXPECT_EQ(dialog.filterRadiusEdit->text(), "5");
    EXPECT_EQ(dialog.minContrastEdit->text(), c.expected);
    // A preference of "10" in the main texts gives High with 10 once hologram stacking is chosen.
    EXPECT_EQ(dialog.preferenceBox->currentIndex(), 1);
    EXPECT_EQ(dialog.preferenceEdit->text(), "10");
  }
}

// On leaving, the field is trimmed and the value clamped to 1..30, and anything that is not a
// number becomes 1: "45" becomes "30", "-3" becomes "1", " 7 " becomes "7".
TEST(Views3dDialog, BunchIsRewrittenAsAWholeNumberFrom1To30WhenLeft) {
  Views3dDialog dialog;
  for (auto [typed, kept] : {std::pair{"0", "1"}, {"45", "30"}, {"x", "1"}, {"", "1"}, {" 7 ", "7"}, {"-3", "1"},
                             {"12", "12"}}) {
    SCOPED_TRACE(typed);
    dialog.bunchEdit->setText(typed);
    leave(dialog.bunchEdit);
    EXPECT_EQ(dialog.bunchEdit->text(), kept);
  }
}

TEST(Views3dDialog, DecimalPointsBecomeTheUsersSeparator) {
  Views3dDialog dialog;
  // Set directly because the dialog reads this flag only when it converts a field.
  dialog.decimalComma = true;
  for (QLineEdit* edit : {dialog.xEdit, dialog.yEdit, dialog.zEdit, dialog.stepEdit, dialog.zAxisEdit,
                          dialog.distanceEdit}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    edit->setText("2.5");
    EXPECT_EQ(edit->text(), "2.5");  // left alone while typed
    leave(edit);
    // These fields are converted when they are left, not while text is typed into them.
    EXPECT_EQ(edit->text(), "2,5");
  }
  // The viewing angle is converted while it is typed, and with the flag off a comma turns into a
  // point: "3,25" becomes "3.25".
  typeInto(dialog.viewingAngleEdit, "1.5");
  EXPECT_EQ(dialog.viewingAngleEdit->text(), "1,5");
  dialog.decimalComma = false;
  typeInto(dialog.viewingAngleEdit, "3,25");
  EXPECT_EQ(dialog.viewingAngleEdit->text(), "3.25");
}

TEST(Views3dDialog, EnterRunsGoFromAnyControlAndEscapeOrBackClose) {
  Views3dDialog dialog;
  dialog.interactiveBox->setChecked(false);
  QSignalSpy go(&dialog, &Views3dDialog::goRequested);
  QSignalSpy closed(&dialog, &Views3dDialog::closed);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "QUARNEX 3D display");
  EXPECT_EQ(dialog.goButton->toolTip(), "Start 3D-projection");
  // Return on each control, even the Back button, requests Go exactly once and leaves the dialog
  // open.
  int presses = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.xEdit, dialog.yEdit, dialog.zEdit, dialog.zAxisEdit,
                                                    dialog.seamEdit, dialog.goButton, dialog.stereoBox,
                                                    dialog.backButton}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(go.count(), ++presses);
    EXPECT_TRUE(dialog.isVisible());
  }
  EXPECT_EQ(closed.count(), 0);
  // Escape and the Back button both hide the dialog and emit closed once each, without requesting
  // Go.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(closed.count(), 1);

  dialog.show();
  dialog.backButton->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(closed.count(), 2);
  EXPECT_EQ(go.count(), presses);
}

TEST(Views3dDialog, FieldsComeBackAsTheyWereSet) {
  qx::Views3dFields f;
  f.zAxis = "55";
  f.seam = "2";
  f.perspective = "12,5";
  f.method = qx::Views3dMethod::Hologram;
  f.interactive = false;
  // Angles outside 0..360 and leading zeros such as "010" and "365" must come back exactly as set,
  // so the round trip does no rewriting.
  f.x = "010";
  f.y = "365";
  f.z = "-30";
  f.stepwise = true;
  f.axis = qx::RotationAxis::Z;
  f.step = "5";
  f.repeats = "3";
  f.stereo = true;
  f.viewingAngle = "4";
  f.distance = "6";
  f.relief = true;
  f.reliefFields = {"81", "72", "43"};
  f.layout = qx::StereoLayout::LR;
  f.overUnder = true;
  f.interlaced = false;
  f.background = qx::ProjectionBackground::Colour;
  f.backgroundColour = {10, 20, 30};
  f.meanDepth = qx::MeanBackgroundDepth::Mid;
  f.hologram.basis = qx::HologramBasis::TargetColour;
  f.hologram.filterRadius = "3";
  f.hologram.minContrast = "60";
  f.hologram.target = {200, 100, 50};
  f.hologram.tolerance = "33";
  f.hologram.saveDepthMap = true;
  f.hologram.exportLayers = true;
  f.hologram.bunch = "4";

  Views3dDialog dialog;
  dialog.setFields(f);
  // Reading the fields right after setting them should give back every value unchanged.
  const qx::Views3dFields g = dialog.fields();
  EXPECT_EQ(g.zAxis, f.zAxis);
  EXPECT_EQ(g.seam, f.seam);
  EXPECT_EQ(g.perspective, f.perspective);
  EXPECT_EQ(g.method, f.method);
  EXPECT_EQ(g.interactive, f.interactive);
  EXPECT_EQ(g.x, f.x);
  EXPECT_EQ(g.y, f.y);
  EXPECT_EQ(g.z, f.z);
  EXPECT_EQ(g.stepwise, f.stepwise);
  EXPECT_EQ(g.axis, f.axis);
  EXPECT_EQ(g.step, f.step);
  EXPECT_EQ(g.repeats, f.repeats);
  EXPECT_EQ(g.stereo, f.stereo);
  EXPECT_EQ(g.viewingAngle, f.viewingAngle);
  EXPECT_EQ(g.distance, f.distance);
  EXPECT_EQ(g.relief, f.relief);
  EXPECT_EQ(g.reliefFields.shadowIntensity, "81");
  EXPECT_EQ(g.reliefFields.dotDensity, "72");
  EXPECT_EQ(g.reliefFields.structureOverlay, "43");
  EXPECT_EQ(g.layout, f.layout);
  EXPECT_EQ(g.overUnder, f.overUnder);
  EXPECT_EQ(g.interlaced, f.interlaced);
  EXPECT_EQ(g.background, f.background);
  EXPECT_EQ(g.backgroundColour, f.backgroundColour);
  EXPECT_EQ(g.meanDepth, f.meanDepth);
  EXPECT_EQ(g.hologram.basis, f.hologram.basis);
  EXPECT_EQ(g.hologram.filterRadius, f.hologram.filterRadius);
  EXPECT_EQ(g.hologram.minContrast, f.hologram.minContrast);
  EXPECT_EQ(g.hologram.target, f.hologram.target);
  EXPECT_EQ(g.hologram.tolerance, f.hologram.tolerance);
  EXPECT_EQ(g.hologram.saveDepthMap, f.hologram.saveDepthMap);
  EXPECT_EQ(g.hologram.exportLayers, f.hologram.exportLayers);
  EXPECT_EQ(g.hologram.bunch, f.hologram.bunch);

  // A fresh dialog hands over the documented defaults.
  const qx::Views3dFields d = Views3dDialog().fields();
  // A value-initialised Views3dFields holds the defaults a new dialog is expected to report.
  const qx::Views3dFields defaults;
  EXPECT_EQ(d.zAxis, defaults.zAxis);
  EXPECT_EQ(d.seam, defaults.seam);
  EXPECT_EQ(d.repeats, defaults.repeats);
  EXPECT_EQ(d.viewingAngle, defaults.viewingAngle);
  EXPECT_EQ(d.interactive, defaults.interactive);
  EXPECT_EQ(d.stereo, defaults.stereo);
  EXPECT_EQ(d.layout, defaults.layout);
  EXPECT_EQ(d.axis, defaults.axis);
  EXPECT_EQ(d.backgroundColour, defaults.backgroundColour);
  EXPECT_EQ(d.meanDepth, defaults.meanDepth);
  EXPECT_EQ(d.hologram.target, defaults.hologram.target);
  EXPECT_EQ(d.hologram.minContrast, defaults.hologram.minContrast);
  EXPECT_EQ(d.reliefFields.shadowIntensity, defaults.reliefFields.shadowIntensity);
}

TEST(Views3dDialog, OptionsAndReliefWindowsComeAndGoWithTheDialog) {
  Views3dDialog dialog;
  Views3dOptionsWindow* o = dialog.optionsWindow();
  qx::ui::ReliefWindow* relief = dialog.reliefWindow();
  EXPECT_EQ(o->windowTitle(), "3D image options");
  EXPECT_EQ(relief->windowTitle(), "QUARNEX  Relief parameters");
  dialog.show();
  // The options window is shown only while picture mode is on; interactive mode keeps it hidden.
  EXPECT_FALSE(o->isVisible());  // interactive 3D makes no pictures
  dialog.interactiveBox->setChecked(false);
  EXPECT_TRUE(o->isVisible());
  // At the dialog's right edge + 2, kept on the screen.
  const QRect area = qx::ui::availableArea();
  // right() of a QRect is left + width - 1, so right() + 1 is the first column past the dialog. A
  // dialog from x 100 with width 400 gives 502, unless the window would then run past the right
  // edge of the screen.
  EXPECT_EQ(o->frameGeometry().left(),
            std::min(dialog.frameGeometry().right() + 1 + 2, area.right() + 1 - o->frameGeometry().width()));
  EXPECT_EQ(o->frameGeometry().top(), dialog.frameGeometry().top());

  dialog.reliefBox->setChecked(true);
  EXPECT_TRUE(relief->isVisible());
  // The relief window is placed so that it does not cover the dialog.
  EXPECT_FALSE(relief->frameGeometry().intersects(dialog.frameGeometry()));
  dialog.reliefBox->setChecked(false);
  EXPECT_FALSE(relief->isVisible());
  dialog.reliefBox->setChecked(true);

  // Hiding the dialog hides both windows; showing it again brings back the ones its choices call
  // for.
  dialog.hide();
  EXPECT_FALSE(o->isVisible());
  EXPECT_FALSE(relief->isVisible());
  dialog.show();
  EXPECT_TRUE(o->isVisible());
  EXPECT_TRUE(relief->isVisible());
  dialog.interactiveBox->setChecked(true);
  EXPECT_FALSE(o->isVisible());
}

TEST(Views3dDialog, ColourSquaresSetTheBackgroundAndPanelsAskForTheColourWindow) {
  Views3dDialog dialog;
  Views3dOptionsWindow* o = dialog.optionsWindow();
  QSignalSpy background(&dialog, &Views3dDialog::backgroundColourWanted);
  QSignalSpy target(&dialog, &Views3dDialog::targetColourWanted);
  EXPECT_EQ(dialog.backgroundColour(), QColor(192, 192, 192));
  EXPECT_EQ(dialog.targetColour(), QColor(0, 128, 0));
  // The small squares set the background colour directly and emit nothing, so the count stays at
  // zero.
  for (auto [name, colour] : {std::pair{"PnWhite", QColor(Qt::white)}, {"PNBlack", QColor(Qt::black)},
                              {"PNSilver", QColor(192, 192, 192)}}) {
    QTest::mouseClick(o->findChild<QWidget*>(name), Qt::LeftButton);
    EXPECT_EQ(dialog.backgroundColour(), colour) << name;
  }
  EXPECT_EQ(background.count(), 0);
  // Clicking a large colour panel does not choose a colour; it asks for the colour window with one
  // signal.
  QTest::mouseClick(o->backgroundPanel, Qt::LeftButton);
  QTest::mouseClick(dialog.targetPanel, Qt::LeftButton);
  EXPECT_EQ(background.count(), 1);
  EXPECT_EQ(target.count(), 1);
}

}  // namespace
