// quarnex-cli scalebar, text, frame and darkness-to-depth, in-process.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "imaging/codecs/ImageIO.h"
#include "retouch/BrushGeometry.h"
#include "stacking/DepthPalette.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using qxtest::cli;
using qxtest::CliRun;

// All three channels get v and the format follows the name's extension; the full path is returned
// for use as a command argument.
std::string writeGrey(const fs::path& dir, const std::string& name, int w, int h, std::uint8_t v) {
  qx::Picture p(w, h);
  p.fill(v, v, v);
  const std::string path = (dir / name).string();
  qx::writeImage(p, path, qx::formatFromExtension(name));
  return path;
}

// Commands print absolute, normalised paths, so expected output is built the same way.
std::string fullPath(const fs::path& p) { return fs::absolute(p).lexically_normal().string(); }

TEST(DrawingCli, ScalebarStampsTheDefaultBarOnCopiesOnly) {
  const fs::path dir = qxtest::scratchDir("cli_scalebar");
  const std::string a = writeGrey(dir, "a.png", 150, 40, 200);
  const std::string enh = writeGrey(dir, "enhb.png", 150, 40, 200);
  // a.png gets the copy enha.png; enhb.png already carries the prefix, so its copy would be
  // itself: that file is skipped with an error and the run ends failed, while enha.png is still
  // written and printed.
  const CliRun r = cli({"scalebar", a, enh});
  EXPECT_EQ(r.code, qxcli::kExitFailed);  // enhb.png's copy would be itself
  EXPECT_EQ(r.out, fullPath(dir / "enha.png") + "\n");
  EXPECT_NE(r.err.find("its copy enhb.png would replace an input; not written"), std::string::npos) << r.err;
  // Both inputs keep their grey 200 inside the area where the bar lands on the copy.
  EXPECT_EQ(qx::readImage(a).pixel(40, 25)[0], 200);
  EXPECT_EQ(qx::readImage(enh).pixel(40, 25)[0], 200);
  // 105 x 10 from 10 pixels off the right and bottom edges: columns 35..139, rows 20..29.
  const qx::Picture out = qx::readImage((dir / "enha.png").string());
  // 35 = 150 - 10 - 105 and 20 = 40 - 10 - 10; both far corners of the bar are black, while one
  // pixel past its left, right and bottom edges keeps the background.
  EXPECT_EQ(out.pixel(35, 20)[0], 0);
  EXPECT_EQ(out.pixel(139, 29)[0], 0);
  EXPECT_EQ(out.pixel(34, 20)[0], 200);
  EXPECT_EQ(out.pixel(140, 29)[0], 200);
  EXPECT_EQ(out.pixel(35, 30)[0], 200);
}

TEST(DrawingCli, ScalebarCalibratedAndBadInput) {
  const fs::path dir = qxtest::scratchDir("cli_scalebar_cal");
  const std::string a = writeGrey(dir, "a.bmp", 120, 60, 255);
  // A calibrated bar is length times pixels per unit: 50 x 1.5 = 75 pixels wide, starting at (5,
  // 40).
  const CliRun r = cli({"scalebar", "--length", "50", "--per-unit", "1.5", "--unit", "um", "--x", "5", "--y", "40",
                        "--colour", "255,0,0", a});
  ASSERT_EQ(r.code, qxcli::kExitOk) << r.err;
  const qx::Picture out = qx::readImage((dir / "enha.bmp").string());
  // The colour is given as R,G,B but read back in Bgr order, so red is {0, 0, 255}.
  EXPECT_EQ(qx::pixelColour(out, 5, 40), (qx::Bgr{0, 0, 255}));
  EXPECT_EQ(qx::pixelColour(out, 79, 49), (qx::Bgr{0, 0, 255}));  // 75 wide
  // Column 80 is the first past the 75-pixel bar (5 + 75), so it is still the white background.
  EXPECT_EQ(qx::pixelColour(out, 80, 49), (qx::Bgr{255, 255, 255}));
  // Only rows above 38 are counted, so the bar at row 40 is excluded; white background has first
  // channel 255 and red ink 0, so dark pixels there are the label.
  int labelInk = 0;
  for (int y = 0; y < 38; ++y)
    for (int x = 0; x < 120; ++x) labelInk += out.pixel(x, y)[0] < 128;
  EXPECT_GT(labelInk, 20);  // "50 um" above the bar

  struct Bad {
    std::vector<std::string> words;
    const char* message;
  };
  // Each case pairs the options given with the text that must appear in the error.
  for (const Bad& bad : std::vector<Bad>{
           {{"--length", "100", "--per-unit", "0"}, "--per-unit must be a number above 0 (not '0')"},
           {{"--per-unit", "2"}, "a calibrated bar needs both --length and --per-unit"},
           {{"--width", "0"}, "--width must be a whole number from 1 to 65535 (not '0')"},
           {{"--colour", "1,2"}, "--colour must be R,G,B"},
           {{"--width", "9", "--length", "3", "--per-unit", "2"}, "give --width or --length with --per-unit"},
           {{}, "no files given"}}) {
    std::vector<std::string> words{"scalebar"};
    words.insert(words.end(), bad.words.begin(), bad.words.end());
    // Every case but "no files given" gets a valid file, so the error comes from the options
    // alone.
    if (std::string(bad.message) != "no files given") words.push_back(a);
    const CliRun b = cli(words);
    EXPECT_EQ(b.code, qxcli::kExitUsage) << bad.message;
    EXPECT_NE(b.err.find(bad.message), std::string::npos) << b.err;
  }
  // A missing file is a failed run, not a usage error.
  EXPECT_EQ(cli({"scalebar", (dir / "missing.bmp").string()}).code, qxcli::kExitFailed);
}

