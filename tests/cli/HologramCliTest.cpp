// quarnex-cli hologram, in-process: the files written and their names, and the refusals.
#include <gtest/gtest.h>

#include <fstream>

#include "CliRun.h"
#include "cli/CliCommand.h"
#include "imaging/codecs/ImageIO.h"
#include "support/RandomPictures.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using qxtest::cli;
using qxtest::CliRun;

std::string write(const fs::path& dir, const std::string& name, const qx::Picture& p) {
  const std::string path = (dir / name).string();
  qx::writeImage(p, path, qx::formatFromExtension(name));
  return path;
}

std::string inFolder(const fs::path& dir, const std::string& name) {
  return fs::absolute(dir / name).lexically_normal().string();
}

}  // namespace

TEST(HologramCli, WritesTheViewsAndTheDepthPictureUnderTheirNames) {
  const fs::path dir = qxtest::scratchDir("cli_holo");
  std::vector<std::string> files;
  for (int i = 0; i < 3; ++i) files.push_back(write(dir, "f" + std::to_string(i) + ".png", qxtest::randomPicture(40, 30, 10 + i)));

  std::vector<std::string> words{"hologram", "--quiet", "--radius", "2", "--patch", "-3", "--y", "-20", "--depth-map"};
  words.insert(words.end(), files.begin(), files.end());
  const CliRun mono = cli(words);
  ASSERT_EQ(mono.code, qxcli::kExitOk) << mono.err;
  EXPECT_EQ(mono.out, inFolder(dir, "qnHoloMap_rad2_min45_y340_p-3.png") + "\n" +
                          inFolder(dir, "qnholo_zax40_vie3_rad2_min45_p-3_x0_y340_z0.png") + "\n");
  EXPECT_EQ(qx::readImage(inFolder(dir, "qnholo_zax40_vie3_rad2_min45_p-3_x0_y340_z0.png")).width(), 40);

  // A stereo pair: the right view named with y + a/2, the left one with y - a/2.
  words = {"hologram", "--quiet", "--stereo", "--viewing-angle", "5", "--prefer", "20", "--save-as", "bmp"};
  words.insert(words.end(), files.begin(), files.end());
  const CliRun pair = cli(words);
  ASSERT_EQ(pair.code, qxcli::kExitOk) << pair.err;
  EXPECT_EQ(pair.out, inFolder(dir, "qnholo_zax40_vie5_rad1_min45_Hi20_x0_y2.5_z0.bmp") + "\n" +
                          inFolder(dir, "qnholo_zax40_vie5_rad1_min45_Hi20_x0_y-2.5_z0.bmp") + "\n");
}

TEST(HologramCli, RefusesTooFewFilesUnreadableFilesAndMixedSizes) {
  const fs::path dir = qxtest::scratchDir("cli_holo_bad");
  const std::string a = write(dir, "a.png", qxtest::randomPicture(20, 20, 1));
  const std::string b = write(dir, "b.png", qxtest::randomPicture(20, 20, 2));
  const std::string small = write(dir, "c.png", qxtest::randomPicture(20, 16, 3));
  {
    std::ofstream junk(dir / "junk.png");
    junk << "not a picture";
  }
  const CliRun one = cli({"hologram", a});
  EXPECT_EQ(one.code, qxcli::kExitUsage);
  EXPECT_NE(one.err.find("give at least 2 files"), std::string::npos) << one.err;

  const CliRun junk = cli({"hologram", "--quiet", a, (dir / "junk.png").string()});
  EXPECT_EQ(junk.code, qxcli::kExitFailed);
  EXPECT_NE(junk.err.find("junk.png"), std::string::npos) << junk.err;

  const CliRun sizes = cli({"hologram", "--quiet", a, b, small});
  EXPECT_EQ(sizes.code, qxcli::kExitFailed);
  EXPECT_NE(sizes.err.find("differ in size"), std::string::npos) << sizes.err;

  EXPECT_EQ(cli({"hologram", "--basis", "blue", a, b}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"hologram", "--radius", "13", a, b}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"hologram", "--target", "12345", a, b}).code, qxcli::kExitUsage);
  // Nothing but the pictures was written.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 4);
}
