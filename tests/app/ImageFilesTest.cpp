// loadPicture's name rule and failures, savePicture's naming and locking, declinesOverwrite and "Save result as".
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "app/ImageFiles.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Red is x*16+seed, green is y*16 and blue is seed*3, each wrapping at 256. For example, seed 1 at
// (2,0) gives 33, 0, 3. Different seeds give different pictures, so a reload shows which save
// wrote a file.
qx::Picture gradient(int w, int h, int seed = 0) {
  qx::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      px[0] = static_cast<std::uint8_t>(x * 16 + seed);
      px[1] = static_cast<std::uint8_t>(y * 16);
      px[2] = static_cast<std::uint8_t>(seed * 3);
    }
  return p;
}

class ImageFilesTest : public ::testing::Test {
 protected:
  // Each test gets its own scratch folder named after it. currentFolder ends in a slash because
  // loadPicture and savePicture take bare names inside it.
  void SetUp() override {
    dir_ = qxtest::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    s_.currentFolder = dir_.string() + "/";
  }
  // Writes straight into the test folder in the given format, whatever extension the name has.
  void write(const std::string& name, const qx::Picture& p, qx::ImageFormat f) {
    qx::writeImage(p, (dir_ / name).string(), f);
  }
  fs::path dir_;
  qx::Session s_;
};

}  // namespace

// Only the extension of the last name part counts, without regard to case. "jpg" without a dot,
// "noext", "mpo" and "jps" are not loadable.
TEST(LoadableNames, ExtensionTable) {
  const std::pair<const char*, bool> cases[] = {
      {"photo.tiff", true}, {"photo.tif", true},  {"photo.jpg.bak", false}, {"PHOTO.JPG", true},
      {"a.jpeg", true},     {"a.bmp", true},      {"a.png", true},          {"a.gif", true},
      {"a.dng", true},      {"a.CR2", true},      {"a.nef", true},          {"a.mpo", false},
      {"a.jps", false},     {"a.txt", false},     {"jpg", false},           {"/x.jpg/a.png", true},
      {"a.jpg.jpg", true},  {"noext", false},
  };
  for (const auto& [name, loadable] : cases) EXPECT_EQ(qx::isLoadableName(name), loadable) << name;
}

// BMP, PNG and GIF keep their own extension in lower case; other names such as tif are saved as
// .jpg.
TEST(SaveExtensions, AsisAndOriginalRules) {
  EXPECT_EQ(qx::saveExtensionFor("a.BMP"), ".bmp");
  EXPECT_EQ(qx::saveExtensionFor("a.png"), ".png");
  EXPECT_EQ(qx::saveExtensionFor("a.gif"), ".gif");
  EXPECT_EQ(qx::saveExtensionFor("a.tif"), ".jpg");
  EXPECT_EQ(qx::originalSaveExtension("pair_mpo1.jpg"), ".jpg");
  EXPECT_EQ(qx::originalSaveExtension("x.MPO"), ".jpg");
  EXPECT_EQ(qx::originalSaveExtension("x.gif"), ".gif");
  EXPECT_EQ(qx::originalSaveExtension("x.tif"), "");  // keeps the old value
}

TEST_F(ImageFilesTest, LoadsAndRecordsSizeNameAndGifFlag) {
  // The decoder goes by the content, so PNG bytes under TIFF names test the name rule.
  write("photo.tiff", gradient(6, 4), qx::ImageFormat::Png);
  write("photo.tif", gradient(2, 2), qx::ImageFormat::Png);
  write("anim.gif", gradient(3, 2), qx::ImageFormat::Gif);
  qx::loadPicture(s_, "/some/other/folder/photo.tiff");  // the folder of the argument is ignored
  EXPECT_EQ(s_.loaded.currentImage, gradient(6, 4));
  EXPECT_EQ(s_.loaded.width, 6);
  EXPECT_EQ(s_.loaded.height, 4);
  // Only the bare file name is recorded, not the folder passed in.
  EXPECT_EQ(s_.loaded.lastLoadedName, "photo.tiff");
  EXPECT_FALSE(s_.loaded.gif);
  qx::loadPicture(s_, "photo.tif");
  EXPECT_EQ(s_.loaded.width, 2);
  qx::loadPicture(s_, "anim.gif");
  EXPECT_TRUE(s_.loaded.gif);
  EXPECT_EQ(s_.loaded.width, 3);
}

