// Crop selection and "Crop all marked images" on real files in a scratch folder.
#include "windows/CropCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/ImageFiles.h"
#include "imaging/codecs/ImageIO.h"
#include "support/ListRows.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using qxtest::listRow;
using qxtest::listRows;

// Builds a test picture whose pixels record their own position: channel 0 holds x, channel 1 holds
// y, and channel 2 holds the salt. The first pixel of a crop therefore shows where the crop
// started (for widths and heights up to 256, since the values wrap as uint8).
Picture numbered(int w, int h, int salt) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.pixel(x, y)[0] = static_cast<std::uint8_t>(x);
      p.pixel(x, y)[1] = static_cast<std::uint8_t>(y);
      p.pixel(x, y)[2] = static_cast<std::uint8_t>(salt);
    }
  return p;
}

// Gives each test a scratch folder as the current folder, with ".bmp" as the save extension, so
// crops come out as bmp files.
class Crop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = qxtest::scratchDir("windows_crop");
    // The trailing slash lets file names be appended straight to the folder, as freeClipName does
    // with "/f/".
    session.currentFolder = dir.string() + "/";
    session.naming.saveAsExtension = ".bmp";
  }
  // Writes the picture to disk and appends a list entry for it, marked unless told otherwise.
  void writeEntry(const std::string& name, const Picture& p, bool marked = true) {
    writeImage(p, (dir / name).string(), ImageFormat::Bmp);
    session.list.append({name, marked});
  }
  // Lists the names actually on disk, so a test can check that nothing extra was written.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }
  fs::path dir;
  Session session;
  qxtest::TestHost host;
};

// freeClipName returns the first two-digit clip name that the exists callback rejects, starting at
// 01. The check is per extension: with clip-01.jpg taken, clip-01.png is still free.
TEST(CropNames, FirstFreeClipName) {
  std::set<std::string> present;
  const auto exists = [&](const std::string& p) { return present.count(p) > 0; };
  EXPECT_EQ(freeClipName("/f/", ".jpg", exists), "clip-01.jpg");
  // With 01 to 09 taken, the counter continues to 10 instead of stopping at 09.
  for (int i = 1; i <= 9; ++i) present.insert("/f/clip-0" + std::to_string(i) + ".jpg");
  EXPECT_EQ(freeClipName("/f/", ".jpg", exists), "clip-10.jpg");
  present.insert("/f/clip-10.jpg");
  EXPECT_EQ(freeClipName("/f/", ".jpg", exists), "clip-11.jpg");
  EXPECT_EQ(freeClipName("/f/", ".png", exists), "clip-01.png");
}

TEST_F(Crop, SelectionIsSavedLoadedAndListed) {
  writeEntry("clip-01.bmp", numbered(4, 4, 0), false);  // taken: the crop goes to clip-02
  const Picture shown = numbered(40, 30, 7);
  Picture clipImage;
  // The selection is drawn from bottom right to top left; its corners are ordered to x 10 to 30
  // and y 5 to 20, so the crop is 20 × 15.
  ASSERT_TRUE(cropSelection(session, host, shown, Selection{30, 20, 10, 5}, clipImage));
  EXPECT_TRUE(fs::exists(dir / "clip-02.bmp"));
  EXPECT_EQ(session.lastSavedName(), "clip-02.bmp");
  // The new crop becomes the first row of the list, and it is unmarked.
  EXPECT_EQ(session.list.entry(0), listRow("[_] clip-02.bmp"));
  const Picture& loaded = session.loaded.currentImage;
  ASSERT_EQ(loaded.width(), 20);
  ASSERT_EQ(loaded.height(), 15);
  // Channel 0 is 10, the left edge in x; at (19, 14) channel 1 is 5 + 14 = 19.
  EXPECT_EQ(loaded.pixel(0, 0)[0], 10);
  EXPECT_EQ(loaded.pixel(19, 14)[1], 19);
  EXPECT_EQ(loaded, clipImage);
  // Cropping the same again lists the next name; an existing entry is not doubled.
  ASSERT_TRUE(cropSelection(session, host, shown, Selection{0, 0, 5, 5}, clipImage));
  EXPECT_EQ(session.list.entry(0), listRow("[_] clip-03.bmp"));
  // Three entries: the original clip-01, plus clip-02 and clip-03 listed once each.
  EXPECT_EQ(session.list.count(), 3);
}

