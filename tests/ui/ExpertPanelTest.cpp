// The expert panel on its own, over a session and a stack-option set of the test's: its fields
// follow the parameter table, its switches write the options, and its commands come out as signals.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "stacking/StackParameters.h"
#include "stacking/ui/ExpertPanel.h"
#include "support/ListRows.h"

namespace qxtest {
namespace {

using qx::StackField;
using qx::ui::ExpertPanel;

// Each test builds a panel over its own session, host and options, so the test can see the panel's
// effects on those objects directly. Members are built in declaration order, so panel, declared
// last, is constructed after the session, host and options it is given, and destroyed before them.
class ExpertPanelTest : public ::testing::Test {
 protected:
  ExpertPanelTest() {
    // Every message the panel raises is recorded in messages and answered Ok. Tests can then check
    // that none, or exactly one, was shown, with no dialog waiting for input.
    host.setMessageScript([this](const qx::ui::MessageRequest& r) {
      messages.push_back(r);
      return qx::Answer::Ok;
    });
    // These rows are added after the panel is built: two marked and one unmarked. Exactly two
    // images are marked until a test unmarks one.
    for (const qx::ListEntry& e : qxtest::listRows({"[X] a.jpg", "[X] b.jpg", "[_] c.jpg"})) session.list.append(e);
    // It starts valid so each test can see which edits clear it.
    session.stack.stackValid = true;
  }

