// quarnex-cli hologram, in-process: the files written and their names, and the refusals.
#include <gtest/gtest.h>

#include <fstream>

#include "CliRun.h"
#include "cli/CliCommand.h"
#include "imaging/codecs/ImageIO.h"
#include "support/RandomPictures.h"
#include "support/TestPaths.h"
#include "viewer3d/PointCloudFile.h"

namespace fs = std::filesystem;

namespace {

using qxtest::cli;
using qxtest::CliRun;

// The format follows the name's extension.
std::string write(const fs::path& dir, const std::string& name, const qx::Picture& p) {
  const std::string path = (dir / name).string();
  qx::writeImage(p, path, qx::formatFromExtension(name));
  return path;
}

// Commands print absolute, normalised paths, so expected names are built the same way.
std::string inFolder(const fs::path& dir, const std::string& name) {
  return fs::absolute(dir / name).lexically_normal().string();
}

}  // namespace

TEST(HologramCli, WritesTheViewsAndTheDepthPictureUnderTheirNames) {
  const fs::path dir = qxtest::scratchDir("cli_holo");
  std::vector<std::string> files;
  // Three 40 x 30 random pictures from seeds 10, 11 and 12.
  for (int i = 0; i < 3; ++i) files.push_back(write(dir, "f" + std::to_string(i) + ".png", qxtest::randomPicture(40, 30, 10 + i)));

  // The options show up in the file names: --radius 2 as rad2, --patch -3 as p-3, and --y -20 as
  // y340 (-20 + 360).
  std::vector<std::string> words{"hologram", "--quiet", "--radius", "2", "--patch", "-3", "--y", "-20", "--depth-map"};
  words.insert(words.end(), files.begin(), files.end());
  const CliRun mono = cli(words);
  ASSERT_EQ(mono.code, qxcli::kExitOk) << mono.err;
  // With --depth-map the depth picture is printed before the view.
  EXPECT_EQ(mono.out, inFolder(dir, "qnHoloMap_rad2_min45_y340_p-3.png") + "\n" +
                          inFolder(dir, "qnholo_zax40_vie3_rad2_min45_p-3_x0_y340_z0.png") + "\n");
  // The view has the inputs' width of 40.
  EXPECT_EQ(qx::readImage(inFolder(dir, "qnholo_zax40_vie3_rad2_min45_p-3_x0_y340_z0.png")).width(), 40);

  // A stereo pair: the right view named with y + a/2, the left one with y - a/2.
  words = {"hologram", "--quiet", "--stereo", "--viewing-angle", "5", "--prefer", "20", "--save-as", "bmp"};
  words.insert(words.end(), files.begin(), files.end());
  const CliRun pair = cli(words);
  ASSERT_EQ(pair.code, qxcli::kExitOk) << pair.err;
  // --viewing-angle 5 places the two views at y 0 + 2.5 and 0 - 2.5, right view first; --prefer 20
  // shows as Hi20.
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
  // One file is refused before any file is read.
  const CliRun one = cli({"hologram", a});
  EXPECT_EQ(one.code, qxcli::kExitUsage);
  EXPECT_NE(one.err.find("give at least 2 files"), std::string::npos) << one.err;

  // An unreadable input fails the run and its name appears in the error.
  const CliRun junk = cli({"hologram", "--quiet", a, (dir / "junk.png").string()});
  EXPECT_EQ(junk.code, qxcli::kExitFailed);
  EXPECT_NE(junk.err.find("junk.png"), std::string::npos) << junk.err;

  // c.png is 20 x 16 against 20 x 20, so the set is refused as differing in size.
  const CliRun sizes = cli({"hologram", "--quiet", a, b, small});
  EXPECT_EQ(sizes.code, qxcli::kExitFailed);
  EXPECT_NE(sizes.err.find("differ in size"), std::string::npos) << sizes.err;

  // An unknown --basis, a --radius of 13 and a --target of 12345 are each rejected as usage
  // errors.
  EXPECT_EQ(cli({"hologram", "--basis", "blue", a, b}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"hologram", "--radius", "13", a, b}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"hologram", "--target", "12345", a, b}).code, qxcli::kExitUsage);
  // Nothing but the pictures was written.
  int entries = 0;
  // The four entries are a.png, b.png, c.png and junk.png, so none of the refused runs left a file
  // behind.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 4);
}

TEST(HologramCli, PlyWritesTheInteractiveRunsPointCloud) {
  const fs::path dir = qxtest::scratchDir("cli_holo_ply");
  std::vector<std::string> files;
  // files.size() grows with each push, so the seeds are 20, 21, 22 and 23.
  for (const char* name : {"f0.png", "f1.png", "f2.png", "f3.png"})
    files.push_back(write(dir, name, qxtest::randomPicture(60, 40, 20 + static_cast<int>(files.size()))));
  const std::string ply = (dir / "hologram_points.ply").string();
  std::vector<std::string> words{"hologram", "--quiet", "--min-contrast", "5", "--ply", ply};
  words.insert(words.end(), files.begin(), files.end());
  const CliRun r = cli(words);
  ASSERT_EQ(r.code, qxcli::kExitOk) << r.err;
  // With --ply and no view options, only the cloud file's path is printed.
  EXPECT_EQ(r.out, ply + "\n");  // no views
  qx::HoloCloud cloud;
  const qx::PlyLoadResult loaded = qx::loadCloudPly(cloud, ply);
  ASSERT_TRUE(loaded.ok) << loaded.text;
  // The cloud keeps the inputs' 60 x 40 size, one layer per picture and stride 1.
  EXPECT_EQ(cloud.width, 60);
  EXPECT_EQ(cloud.height, 40);
  EXPECT_EQ(cloud.layers, 4);
  EXPECT_EQ(cloud.stride, 1);
  EXPECT_GT(cloud.count, 0);
  for (int i = 0; i < cloud.count; ++i) {
    // Each depth is 16 times a layer index, so at most 48 and a multiple of 16.
    ASSERT_LE(cloud.depth[i], 16 * 3);  // layers 0..3
    ASSERT_EQ(cloud.depth[i] % 16, 0);
    // 3 % of 60 is 1.8 and of 40 is 1.2; points stay inside x 2..57 and y 1..38.
    ASSERT_TRUE(cloud.x[i] >= 2 && cloud.x[i] < 58 && cloud.y[i] >= 1 && cloud.y[i] < 39);  // the 3 % border
  }

  // --bunch is only valid together with --ply, so without it this is a usage error whose message
  // starts with the command's prefix.
  words = {"hologram", "--bunch", "2", files[0], files[1]};
  const CliRun bad = cli(words);
  EXPECT_EQ(bad.code, qxcli::kExitUsage);
  EXPECT_EQ(bad.err.rfind("quarnex-cli hologram: --bunch must be a whole number from 1 to 30, with --ply\n", 0), 0u) << bad.err;
}