TEST_F(Crop, ACropOfAPastedPictureEndsThePlaceholderOfAnEmptyList) {
  session.list.showPlaceholder();
  Picture clipImage;
  ASSERT_TRUE(cropSelection(session, host, numbered(40, 30, 7), Selection{0, 0, 5, 5}, clipImage));
  EXPECT_FALSE(session.list.showsPlaceholder());
  EXPECT_EQ(session.list.entries(), listRows({"[_] clip-01.bmp"}));
  // The caption counts marked over total entries: 0 of the 1 new entry.
  EXPECT_EQ(session.list.caption(session.currentFolder), "0/1 [X]/[_] files in: " +
                                                             ImageList::shortenFolder(session.currentFolder));
}

// The first selection has zero width (x 5 to 5). The second starts right of the 40-wide picture.
// Both return false and leave the disk, clipImage and the list as they were.
TEST_F(Crop, EmptyOrOutsideSelectionWritesNothing) {
  const Picture shown = numbered(40, 30, 7);
  Picture clipImage = numbered(2, 2, 1);
  EXPECT_FALSE(cropSelection(session, host, shown, Selection{5, 5, 5, 20}, clipImage));
  EXPECT_FALSE(cropSelection(session, host, shown, Selection{50, 5, 70, 20}, clipImage));
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(clipImage, numbered(2, 2, 1));
  EXPECT_EQ(session.list.count(), 0);
}

TEST_F(Crop, AllMarkedImagesWithAMissingFile) {
  writeEntry("a.bmp", numbered(40, 30, 1));
  writeEntry("skip.bmp", numbered(40, 30, 2), false);
  writeEntry("b.bmp", numbered(40, 30, 3));
  // A marked entry whose file was never written.
  session.list.append({"gone.bmp", true});
  // Both flags are set so that the test can show the crop clears them.
  session.stack.stackValid = session.stack.backgroundValid = true;
  int shown = 0;
  Picture clipImage;
  // Drawn from bottom right to top left: the corners are used as drawn.
  const int first = cropAllMarked(session, host, Selection{12, 9, 2, 4}, clipImage, [&] { ++shown; });
  // The returned index is the first cropped entry, and the list selection moves there too.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(session.list.selected(), 0);
  // Cropped entries are renamed in place with a clip_ prefix and stay marked. The unmarked entry
  // and the missing file keep their names.
  EXPECT_EQ(session.list.entries(), listRows({"[X] clip_a.bmp", "[_] skip.bmp", "[X] clip_b.bmp", "[X] gone.bmp"}));
  // The callback runs once per cropped picture: a and b.
  EXPECT_EQ(shown, 2);
  // The statistics of the uncropped pictures do not fit the cropped ones.
  EXPECT_FALSE(session.stack.stackValid || session.stack.backgroundValid);
  const Picture b = readImage((dir / "clip_b.bmp").string());
  ASSERT_EQ(b.width(), 10);
  ASSERT_EQ(b.height(), 5);
  // The first pixel holds x 2, y 4 and salt 3. So the crop of b starts at (2, 4) and spans x 2 to
  // 12 and y 4 to 9, giving 10 × 5.
  EXPECT_EQ(b.pixel(0, 0)[0], 2);
  EXPECT_EQ(b.pixel(0, 0)[1], 4);
  EXPECT_EQ(b.pixel(0, 0)[2], 3);
  EXPECT_FALSE(fs::exists(dir / "clip_skip.bmp"));
  // The whole batch runs as one job.
  EXPECT_EQ(host.jobsStarted, 1);
  EXPECT_EQ(host.jobsReady, 1);
  // A single information message names only the missing file, not the ones cropped.
  ASSERT_EQ(host.informations.size(), 1u);
  EXPECT_NE(host.informations[0].find("gone.bmp"), std::string::npos);
  EXPECT_EQ(host.informations[0].find("a.bmp"), std::string::npos);
}

TEST_F(Crop, AllMarkedNeedsASelectionAndAMarkedEntry) {
  writeEntry("a.bmp", numbered(40, 30, 1));
  Picture clipImage;
  session.list.select(0);
  // Zero width (x 3 to 3) gives -1 even though an entry is marked and selected.
  EXPECT_EQ(cropAllMarked(session, host, Selection{3, 3, 3, 9}, clipImage, {}), -1);
  session.list.setMarked(0, false);
  // Selecting a row is not enough: with no entry marked the result is again -1. Nothing is
  // written, no job starts and the row is unchanged.
  EXPECT_EQ(cropAllMarked(session, host, Selection{0, 0, 9, 9}, clipImage, {}), -1);
  EXPECT_EQ(files(), std::set<std::string>{"a.bmp"});
  EXPECT_EQ(host.jobsStarted, 0);
  EXPECT_EQ(session.list.entry(0), listRow("[_] a.bmp"));
}

}  // namespace
}  // namespace qx