TEST(DrawingCli, TextWritesOnCopiesAndRunsUpwardWhenVertical) {
  const fs::path dir = qxtest::scratchDir("cli_text");
  const std::string a = writeGrey(dir, "a.bmp", 60, 120, 255);
  ASSERT_EQ(cli({"text", "--text", "Ab", "--vertical", "--x", "20", "--y", "100", a}).code, qxcli::kExitOk);
  const qx::Picture out = qx::readImage((dir / "enha.bmp").string());
  // Bounding box of every pixel darker than 200 on the white copy, i.e. the drawn text.
  int top = 999, bottom = -1, left = 999, right = -1;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if (out.pixel(x, y)[0] < 200) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x),
                                    right = std::max(right, x);
  // Vertical text runs upward from (20, 100): nothing below row 100 or left of column 20, and the
  // box is taller than wide.
  EXPECT_LE(bottom, 100);
  EXPECT_GT(bottom - top, right - left);  // taller than wide: it runs up
  EXPECT_GE(left, 20);
  // The input itself stays white where the text was drawn on its copy.
  EXPECT_EQ(qx::readImage(a).pixel(25, 90)[0], 255);
  const CliRun bad = cli({"text", "--size", "0", a});
  EXPECT_EQ(bad.code, qxcli::kExitUsage);
  EXPECT_NE(bad.err.find("--size must be a whole number from 1 to 1000"), std::string::npos);
  // A font path that does not exist is reported as a usage error naming the path.
  const CliRun font = cli({"text", "--font", "/no/such/font.ttf", a});
  EXPECT_EQ(font.code, qxcli::kExitUsage);
  EXPECT_NE(font.err.find("font file /no/such/font.ttf not found"), std::string::npos) << font.err;
}

TEST(DrawingCli, FrameDefaultsToAHundredMoreAndRefusesASmallerFrame) {
  const fs::path dir = qxtest::scratchDir("cli_frame");
  const std::string a = writeGrey(dir, "a.bmp", 10, 8, 40);
  // By default the frame adds 100 to each side length, so 10 x 8 becomes 110 x 108, saved as
  // qna.bmp.
  const CliRun r = cli({"frame", "--quiet", a});
  ASSERT_EQ(r.code, qxcli::kExitOk) << r.err;
  EXPECT_EQ(r.out, fullPath(dir / "qna.bmp") + "\n");
  const qx::Picture out = qx::readImage((dir / "qna.bmp").string());
  EXPECT_EQ(out.width(), 110);
  EXPECT_EQ(out.height(), 108);
  // The corner shows the frame colour; the picture sits 50 pixels in, half the added 100.
  EXPECT_EQ(qx::pixelColour(out, 0, 0), (qx::Bgr{128, 128, 255}));
  EXPECT_EQ(qx::pixelColour(out, 50, 50), (qx::Bgr{40, 40, 40}));  // at (50, 50)
  // Column 49 is one left of the picture, so it is still frame.
  EXPECT_EQ(qx::pixelColour(out, 49, 50), (qx::Bgr{128, 128, 255}));

  // --width 9 with the default height 108 is narrower than the 10-pixel image, so nothing is drawn
  // and the message gives both sizes.
  const CliRun small = cli({"frame", "--width", "9", a});
  EXPECT_EQ(small.code, qxcli::kExitUsage);
  EXPECT_NE(small.err.find("The new size 9 x 108 is smaller than the image (10 x 8); nothing was drawn."),
            std::string::npos)
      << small.err;
}

TEST(DrawingCli, DarknessToDepthWritesTheColouredDepthMap) {
  const fs::path dir = qxtest::scratchDir("cli_depth");
  const std::string a = writeGrey(dir, "a.bmp", 6, 3, 0);
  // The map is saved as "qnmap_" plus the input's name.
  const CliRun r = cli({"darkness-to-depth", a});
  ASSERT_EQ(r.code, qxcli::kExitOk) << r.err;
  EXPECT_EQ(r.out, fullPath(dir / "qnmap_a.bmp") + "\n");
  const qx::Picture map = qx::readImage((dir / "qnmap_a.bmp").string());
  // A black pixel maps to the last palette entry, index 255.
  const auto& deepest = qx::DepthPalette()[255];
  EXPECT_EQ(qx::pixelColour(map, 0, 0), (qx::Bgr{deepest[0], deepest[1], deepest[2]}));
  EXPECT_EQ(qx::pixelColour(map, 5, 0), (qx::Bgr{127, 127, 127}));
  // --detail is accepted; a run with no file is a usage error.
  EXPECT_EQ(cli({"darkness-to-depth", "--detail", a}).code, qxcli::kExitOk);
  EXPECT_EQ(cli({"darkness-to-depth"}).code, qxcli::kExitUsage);
}

}  // namespace
