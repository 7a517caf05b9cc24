// "Save" of the drawing tools and the larger frame, on files in a scratch folder.
#include "retouch/SaveDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/codecs/ImageIO.h"
#include "support/ListRows.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using qxtest::listRows;

// Returns a w x h picture with every channel set to v.
Picture uniform(int w, int h, std::uint8_t v) {
  Picture p(w, h);
  p.fill(v, v, v);
  return p;
}

// Each test gets its own scratch folder with .bmp as the save extension; writeEntry writes a BMP
// and appends its list entry with the given mark, keeping disk and list in step.
class SaveDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = qxtest::scratchDir("retouch_drawing");
    session.currentFolder = dir.string() + "/";
    session.naming.saveAsExtension = ".bmp";
    session.naming.saveAsOriginal = false;
  }
  void writeEntry(const std::string& name, const Picture& p, bool marked) {
    writeImage(p, (dir / name).string(), ImageFormat::Bmp);
    session.list.append({name, marked});
  }
  Picture read(const std::string& name) const { return readImage((dir / name).string()); }

  fs::path dir;
  Session session;
  qxtest::TestHost host;
};

// Drawing saves take successive qnenh numbers and go unmarked to the top of the list; BMP is
// lossless, so the file equals the drawn picture exactly.
TEST_F(SaveDrawingTest, SavingTextTwiceGivesQnenh01And02) {
  const Picture drawn = uniform(5, 4, 33);
  EXPECT_EQ(saveDrawnPicture(session, host, drawn, DrawingTool::Text).saved.at(0), "qnenh-01.bmp");
  const DrawingOutcome second = saveDrawnPicture(session, host, drawn, DrawingTool::ScaleBar);
  EXPECT_EQ(second.saved.at(0), "qnenh-02.bmp");
  EXPECT_EQ(second.imageCaption, "QUARNEX Image: qnenh-02.bmp");
  EXPECT_EQ(session.list.entries(), listRows({"[_] qnenh-02.bmp", "[_] qnenh-01.bmp"}));
  EXPECT_EQ(read("qnenh-02.bmp"), drawn);
  saveDrawnPicture(session, host, drawn, DrawingTool::Clipboard);
  EXPECT_EQ(session.loaded.currentImage, drawn);  // the clipboard's save keeps the picture
}

// Each marked file gets an "enh" copy beside it, replacing its own list row and keeping the mark.
// enhc.bmp already has the mark, so its copy keeps the same name. The marked entry whose file is
// missing is skipped and listed in a single information message. The scale bar at (2, 3) of size 4
// x 2 covers x 2..5 and y 3..4, as the probes at (6, 4) and (2, 5) confirm.
TEST_F(SaveDrawingTest, AllMarkedImagesGetTheDrawingAsEnhCopies) {
  writeEntry("a.bmp", uniform(20, 12, 200), true);
  writeEntry("b.bmp", uniform(20, 12, 200), false);
  writeEntry("enhc.bmp", uniform(20, 12, 200), true);
  session.list.append({"gone.bmp", true});
  const DrawingOutcome out = drawOnAllMarked(session, host, DrawingTool::ScaleBar, [](Picture& p) {
    drawScaleBar(p, 2, 3, {4, 2}, Bgr{}, false);
  });
  EXPECT_EQ(out.saved, (std::vector<std::string>{"enha.bmp", "enhc.bmp"}));
  EXPECT_EQ(session.list.entries(), listRows({"[X] enha.bmp", "[_] b.bmp", "[X] enhc.bmp", "[X] gone.bmp"}));
  EXPECT_EQ(read("a.bmp"), uniform(20, 12, 200));  // the original stays
  const Picture stamped = read("enha.bmp");
  EXPECT_EQ(stamped.pixel(2, 3)[0], 0);
  EXPECT_EQ(stamped.pixel(5, 4)[0], 0);
  EXPECT_EQ(stamped.pixel(6, 4)[0], 200);  // width 4 exactly when applied to all
  EXPECT_EQ(stamped.pixel(2, 5)[0], 200);
  EXPECT_EQ(out.firstMarked, 0);
  ASSERT_EQ(host.informations.size(), 1u);
  EXPECT_EQ(host.informations[0], "These images were left as they are:\ngone.bmp (file missing)");

  // The clipboard uses "enh#" as its mark, which is prepended even to names already carrying
  // "enh".
  const DrawingOutcome pasted = drawOnAllMarked(session, host, DrawingTool::Clipboard, [](Picture&) {});
  EXPECT_EQ(pasted.saved, (std::vector<std::string>{"enh#enha.bmp", "enh#enhc.bmp"}));
}

// A frame narrower than the image (9 < 10) is refused with a message before anything changes: the
// stack flag, the list and the folder stay as they were.
TEST_F(SaveDrawingTest, FrameSmallerThanTheImageIsRefusedWithAMessage) {
  writeEntry("a.bmp", uniform(10, 8, 50), true);
  session.stack.stackValid = true;
  EXPECT_FALSE(drawMarkedIntoLargerFrame(session, host, uniform(10, 8, 50), 9, 20, kDefaultFrameColour));
  EXPECT_EQ(host.informations,
            std::vector<std::string>{"The new size 9 x 20 is smaller than the image (10 x 8); nothing was drawn."});
  EXPECT_TRUE(session.stack.stackValid);
  EXPECT_EQ(session.list.entries(), listRows({"[X] a.bmp"}));
  EXPECT_FALSE(fs::exists(dir / "qna.bmp"));
}

// A 10 x 8 image in a 15 x 11 frame starts at ((15 - 10 + 1) / 2, (11 - 8 + 1) / 2) = (3, 2), so
// it covers x 3..12 and y 2..9, and the frame colour shows at (2, 2) and (13, 10). The framed
// copies are saved with a "qn" prefix, keeping their marks, under one host job, and the stack is
// invalidated.
TEST_F(SaveDrawingTest, FrameCentresEveryMarkedImageAtTheShownImagesOffset) {
  writeEntry("a.bmp", uniform(10, 8, 50), true);
  writeEntry("b.bmp", uniform(10, 8, 60), true);
  session.stack.stackValid = true;
  DrawingOutcome out;
  ASSERT_TRUE(drawMarkedIntoLargerFrame(session, host, uniform(10, 8, 50), 15, 11, Bgr{1, 2, 3}, &out));
  EXPECT_EQ(session.list.entries(), listRows({"[X] qna.bmp", "[X] qnb.bmp"}));
  EXPECT_FALSE(session.stack.stackValid);
  EXPECT_EQ(host.jobsStarted, 1);
  EXPECT_EQ(host.jobsReady, 1);
  const Picture framed = read("qnb.bmp");
  ASSERT_EQ(framed.width(), 15);
  ASSERT_EQ(framed.height(), 11);
  EXPECT_EQ(pixelColour(framed, 2, 2), (Bgr{1, 2, 3}));
  EXPECT_EQ(pixelColour(framed, 3, 2), (Bgr{60, 60, 60}));  // ((15 - 10 + 1) / 2, (11 - 8 + 1) / 2)
  EXPECT_EQ(pixelColour(framed, 12, 9), (Bgr{60, 60, 60}));
  EXPECT_EQ(pixelColour(framed, 13, 10), (Bgr{1, 2, 3}));
}

}  // namespace
}  // namespace qx