  // Looks up a child widget by object name. A missing name is reported as a test failure, and the
  // function still returns nullptr.
  template <class T>
  T* find(const char* objectName) {
    T* w = panel.findChild<T*>(objectName);
    EXPECT_NE(w, nullptr) << objectName;
    return w;
  }
  // Replaces a field's text by typing, as a user does.
  void type(const char* objectName, const char* text) {
    auto* edit = find<QLineEdit>(objectName);
    // Selecting all first makes the key clicks replace the whole text instead of adding to the
    // default value.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  qx::Session session;
  qx::ui::QtHost host;
  qx::StackParameters options;
  std::vector<qx::ui::MessageRequest> messages;
  ExpertPanel panel{session, host, options, nullptr};
};

TEST_F(ExpertPanelTest, FieldsStartFromTheParameterTable) {
  const struct {
    StackField field;
    QLabel* label;
    QLineEdit* edit;
  } rows[] = {{StackField::Radius, panel.radiusLabel, panel.radiusEdit},
              {StackField::MinScore, panel.minScoreLabel, panel.minScoreEdit},
              {StackField::Smoothing, panel.smoothingLabel, panel.smoothingEdit},
              {StackField::Prefer, panel.preferLabel, panel.preferEdit},
              {StackField::Patch, panel.patchLabel, panel.patchEdit},
              {StackField::MixIn, panel.mixInLabel, panel.mixInEdit}};
  // Each label must show the table's name and each edit the table's default text for that field.
  for (const auto& row : rows) {
    EXPECT_EQ(row.label->text().toStdString(), qx::stackField(row.field).name);
    EXPECT_EQ(row.edit->text().toStdString(), qx::defaultText(row.field)) << qx::stackField(row.field).name;
  }
  const qx::StackParameterTexts defaults;
  const qx::StackParameterTexts shown = panel.texts();
  // Read back through texts(), every field in kStackFields must equal a default-constructed
  // StackParameterTexts, so the table defaults and the struct defaults agree.
  for (const qx::StackFieldRule& f : qx::kStackFields) EXPECT_EQ(shown[f.field], defaults[f.field]) << f.name;
}

TEST_F(ExpertPanelTest, TypingFollowsTheFieldRulesAndLayerPassFieldsInvalidateTheStack) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
    bool invalidates;  // the radius and the prefer value act in the layer pass
  };
  // The shown text is what the field rules leave. In EdWA 15 becomes 12, in EdMinCont 300 becomes
  // 255, and in EdWeightedaverage 150 becomes 100; 40, 250 and -5 stay as typed.
  for (const Case& c : std::vector<Case>{{"EdWA", "15", "12", true},
                                         {"EdMinCont", "300", "255", false},
                                         {"EdDepthSmooth", "40", "40", false},
                                         {"EdPrefS", "250", "250", true},
                                         {"EdPatchS", "-5", "-5", false},
                                         {"EdWeightedaverage", "150", "100", false}}) {
    // Resetting before each case checks every invalidation on its own field, not one left over
    // from an earlier case.
    session.stack.stackValid = true;
    type(c.field, c.typed);
    EXPECT_EQ(find<QLineEdit>(c.field)->text().toStdString(), c.shown) << c.field;
    EXPECT_EQ(session.stack.stackValid, !c.invalidates) << c.field;
  }
  const qx::StackParameterTexts t = panel.texts();
  // texts() reports the limited values: EdWA feeds radius (12) and EdWeightedaverage feeds mixIn
  // (100).
  EXPECT_EQ(t.radius, "12");
  EXPECT_EQ(t.smoothing, "40");
  EXPECT_EQ(t.patch, "-5");
  EXPECT_EQ(t.mixIn, "100");
}

TEST_F(ExpertPanelTest, CommandsComeOutAsSignals) {
  QSignalSpy stack(&panel, &ExpertPanel::stackRequested);
  QSignalSpy restack(&panel, &ExpertPanel::restackRequested);
  QSignalSpy back(&panel, &ExpertPanel::backRequested);
  QSignalSpy align(&panel, &ExpertPanel::alignRequested);

  // A mouse click and a Return key press each emit stackRequested once, for a count of 2.
  QTest::mouseClick(panel.doStackingButton, Qt::LeftButton);
  QTest::keyClick(panel.doStackingButton, Qt::Key_Return);
  EXPECT_EQ(stack.count(), 2);

  // A double-click restacks from the post-processing fields, not from the radius or the mix-in.
  for (const char* name : {"EdMinCont", "EdDepthSmooth", "EdPrefS", "EdPatchS", "EdWA", "EdWeightedaverage"})
    QTest::mouseDClick(find<QLineEdit>(name), Qt::LeftButton);
  // Four of the six double-clicks restack (EdMinCont, EdDepthSmooth, EdPrefS, EdPatchS), and none
  // of them also emits stackRequested.
  EXPECT_EQ(restack.count(), 4);
  EXPECT_EQ(stack.count(), 2);

  QTest::mouseClick(panel.backButton, Qt::LeftButton);
  EXPECT_EQ(back.count(), 1);

  QTest::mouseClick(panel.doAlignButton, Qt::LeftButton);
  EXPECT_EQ(align.count(), 1);
  // None of these commands raises a message while two images are marked.
  EXPECT_TRUE(messages.empty());
}

TEST_F(ExpertPanelTest, DoAlignmentWithFewerThanTwoMarkedImagesExplainsInstead) {
  // Unmarking row 1 leaves only a.jpg marked, since c.jpg starts unmarked.
  session.list.setMarked(1, false);
  QSignalSpy align(&panel, &ExpertPanel::alignRequested);
  QTest::mouseClick(panel.doAlignButton, Qt::LeftButton);
  EXPECT_EQ(align.count(), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Please load and mark at least 2 images first.");
  EXPECT_EQ(messages[0].title, qx::ui::QtHost::kBoxTitle);  // the program's own, no other window's
}

TEST_F(ExpertPanelTest, AlignmentModeWritesTheOptionsAndShowsTheCorrections) {
  // The two options start opposite to each other, so the check boxes can be seen to mirror each
  // one separately.
  options.resizeAlign = false;
  options.rotationAlign = true;
  QSignalSpy resize(&panel, &ExpertPanel::resizeAlignToggled);
  QSignalSpy rotation(&panel, &ExpertPanel::rotationAlignToggled);

  // Picking the twice mode writes it to options, clears stackValid and shows both correction
  // boxes.
  find<QRadioButton>("RB2x")->click();
  EXPECT_EQ(options.alignMode, qx::AlignMode::Twice);
  EXPECT_FALSE(session.stack.stackValid);
  EXPECT_FALSE(panel.resizeAlignBox->isHidden());
  EXPECT_FALSE(panel.rotationAlignBox->isHidden());
  // The corrections show the program's options.
  EXPECT_FALSE(panel.resizeAlignBox->isChecked());
  EXPECT_TRUE(panel.rotationAlignBox->isChecked());

  // Switching them is the program's business: the panel only says so.
  panel.resizeAlignBox->click();
  panel.rotationAlignBox->click();
  // Each click emits its toggled signal once with the box's new state: true for resize, false for
  // rotation.
  ASSERT_EQ(resize.count(), 1);
  EXPECT_TRUE(resize.at(0).at(0).toBool());
  ASSERT_EQ(rotation.count(), 1);
  EXPECT_FALSE(rotation.at(0).at(0).toBool());
  // Setting the state from code also emits resizeAlignToggled, here with false, and unchecks the
  // box.
  panel.setResizeAlign(false);
  ASSERT_EQ(resize.count(), 2);
  EXPECT_FALSE(resize.at(1).at(0).toBool());
  EXPECT_FALSE(panel.resizeAlignBox->isChecked());

  // Selecting Off from code writes the option, checks the matching radio button and hides both
  // correction boxes.
  panel.selectAlignMode(qx::AlignMode::Off);
  EXPECT_EQ(options.alignMode, qx::AlignMode::Off);
  EXPECT_TRUE(find<QRadioButton>("RBAlignOff")->isChecked());
  EXPECT_TRUE(panel.resizeAlignBox->isHidden());
  EXPECT_TRUE(panel.rotationAlignBox->isHidden());
}

TEST_F(ExpertPanelTest, SaveDepthMapWritesTheOptionsAndTheNaming) {
  // One click sets the flag both in the stack options and in the session's naming.
  // setSaveDepthMap(false) then clears the box and both copies.
  find<QCheckBox>("CbAutosave")->click();
  EXPECT_TRUE(options.saveDepthMap);
  EXPECT_TRUE(session.naming.saveDepthMap);
  panel.setSaveDepthMap(false);
  EXPECT_FALSE(panel.saveDepthMapBox->isChecked());
  EXPECT_FALSE(options.saveDepthMap);
  EXPECT_FALSE(session.naming.saveDepthMap);
}

}  // namespace
}  // namespace qxtest
