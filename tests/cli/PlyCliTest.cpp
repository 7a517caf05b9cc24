// quarnex-cli ply: a stacked picture and its depth record as a PLY point cloud, in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRun.h"
#include "imaging/codecs/ImageIO.h"
#include "support/TestPaths.h"
#include "viewer3d/PointCloudFile.h"

namespace fs = std::filesystem;

namespace {

using qxtest::CliRun;

// A 40 x 20 stack: sharp (score 90) except the left half of the top row; depth values 0..255 by column.
void writeStack(const fs::path& dir, int recordWidth = 40) {
  // The record is recordWidth columns wide so the second test can pass 39 and get a size mismatch.
  // The result is one flat colour with blue, green and red set to 30, 60 and 90.
  qx::Picture result(40, 20), record(recordWidth, 20);
  result.fill(30, 60, 90);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < recordWidth; ++x) {
      std::uint8_t* p = record.pixel(x, y);
      // Channel 0 holds the score. It is 15 for columns 0 to 19 of row 0 and 90 everywhere else,
      // so only those 20 pixels fall below the default minimum.
      p[0] = y == 0 && x < 20 ? 15 : 90;
      // Integer division spreads the columns over 0 to 255: column 0 gives 0, column 39 gives 255,
      // and column 20 gives 5100 / 39 = 130.
      p[2] = static_cast<std::uint8_t>(x * 255 / 39);
    }
  qx::writeImage(result, (dir / "r.png").string(), qx::ImageFormat::Png);
  qx::writeImage(record, (dir / "d.png").string(), qx::ImageFormat::Png);
}

TEST(PlyCli, WritesTheSharpPixelsAsACloudThatReadsBack) {
  const fs::path dir = qxtest::scratchDir("cli/ply");
  writeStack(dir);
  const std::string out = (dir / "stack.ply").string();
  // With --edge 0 there is no border, so all 800 pixels are eligible, and 800 minus the 20
  // low-score pixels gives the expected 780. --layers 10 sets the z scale.
  CliRun r = qxtest::cli({"ply", "--out", out, "--layers", "10", "--edge", "0", (dir / "r.png").string(),
                          (dir / "d.png").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // Only the written path goes to stdout; the count and the axis note go to stderr.
  EXPECT_EQ(r.out, out + "\n");
  EXPECT_EQ(r.err, "780 points saved.\nx, y in pixels, z in image layers (first image = 0, deeper = negative).\n");

  qx::HoloCloud cloud;
  // Reading the file back also restores width, height, layers and stride, so the PLY carries the
  // grid settings as well as the points.
  const qx::PlyLoadResult loaded = qx::loadCloudPly(cloud, out);
  ASSERT_TRUE(loaded.ok) << loaded.text;
  EXPECT_EQ(loaded.text, "780 points loaded.");
  EXPECT_EQ(cloud.width, 40);
  EXPECT_EQ(cloud.height, 20);
  EXPECT_EQ(cloud.layers, 10);
  EXPECT_EQ(cloud.stride, 1);
  // The first point: column 20 of the top row, depth value 130 -> 130 x 10 / 255 - 1 layers.
  EXPECT_EQ(cloud.x[0], 20);
  EXPECT_EQ(cloud.y[0], 0);
  EXPECT_EQ(cloud.depth[0], 66);  // round(16 x 4.098) = round(65.57)
  // The picture was filled in blue, green, red order, but the cloud's colour comes back as red
  // first, so the PLY stores colours as RGB.
  EXPECT_EQ(cloud.colour[0], 90);
  EXPECT_EQ(cloud.colour[1], 60);
  EXPECT_EQ(cloud.colour[2], 30);

  // The default 3 % border (1 column, 1 row per side), stride 2 and a minimum score of 90.
  r = qxtest::cli({"ply", "--out", out, "--stride", "2", "--quiet", (dir / "r.png").string(), (dir / "d.png").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Loading into the same cloud object replaces its earlier 780 points, as the count of 171 shows.
  ASSERT_TRUE(qx::loadCloudPly(cloud, out).ok);
  EXPECT_EQ(cloud.count, 19 * 9);  // columns 2..38, rows 2..18 (even), row 0 not inside the border anyway
  EXPECT_EQ(cloud.stride, 2);
  // Every pixel scores 90 or less, so --min-score 90 leaves none: a pixel must score above the
  // minimum to be kept. An empty cloud is a run failure (code 1), not a usage error.
  r = qxtest::cli({"ply", "--out", out, "--min-score", "90", (dir / "r.png").string(), (dir / "d.png").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "quarnex-cli ply: The point cloud could not be saved: There are no points to save.\n");
}

TEST(PlyCli, BadInputIsRefusedWithNothingWritten) {
  const fs::path dir = qxtest::scratchDir("cli/ply_bad");
  // A 39-column depth record makes the sizes disagree.
  writeStack(dir, 39);
  const std::string out = (dir / "x.ply").string();
  CliRun r = qxtest::cli({"ply", "--out", out, (dir / "r.png").string(), (dir / "d.png").string()});
  EXPECT_EQ(r.code, 1);
  // Stderr names the record and both sizes, and the output file must not exist afterwards.
  EXPECT_EQ(r.err, "quarnex-cli ply: the depth record " + (dir / "d.png").string() +
                       " (39 x 20) does not match the picture (40 x 20); nothing written\n");
  EXPECT_FALSE(fs::exists(out));

  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const Case cases[] = {
      {{"ply", "r.png", "d.png"}, "--out FILE.ply is required"},
      {{"ply", "--out", "x.ply", "r.png"}, "give the stacked picture and its depth record"},
      {{"ply", "--out", "x.ply", "--layers", "0", "r.png", "d.png"}, "--layers must be a whole number from 1 to 4096"},
      {{"ply", "--out", "x.ply", "--min-score", "256", "r.png", "d.png"}, "--min-score must be a whole number from 0 to 255"},
      {{"ply", "--out", "x.ply", "--edge", "50", "r.png", "d.png"}, "--edge must be a percentage from 0 to 49"},
      {{"ply", "--out", "x.ply", "--edge", "abc", "r.png", "d.png"}, "--edge must be a percentage from 0 to 49"},
  };
  // The word lists use bare r.png and d.png names, and each run must still end with usage code 2
  // because of its argument alone.
  for (const Case& c : cases) {
    r = qxtest::cli(c.words);
    EXPECT_EQ(r.code, 2) << c.message;
    // rfind at position 0 checks that stderr starts with the prefix and the message.
    EXPECT_EQ(r.err.rfind(std::string("quarnex-cli ply: ") + c.message + "\n", 0), 0u) << r.err;
  }
  // An unreadable picture is a run failure (code 1), its name appears in the message, and no
  // output is created.
  r = qxtest::cli({"ply", "--out", out, (dir / "missing.png").string(), (dir / "d.png").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("missing.png"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
