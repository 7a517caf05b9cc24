// quarnex-cli gif, mpo and sbs, in-process.
#include <gtest/gtest.h>

#include <fstream>

#include "CliRun.h"
#include "cli/CliCommand.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/Mpo.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using qxtest::cli;
using qxtest::CliRun;

// The channels are v, 255 - v and 100, so tiles with different v differ in two channels.
qx::Picture tile(int w, int h, std::uint8_t v) {
  qx::Picture p(w, h);
  p.fill(v, static_cast<std::uint8_t>(255 - v), 100);
  return p;
}

// The format follows the name's extension, so the same helper writes PNG and JPEG inputs.
std::string write(const fs::path& dir, const std::string& name, const qx::Picture& p) {
  const std::string path = (dir / name).string();
  qx::writeImage(p, path, qx::formatFromExtension(name));
  return path;
}

}  // namespace

TEST(FormatsCli, GifWritesIntoTheFilesFolder) {
  const fs::path dir = qxtest::scratchDir("cli_gif");
  const std::string a = write(dir, "a.png", tile(6, 4, 10));
  const std::string b = write(dir, "b.png", tile(6, 4, 200));
  // --name sets the file written into the inputs' folder; the printed path is absolute and
  // normalised.
  const CliRun r = cli({"gif", "--delay", "95", "--backwards", "--quiet", "--name", "ab.gif", a, b});
  EXPECT_EQ(r.code, qxcli::kExitOk) << r.err;
  EXPECT_EQ(r.out, fs::absolute(dir / "ab.gif").lexically_normal().string() + "\n");
  // The gif decodes to the frames' width of 6.
  EXPECT_EQ(qx::readImage((dir / "ab.gif").string()).width(), 6);

  // A single picture is refused with the "at least 2" message.
  const CliRun one = cli({"gif", a});
  EXPECT_EQ(one.code, qxcli::kExitUsage);
  EXPECT_NE(one.err.find("No marked images (at least 2)..."), std::string::npos);
  // A --delay that is not a number is a usage error.
  EXPECT_EQ(cli({"gif", "--delay", "fast", a, b}).code, qxcli::kExitUsage);
  const fs::path other = qxtest::scratchDir("cli_gif_other");
  // Pictures from two different folders are a usage error.
  EXPECT_EQ(cli({"gif", a, write(other, "c.png", tile(6, 4, 1))}).code, qxcli::kExitUsage);
  // A missing second file passes the argument checks and fails when loaded.
  EXPECT_EQ(cli({"gif", a, (dir / "missing.png").string()}).code, qxcli::kExitFailed);
}

TEST(FormatsCli, MpoUsesTheDefaultNameAndReportsBadInput) {
  const fs::path dir = qxtest::scratchDir("cli_mpo");
  // Without --name the output is named from both inputs, here IMG_1233_X__1234.mpo.
  const std::string l = write(dir, "IMG_1233.jpg", tile(16, 8, 30));
  const std::string r = write(dir, "IMG_1234.jpg", tile(16, 8, 90));
  const CliRun ok = cli({"mpo", l, r});
  EXPECT_EQ(ok.code, qxcli::kExitOk) << ok.err;
  EXPECT_EQ(ok.out, (dir / "IMG_1233_X__1234.mpo").string() + "\n");
  // The written mpo splits back into exactly two pictures.
  EXPECT_EQ(qx::splitMpoFile((dir / "IMG_1233_X__1234.mpo").string()).size(), 2u);

  const std::string png = write(dir, "x.png", tile(4, 4, 1));
  // A PNG as the second input produces no mpo; the error names the offending file.
  const CliRun bad = cli({"mpo", l, png});
  EXPECT_EQ(bad.code, qxcli::kExitFailed);
  EXPECT_NE(bad.err.find("Sorry, for some reason no mpo file generated."), std::string::npos);
  EXPECT_NE(bad.err.find("x.png"), std::string::npos);
  EXPECT_EQ(cli({"mpo", l}).code, qxcli::kExitUsage);
}

