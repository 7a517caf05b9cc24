// Our MPO files as Debian's exiftool and ImageMagick see them.
#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/codecs/Mpo.h"
#include "imaging/codecs/MpoBytes.h"
#include "imaging/MpoFixtures.h"
#include "support/ExternalTools.h"
#include "support/TestPaths.h"

using namespace qx;
using namespace qxtest;
namespace fs = std::filesystem;

TEST(MpoInterop, ExiftoolSeesTwoPicturesAtTheRightOffsets) {
  if (!toolAvailable("exiftool")) GTEST_SKIP() << "exiftool is not installed (Debian package libimage-exiftool-perl)";
  const fs::path dir = scratchDir("MpoInterop.Exiftool");
  writeFile(dir / "L.jpg", encodeJpeg(rampPicture(96, 64, 1)));
  writeFile(dir / "R.jpg", encodeJpeg(rampPicture(80, 64, 2)));
  // writeMpoFile joins the two JPEG files into one MPO and reports success as a bool.
  ASSERT_TRUE(writeMpoFile((dir / "L.jpg").string(), (dir / "R.jpg").string(), (dir / "LR.mpo").string()));
  const Bytes m = readFile(dir / "LR.mpo");
  // The 32-bit little-endian value 54 bytes past mpo::kMpOffsetBase is used below both as the
  // first picture's length and as the second's start.
  const std::size_t a = le32(m, mpo::kMpOffsetBase + 50 + 4);

  // -n prints raw numbers, -a keeps duplicate tags, -s uses short tag names and -G1 adds group
  // names, which toolLineValue uses to tell MPImage1 from MPImage2.
  const ToolRun run = runTool("exiftool", {"-n", "-a", "-s", "-G1", (dir / "LR.mpo").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(toolLineValue(run.output, "FileType"), "MPO") << run.output;
  EXPECT_EQ(toolLineValue(run.output, "NumberOfImages"), "2");
  EXPECT_EQ(toolLineValue(run.output, "Make"), "FUJIFILM");
  EXPECT_EQ(toolLineValue(run.output, "Model"), "FinePix REAL 3D W1");
  // The first picture starts at 0 and the second runs from a to the end, so the two lengths add up
  // to the file size.
  EXPECT_EQ(toolLineValue(run.output, "MPImageStart", "MPImage1"), "0");
  EXPECT_EQ(toolLineValue(run.output, "MPImageLength", "MPImage1"), std::to_string(a));
  EXPECT_EQ(toolLineValue(run.output, "MPImageStart", "MPImage2"), std::to_string(a));
  EXPECT_EQ(toolLineValue(run.output, "MPImageLength", "MPImage2"), std::to_string(m.size() - a));
  EXPECT_EQ(toolLineValue(run.output, "BaselineLength"), "0.077");
  // Any exiftool warning fails the test.
  EXPECT_EQ(run.output.find("Warning"), std::string::npos) << run.output;

  // exiftool cuts the second picture out by the MP entry: it must be exactly our second part.
  const ToolRun second = runTool("exiftool", {"-b", "-MPImage2", (dir / "LR.mpo").string()});
  // -b writes the extracted picture's raw bytes to the output, which must equal the file's bytes
  // from a to the end.
  EXPECT_EQ(Bytes(second.output.begin(), second.output.end()), Bytes(m.begin() + a, m.end()));
}

TEST(MpoInterop, SplitPicturesAreReadByImageMagick) {
  if (!toolAvailable("identify")) GTEST_SKIP() << "ImageMagick identify is not installed (Debian package imagemagick)";
  const fs::path dir = scratchDir("MpoInterop.Identify");
  writeFile(dir / "pair.mpo", mpo::buildMpo(encodeJpeg(rampPicture(96, 64, 1)), encodeJpeg(rampPicture(80, 48, 2)),
                                            "L.jpg", "R.jpg"));
  // splitMpoFile writes each picture to its own file and returns the paths in order.
  const auto paths = splitMpoFile((dir / "pair.mpo").string());
  ASSERT_EQ(paths.size(), 2u);
  for (const auto& [path, size] : {std::pair{paths[0], "96x64"}, std::pair{paths[1], "80x48"}}) {
    // -regard-warnings makes identify fail on a warning. The format prints the type and width x
    // height, which must match each picture's encoded size.
    const ToolRun run = runTool("identify", {"-regard-warnings", "-format", "%m %wx%h\n", path});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, std::string("JPEG ") + size + "\n");
  }
}
