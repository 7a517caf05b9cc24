// The animated GIF generator (GifDialog) and the MPO generator (MpoDialog) over a scripted host.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/Session.h"
#include "formats/ui/GifDialog.h"
#include "formats/ui/MpoDialog.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/Mpo.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Owns a scratch folder and a session whose currentFolder is that folder with a trailing slash.
// add() writes an 8 × 6 picture there and lists it, so each file and its list entry stay paired.
struct Folder {
  explicit Folder(const std::string& name) : dir(qxtest::scratchDir(name)) {
    session.currentFolder = dir.string() + "/";
  }
  void add(const std::string& name, bool marked = true) {
    qx::Picture p(8, 6);
    // The first channel takes the code of the name's first character, so files with different
    // first letters hold different pixels.
    p.fill(static_cast<std::uint8_t>(name[0]), 40, 90);
    // The format follows the extension: "a.bmp" is written as BMP and "x.jpg" as JPEG.
    qx::writeImage(p, (dir / name).string(), qx::formatFromExtension(name));
    session.list.append({name, marked});
  }
  fs::path dir;
  qx::Session session;
  qxtest::TestHost host;
};

}  // namespace

TEST(GifDialog, ShowsTheCountAndWritesTheAnimationOnGo) {
  Folder f("ui_gif_dialog");
  f.add("a.bmp");
  // With b.bmp unmarked, a, c and d stay marked: the 3 that the label counts.
  f.add("b.bmp", false);
  f.add("c.bmp");
  f.add("d.bmp");
  qx::ui::GifDialog dialog(f.session, f.host);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "QUARNEX  Animated GIF generator");
  EXPECT_EQ(dialog.imageCountLabel->text(), "Generates a  GIF animation of  your marked\n3 images.");
  EXPECT_EQ(dialog.nameEdit->text(), "animated.gif");
  EXPECT_EQ(dialog.intervalEdit->text(), "100");
  EXPECT_TRUE(dialog.goBackwardsButton->isChecked());
  EXPECT_EQ(dialog.jumpToFirstButton->text(), "Jump to 1st image");

  QSignalSpy spy(&dialog, &qx::ui::GifDialog::displayTimeChanged);
  dialog.intervalEdit->clear();
  // Typing "9" and then "5" can emit once per keystroke, so only the last emission is checked for
  // 95.
  QTest::keyClicks(dialog.intervalEdit, "95");
  ASSERT_GE(spy.count(), 1);
  EXPECT_EQ(spy.last().at(0).toInt(), 95);

  dialog.nameEdit->setText("walk.gif");
  dialog.jumpToFirstButton->setChecked(true);
  // Go closes the dialog, writes the file under the edited name walk.gif, and lists it first,
  // unmarked.
  QTest::mouseClick(dialog.goButton, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(fs::exists(f.dir / "walk.gif"));
  EXPECT_EQ(f.session.list.entry(0), (qx::ListEntry{"walk.gif", false}));
  EXPECT_EQ(f.host.jobSteps.back(), std::make_pair(3, 3));  // jump to the first: no way back
  EXPECT_TRUE(f.host.messages.empty());
}

TEST(GifDialog, GoWithOneMarkedImageOnlyTellsAndCloses) {
  Folder f("ui_gif_dialog_one");
  f.add("a.bmp");
  f.add("b.bmp", false);
  qx::ui::GifDialog dialog(f.session, f.host);
  dialog.show();
  // With one marked image, Go only shows the information text and writes no file.
  dialog.goButton->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(f.host.informations, std::vector<std::string>{"No marked images (at least 2)..."});
  EXPECT_FALSE(fs::exists(f.dir / "animated.gif"));
}

TEST(GifDialog, BadDisplayTimeOrMissingFileIsReportedAndCloses) {
  Folder f("ui_gif_dialog_bad");
  f.add("a.bmp");
  f.add("b.bmp");
  qx::ui::GifDialog dialog(f.session, f.host);
  dialog.show();
  // A display time that is not a number is reported as an error that names the typed text, and the
  // dialog closes.
  dialog.intervalEdit->setText("soon");
  dialog.goButton->click();
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_EQ(f.host.errors.size(), 1u);
  EXPECT_NE(f.host.errors[0].find("soon"), std::string::npos);

  // Removing a listed file makes the second Go fail with an error that names b.bmp. Across both
  // failed runs, jobsReady counts one.
  fs::remove(f.dir / "b.bmp");
  dialog.show();
  dialog.intervalEdit->setText("100");
  dialog.goButton->click();
  ASSERT_EQ(f.host.errors.size(), 2u);
  EXPECT_NE(f.host.errors[1].find("b.bmp"), std::string::npos);
  EXPECT_EQ(f.host.jobsReady, 1);
}

TEST(MpoDialog, FillsFromTheListAndWritesTheEditedName) {
  Folder f("ui_mpo_dialog");
  f.add("IMG_1233.jpg");
  // The unmarked x.jpg is skipped, so the two marked jpgs fill the labels. The name is "IMG_1233",
  // then "_X_", then "_1234", the last five characters of the second stem.
  f.add("x.jpg", false);
  f.add("IMG_1234.jpg");
  qx::ui::MpoDialog dialog(f.session, f.host);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "QUARNEX MPO generator");
  EXPECT_EQ(dialog.firstNameLabel->text(), "IMG_1233.jpg");
  EXPECT_EQ(dialog.secondNameLabel->text(), "IMG_1234.jpg");
  EXPECT_EQ(dialog.nameEdit->text(), "IMG_1233_X__1234.mpo");
  ASSERT_TRUE(dialog.goButton->isEnabled());
  // The edited name, not the proposed one, is used for the written file.
  dialog.nameEdit->setText("pair.mpo");
  QTest::mouseClick(dialog.goButton, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(qx::splitMpoFile((f.dir / "pair.mpo").string()).size(), 2u);
  EXPECT_TRUE(f.host.messages.empty());

  // With the second marked file gone, Go reports an information text that starts with the sorry
  // sentence, and the dialog closes. rfind at position 0 checks that prefix.
  fs::remove(f.dir / "IMG_1234.jpg");
  dialog.show();
  dialog.goButton->click();
  ASSERT_EQ(f.host.informations.size(), 1u);
  EXPECT_EQ(f.host.informations[0].rfind("Sorry, for some reason no mpo file generated.", 0), 0u);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(MpoDialog, WithoutTwoMarkedJpgsGoIsDisabled) {
  Folder f("ui_mpo_dialog_none");
  f.add("a.jpg");
  f.add("b.png");
  qx::ui::MpoDialog dialog(f.session, f.host);
  dialog.show();
  // Only a.jpg is a marked jpg, since b.png is not a jpg. The labels show the not-found text and
  // Go stays disabled.
  EXPECT_EQ(dialog.firstNameLabel->text(), "Not found: Two marked [X] jpg files in the list");
  EXPECT_EQ(dialog.secondNameLabel->text(), "");
  EXPECT_EQ(dialog.nameEdit->text(), "(name of mpo file)");
  EXPECT_FALSE(dialog.goButton->isEnabled());
}