TEST_F(ImageFilesTest, UnusableFilesThrowAndKeepThePreviousPicture) {
  write("good.png", gradient(5, 5), qx::ImageFormat::Png);
  write("photo.jpg.bak", gradient(4, 4), qx::ImageFormat::Jpeg);
  // A zero-byte file and, below, a JPEG cut to half its bytes give two broken files with loadable
  // names.
  std::ofstream(dir_ / "empty.jpg").close();
  {
    qx::writeImage(gradient(32, 32), (dir_ / "full.jpg").string(), qx::ImageFormat::Jpeg);
    std::ifstream in(dir_ / "full.jpg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(dir_ / "cut.jpg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  qx::loadPicture(s_, "good.png");
  // The name rule, empty content, a truncated file and a missing file must each throw an
  // ImageError naming the file. The picture and name loaded before must stay in place.
  for (const char* bad : {"photo.jpg.bak", "empty.jpg", "cut.jpg", "missing.bmp"}) {
    try {
      qx::loadPicture(s_, bad);
      ADD_FAILURE() << bad << " loaded";
    } catch (const qx::ImageError& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
    EXPECT_EQ(s_.loaded.currentImage, gradient(5, 5)) << bad;
    EXPECT_EQ(s_.loaded.lastLoadedName, "good.png") << bad;
  }
}

// With a 1000-byte limit the 64 x 64 picture is refused. Nothing was loaded before in this fresh
// session, so the current image stays empty.
TEST_F(ImageFilesTest, DecodeLimitRefusesLargePictures) {
  write("big.png", gradient(64, 64), qx::ImageFormat::Png);
  s_.decodeLimits.maxPictureBytes = 1000;
  EXPECT_THROW(qx::loadPicture(s_, "big.png"), qx::ImageError);
  EXPECT_TRUE(s_.loaded.currentImage.empty());
}

TEST_F(ImageFilesTest, SavejpgNamesByTheSaveAsOption) {
  // An explicit extension turns off saving as the original, so the .jpg in the requested name
  // becomes .png.
  qx::setSaveAsOption(s_, ".png");
  EXPECT_FALSE(s_.naming.saveAsOriginal);
  EXPECT_EQ(qx::savePicture(s_, gradient(4, 4), "qnstk_rad3.jpg"), "qnstk_rad3.png");
  EXPECT_TRUE(fs::exists(dir_ / "qnstk_rad3.png"));
  EXPECT_EQ(s_.lastSavedName(), "qnstk_rad3.png");

  qx::setSaveAsOption(s_, "asis");  // decided from the first name, then kept
  EXPECT_TRUE(s_.naming.saveAsOriginal);
  EXPECT_EQ(qx::savePicture(s_, gradient(4, 4), "xyIMG_1.BMP"), "xyIMG_1.bmp");
  EXPECT_EQ(s_.naming.saveAsExtension, ".bmp");
  // The extension was fixed as .bmp by the first "asis" save, so a later .png name is saved as
  // .bmp.
  EXPECT_EQ(qx::savePicture(s_, gradient(4, 4), "next.png"), "next.bmp");
  qx::loadPicture(s_, "next.bmp");
  EXPECT_EQ(s_.loaded.currentImage, gradient(4, 4));

  s_.naming.saveAsExtension = ".jpg";
  // A name without an extension gets the save extension. Below, the folder part is dropped and
  // only the last extension is replaced.
  EXPECT_EQ(qx::savePicture(s_, gradient(4, 4), "noext"), "noext.jpg");
  EXPECT_EQ(qx::savePicture(s_, gradient(4, 4), "sub/dir/a.b.tif"), "a.b.jpg");
  EXPECT_TRUE(fs::exists(dir_ / "a.b.jpg"));
  EXPECT_EQ(qx::savePicture(s_, gradient(4, 4), "a.jpg_b.jpg"), "a_b.jpg.jpg");
}

// Both threads share one session without locking in the test, and the first save turns "asis" into
// .png. Each call must return its own name. Reloading the upper chain checks that no file holds
// the other chain's picture.
TEST_F(ImageFilesTest, TwoChainsSaveAtOnce) {
  s_.naming.saveAsExtension = "asis";
  std::vector<std::string> upper, lower;
  std::thread a([&] {
    for (int i = 0; i < 8; ++i) upper.push_back(qx::savePicture(s_, gradient(8, 8, i), "xyU" + std::to_string(i) + ".png"));
  });
  std::thread b([&] {
    for (int i = 0; i < 8; ++i) lower.push_back(qx::savePicture(s_, gradient(8, 8, i), "xyL" + std::to_string(i) + ".png"));
  });
  a.join();
  b.join();
  EXPECT_EQ(s_.naming.saveAsExtension, ".png");
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(upper[i], "xyU" + std::to_string(i) + ".png");
    EXPECT_EQ(lower[i], "xyL" + std::to_string(i) + ".png");
    qx::loadPicture(s_, upper[i]);
    EXPECT_EQ(s_.loaded.currentImage, gradient(8, 8, i));
  }
}

TEST_F(ImageFilesTest, DateidaAndSaveResultAs) {
  qxtest::TestHost host;
  s_.naming.saveAsExtension = ".png";
  const std::string target = (dir_ / "result.png").string();
  // With no file at the target, no question is asked and the save is not declined.
  EXPECT_FALSE(qx::declinesOverwrite(host, target));  // no file: no question
  EXPECT_TRUE(host.confirms.empty());

  const std::string home = s_.currentFolder;
  const auto other = dir_ / "out";
  fs::create_directories(other);
  // The save goes to another folder and returns the bare name. currentFolder is put back
  // afterwards, while lastSaveFolder keeps the target folder with a slash.
  EXPECT_EQ(qx::saveResultAs(s_, host, gradient(4, 4, 1), (other / "result.png").string()), "result.png");
  EXPECT_EQ(s_.currentFolder, home);  // restored
  EXPECT_EQ(s_.naming.lastSaveFolder, other.string() + "/");

  // A No answer to the Yes/No overwrite question declines the save, which then returns an empty
  // name.
  host.answers = {qx::Answer::No};
  EXPECT_EQ(qx::saveResultAs(s_, host, gradient(4, 4, 2), (other / "result.png").string()), "");
  EXPECT_EQ(host.confirms.back(), "Overwrite existing file?");
  EXPECT_EQ(host.confirmButtons.back(), qx::Buttons::YesNo);
  // The first file is loaded from the other folder to check that seed 1 is still there.
  s_.currentFolder = other.string() + "/";
  qx::loadPicture(s_, "result.png");
  EXPECT_EQ(s_.loaded.currentImage, gradient(4, 4, 1));  // not overwritten

  // A Yes answer lets the seed 2 picture replace it.
  host.answers = {qx::Answer::Yes};
  s_.currentFolder = home;
  EXPECT_EQ(qx::saveResultAs(s_, host, gradient(4, 4, 2), (other / "result.png").string()), "result.png");
  s_.currentFolder = other.string() + "/";
  qx::loadPicture(s_, "result.png");
  EXPECT_EQ(s_.loaded.currentImage, gradient(4, 4, 2));

  EXPECT_EQ(qx::saveResultAs(s_, host, gradient(4, 4), ""), "");  // cancelled dialog
}
