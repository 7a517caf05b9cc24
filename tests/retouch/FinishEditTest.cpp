// Finishing an edit: discard, save with a new name, overwrite (with its question), and the clone
// results, on files in a scratch folder.
#include "retouch/FinishEdit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/codecs/ImageIO.h"
#include "retouch/EditNames.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Returns a w x h picture with every channel of every pixel set to v, so a test can tell which
// picture was written from a single byte.
Picture uniform(int w, int h, std::uint8_t v) {
  Picture p(w, h);
  p.fill(v, v, v);
  return p;
}

// Each test starts from a fresh scratch folder set as the session's folder, with new names ending
// in .bmp and a modified Paintbrush edit; edited holds 200 and result 50, so firstByte shows which
// of the two reached the disk.
class FinishEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = qxtest::scratchDir("retouch_finish");
    // The trailing slash matters because file names are joined straight onto the folder, as the
    // "/f/" paths in the EditNames test show.
    session.currentFolder = dir.string() + "/";
    session.naming.saveAsExtension = ".bmp";
    session.naming.saveAsOriginal = false;
    state.tool = MouseTool::Paintbrush;
    state.modified = true;
  }
  bool exists(const std::string& name) const { return fs::exists(dir / name); }
  // Reads the named file back from the scratch folder and returns channel 0 of pixel (0, 0).
  std::uint8_t firstByte(const std::string& name) const { return readImage((dir / name).string()).pixel(0, 0)[0]; }

  fs::path dir;
  Session session;
  qxtest::TestHost host;
  RetouchState state;
  Picture edited = uniform(4, 3, 200);
  Picture result = uniform(4, 3, 50);
};

// With nothing present the series starts at qnenh-01; with 01 to 08 taken, freeRetouchName gives
// the unpadded qnenh-9 while freeDrawingName keeps two digits (09, then 10). Clone numbers 1 and 2
// are each held by one kind of clone file, so 3 is the first number free for both. Derived names
// are recognised case-sensitively and only as a prefix ("Qnstk", "xqn" are originals).
// markedCopyName prepends the mark and sets the extension, but never marks a name twice.
TEST(EditNames, SeriesAndDerivedNames) {
  std::set<std::string> present;
  const auto exists = [&](const std::string& p) { return present.count(p) > 0; };
  EXPECT_EQ(freeRetouchName("/f/", "qn", ".jpg", exists), "qnenh-01.jpg");
  for (int i = 1; i <= 8; ++i) present.insert("/f/qnenh-0" + std::to_string(i) + ".jpg");
  EXPECT_EQ(freeRetouchName("/f/", "qn", ".jpg", exists), "qnenh-9.jpg");
  EXPECT_EQ(freeDrawingName("/f/", ".jpg", exists), "qnenh-09.jpg");
  present.insert("/f/qnenh-09.jpg");
  EXPECT_EQ(freeDrawingName("/f/", ".jpg", exists), "qnenh-10.jpg");
  present.insert("/f/qnsharpclone1.png");
  present.insert("/f/qnmapclone2.png");
  EXPECT_EQ(freeCloneNumber("/f/", "qn", ".png", exists), 3);
  for (const char* derived : {"qnstk.jpg", "my_x.jpg", "enhfoo.png", "slice3.bmp", "clip-01.jpg"})
    EXPECT_TRUE(isDerivedName(derived, "my_")) << derived;
  for (const char* original : {"IMG_1.jpg", "Qnstk.jpg", "xqn.jpg"}) EXPECT_FALSE(isDerivedName(original, "my_")) << original;
  EXPECT_EQ(markedCopyName("a.jpg", "enh", ".png"), "enha.png");
  EXPECT_EQ(markedCopyName("enha.jpg", "enh", ".jpg"), "enha.jpg");
  EXPECT_EQ(markedCopyName("a.tiff", "enh#", ".bmp"), "enh#a.bmp");
}

// Discard writes no file and asks nothing, yet still clears the modified flag and switches the
// tool back to Rectangle.
TEST_F(FinishEditTest, DiscardWritesNothingAndFallsBackToTheRectangle) {
  session.currentOperation = Operation::WhiteBalance;
  const FinishOutcome out = finishEdit(session, host, state, {&edited, &result}, FinishMode::Discard);
  EXPECT_TRUE(out.savedName.empty());
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_FALSE(state.modified);
  EXPECT_EQ(state.tool, MouseTool::Rectangle);
  EXPECT_TRUE(out.rectangleChosen);
  EXPECT_TRUE(out.reopenOperationPanel);
  EXPECT_TRUE(host.messages.empty());
}

// Each save takes the next free qnenh number, puts the new file unmarked at the top of the list
// and writes the edited picture (200), not the result.
TEST_F(FinishEditTest, SaveWithNewNameTakesTheNextEnhName) {
  for (int n = 1; n <= 2; ++n) {
    // A successful save clears modified, so it is set again for each round; the call after the
    // loop relies on it staying false.
    state.modified = true;
    state.tool = MouseTool::Blur;
    const FinishOutcome out = finishEdit(session, host, state, {&edited, &result}, FinishMode::SaveWithNewName);
    const std::string name = "qnenh-0" + std::to_string(n) + ".bmp";
    EXPECT_EQ(out.savedName, name);
    EXPECT_EQ(out.imageCaption, "QUARNEX Image: " + name);
    EXPECT_EQ(session.loaded.lastLoadedName, name);
    EXPECT_EQ(session.list.entry(0), (ListEntry{name, false}));
    EXPECT_EQ(firstByte(name), 200);
  }
  EXPECT_EQ(session.list.count(), 2);
  // Nothing modified: nothing saved.
  const FinishOutcome none = finishEdit(session, host, state, {&edited, &result}, FinishMode::SaveWithNewName);
  EXPECT_TRUE(none.savedName.empty());
}

