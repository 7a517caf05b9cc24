// quarnex-cli align and quicktest, in-process on a small PNG series.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "CliRun.h"
#include "cli/CliCommand.h"
#include "imaging/codecs/ImageIO.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using qxtest::cli;
using qxtest::CliRun;

// Three 96 x 72 pictures of a smooth pattern, each moved 4 pixels further right.
std::vector<std::string> series(const fs::path& dir) {
  std::vector<std::string> paths;
  for (int k = 0; k < 3; ++k) {
    qx::Picture p(96, 72);
    for (int y = 0; y < 72; ++y)
      for (int x = 0; x < 96; ++x) {
        // u shifts the pattern, so picture k shows at column x what picture 0 shows at x - 4k: the
        // content moves 4k pixels right.
        const int u = x - 4 * k;
        p.pixel(x, y)[0] = p.pixel(x, y)[1] = p.pixel(x, y)[2] =
            static_cast<std::uint8_t>(128 + 60 * std::sin(u * 0.21) * std::cos(y * 0.17 + u * 0.05));
      }
    // The files are s0.png, s1.png and s2.png; std::string(1, 's') is needed because 's' + char
    // would add two integers.
    const fs::path file = dir / (std::string(1, 's') + char('0' + k) + ".png");
    qx::writeImage(p, file.string(), qx::ImageFormat::Png);
    paths.push_back(file.string());
  }
  return paths;
}

}  // namespace

TEST(CliAlign, WritesAndPrintsTheXyFiles) {
  const fs::path dir = qxtest::scratchDir("cli_align");
  const std::vector<std::string> files = series(dir);
  // The series is given out of order (s2, s0, s1); each written file is "xy" plus its input's
  // name.
  const CliRun r = cli({"align", "--quiet", files[2], files[0], files[1]});
  EXPECT_EQ(r.code, qxcli::kExitOk);
  // The list keeps the given order; the written files are printed in that order.
  EXPECT_EQ(r.out, (dir / "xys2.png").string() + "\n" + (dir / "xys0.png").string() + "\n" +
                       (dir / "xys1.png").string() + "\n");
  for (const char* f : {"xys0.png", "xys1.png", "xys2.png"}) EXPECT_TRUE(fs::exists(dir / f)) << f;

  // One picture is too few, so this is a usage error, as is an unknown option.
  EXPECT_EQ(cli({"align", files[0]}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"align", "--spin", files[0], files[1]}).code, qxcli::kExitUsage);
  // A second file in another folder is refused as a usage error rather than failing when it is
  // read.
  EXPECT_EQ(cli({"align", files[0], "elsewhere/s1.png"}).code, qxcli::kExitUsage);
  // Two missing files in the same folder pass the argument checks and only fail when loaded.
  EXPECT_EQ(cli({"align", (dir / "missing.png").string(), (dir / "gone.png").string()}).code, qxcli::kExitFailed);
}

TEST(CliAlign, QuicktestPrintsHintAndMode) {
  const fs::path dir = qxtest::scratchDir("cli_quicktest");
  const std::vector<std::string> files = series(dir);
  const CliRun r = cli({"quicktest", files[0], files[1], files[2]});
  EXPECT_EQ(r.code, qxcli::kExitOk);
  // rfind with position 0 tests that the output starts with "Shift: ".
  ASSERT_EQ(r.out.rfind("Shift: ", 0), 0u) << r.out;
  // The angle line ends in "deg" and is followed directly by the mode line.
  EXPECT_NE(r.out.find("deg\nmode: 1x"), std::string::npos) << r.out;
  EXPECT_EQ(cli({"quicktest", files[0]}).code, qxcli::kExitUsage);
}