// The output name of gif and mpo names a new file in the pictures' folder: never one of the
// inputs, never a path out of the folder; and mpo writes nothing from a JPEG that does not decode.
TEST(FormatsCli, GifAndMpoNeverOverwriteAnInputNorLeaveTheFolder) {
  const fs::path dir = qxtest::scratchDir("cli_names");
  const std::string l = write(dir, "L.jpg", tile(16, 8, 30));
  const std::string r = write(dir, "R.jpg", tile(16, 8, 90));
  const std::string left = qxtest::fileContents(l), right = qxtest::fileContents(r);
  // Leftovers above the scratch folder are removed so the final check sees only what these runs
  // write.
  fs::remove(dir.parent_path() / "up.mpo");
  fs::remove(dir.parent_path() / "up.gif");
  struct Case { std::vector<std::string> words; };
  // Each --name either names one of the inputs or leads out of the folder ("../up.mpo", "..").
  for (const Case& c : {Case{{"mpo", "--name", "L.jpg", l, r}}, Case{{"mpo", "--name", "R.jpg", l, r}},
                        Case{{"mpo", "--name", "../up.mpo", l, r}}, Case{{"mpo", "--name", "..", l, r}},
                        Case{{"gif", "--quiet", "--name", "R.jpg", l, r}},
                        Case{{"gif", "--quiet", "--name", "../up.gif", l, r}}}) {
    // The two files are always the last words, so size() - 3 indexes the --name value.
    SCOPED_TRACE(c.words[0] + " " + c.words[c.words.size() - 3]);
    const CliRun run = cli(c.words);
    EXPECT_EQ(run.code, qxcli::kExitUsage);
    // The refusal quotes the rejected name and nothing is printed on standard output.
    EXPECT_NE(run.err.find("--name: \"" + c.words[c.words.size() - 3] + "\""), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  EXPECT_EQ(qxtest::fileContents(l), left);
  EXPECT_EQ(qxtest::fileContents(r), right);
  EXPECT_FALSE(fs::exists(dir.parent_path() / "up.mpo") || fs::exists(dir.parent_path() / "up.gif"));

  // Dropping the last 20 bytes of R.jpg leaves a JPEG that no longer decodes.
  std::ofstream(r, std::ios::binary) << right.substr(0, right.size() - 20);
  const CliRun cut = cli({"mpo", "--name", "LR.mpo", l, r});
  EXPECT_EQ(cut.code, qxcli::kExitFailed);
  EXPECT_NE(cut.err.find("R.jpg: the JPEG data is"), std::string::npos) << cut.err;
  // The decode failure is found before anything is written, so LR.mpo does not exist.
  EXPECT_FALSE(fs::exists(dir / "LR.mpo"));
}

TEST(FormatsCli, SbsMountsAndSplits) {
  const fs::path dir = qxtest::scratchDir("cli_sbs");
  const std::string a = write(dir, "A.png", tile(7, 5, 10));
  const std::string b = write(dir, "B.png", tile(5, 3, 20));
  // Mounting A (7 x 5) beside B (5 x 3) names the result SBS_A_B.png.
  const CliRun m = cli({"sbs", "mount", a, b});
  EXPECT_EQ(m.code, qxcli::kExitOk) << m.err;
  const fs::path mounted = fs::absolute(dir / "SBS_A_B.png").lexically_normal();
  EXPECT_EQ(m.out, mounted.string() + "\n");
  // The mount is 14 wide, twice A's 7, although B is only 5 wide.
  EXPECT_EQ(qx::readImage(mounted.string()).width(), 14);

  // split writes the halves with _L and _R added to the stem, in the --save-as format, printing
  // left then right.
  const CliRun s = cli({"sbs", "split", "--quiet", "--save-as", "bmp", mounted.string()});
  EXPECT_EQ(s.code, qxcli::kExitOk) << s.err;
  const fs::path folder = mounted.parent_path();
  EXPECT_EQ(s.out, (folder / "SBS_A_B_L.bmp").string() + "\n" + (folder / "SBS_A_B_R.bmp").string() + "\n");
  // The right half's first channel is 20, the value B was filled with.
  EXPECT_EQ(qx::readImage((folder / "SBS_A_B_R.bmp").string()).pixel(0, 0)[0], 20);

  EXPECT_EQ(cli({"sbs", "mount", a}).code, qxcli::kExitUsage);
  // An unknown subcommand and an unsupported --save-as format are usage errors.
  EXPECT_EQ(cli({"sbs", "flip", a}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"sbs", "split", "--save-as", "tif", a}).code, qxcli::kExitUsage);
}