// The loaded file is a marked camera name, so overwriting asks first: Cancel must leave the edit,
// tool and file untouched, and Yes writes over the same name, adopts its extension and invalidates
// the stack because a marked picture changed.
TEST_F(FinishEditTest, OverwritingAPictureOfTheUserAsksFirst) {
  writeImage(uniform(4, 3, 10), (dir / "IMG_7.PNG").string(), ImageFormat::Png);
  session.list.append({"IMG_7.PNG", true});
  session.loaded.lastLoadedName = "IMG_7.PNG";
  session.stack.stackValid = session.stack.backgroundValid = true;

  // The test host replies to each confirmation with the next queued answer.
  host.answers = {Answer::Cancel};
  const FinishOutcome cancelled = finishEdit(session, host, state, {&edited, &result}, FinishMode::Overwrite);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(host.confirms, std::vector<std::string>{"Overwrite IMG_7.PNG?"});
  EXPECT_EQ(host.confirmButtons.back(), Buttons::YesCancel);
  EXPECT_TRUE(state.modified);
  EXPECT_EQ(state.tool, MouseTool::Paintbrush);
  EXPECT_EQ(firstByte("IMG_7.PNG"), 10);

  host.answers = {Answer::Yes};
  const FinishOutcome yes = finishEdit(session, host, state, {&edited, &result}, FinishMode::Overwrite);
  EXPECT_EQ(yes.savedName, "IMG_7.PNG");
  EXPECT_EQ(firstByte("IMG_7.PNG"), 200);  // the camera's upper-case name, not a second file
  EXPECT_FALSE(std::filesystem::exists(dir / "IMG_7.png"));
  EXPECT_EQ(session.naming.saveAsExtension, ".png");
  EXPECT_FALSE(session.stack.stackValid);  // a stacked picture changed
  EXPECT_FALSE(session.stack.backgroundValid);
  EXPECT_EQ(session.list.count(), 1);
  EXPECT_FALSE(state.modified);
}

// With no loaded name there is nothing to overwrite: the edit stays modified and nothing is
// written or reported.
TEST_F(FinishEditTest, OverwriteWithoutALoadedFileKeepsTheEdit) {
  const FinishOutcome out = finishEdit(session, host, state, {&edited, &result}, FinishMode::Overwrite);
  EXPECT_TRUE(out.cancelled);
  EXPECT_TRUE(state.modified);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(host.messages.empty());
}

// A derived name such as qnstk_rad3 is overwritten without a question.
TEST_F(FinishEditTest, OverwritingADerivedFileDoesNotAsk) {
  writeImage(uniform(4, 3, 10), (dir / "qnstk_rad3.jpg").string(), ImageFormat::Jpeg);
  session.list.append({"qnstk_rad3.jpg", false});
  session.loaded.lastLoadedName = "qnstk_rad3.jpg";
  session.stack.stackValid = true;
  const FinishOutcome out = finishEdit(session, host, state, {&edited, &result}, FinishMode::Overwrite);
  EXPECT_EQ(out.savedName, "qnstk_rad3.jpg");
  EXPECT_TRUE(host.confirms.empty());
  EXPECT_TRUE(session.stack.stackValid);  // not a marked entry
  // JPEG is lossy, so the written value may be a little off 200.
  EXPECT_NEAR(firstByte("qnstk_rad3.jpg"), 200, 2);
}

// In CloneToResult mode the result picture (50) is saved under the next free clone number, with
// the depth map under the same number. The caption goes to the result window, and the edit layer
// itself is not saved.
TEST_F(FinishEditTest, CloneToResultSavesTheResultAndItsDepthMap) {
  state.tool = MouseTool::CloneToResult;
  session.naming.saveDepthMap = true;
  session.stack.depthMapImage = uniform(4, 3, 127);
  writeImage(uniform(2, 2, 0), (dir / "qnsharpclone1.bmp").string(), ImageFormat::Bmp);
  const FinishOutcome out = finishEdit(session, host, state, {&edited, &result}, FinishMode::SaveWithNewName);
  EXPECT_EQ(out.savedName, "qnsharpclone2.bmp");
  EXPECT_EQ(out.resultCaption, "QUARNEX Image: qnsharpclone2.bmp");
  EXPECT_TRUE(out.imageCaption.empty());
  EXPECT_EQ(session.stack.resultImage, result);
  EXPECT_EQ(firstByte("qnsharpclone2.bmp"), 50);
  EXPECT_EQ(firstByte("qnmapclone2.bmp"), 127);
  EXPECT_EQ(session.list.name(0), "qnsharpclone2.bmp");
  EXPECT_EQ(session.list.name(1), "qnmapclone2.bmp");
  EXPECT_FALSE(exists("qnenh-01.bmp"));  // the layer is never written
}

}  // namespace
}  // namespace qx
