// quarnex-cli stack, in-process: options, written files and their names, errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliRun.h"
#include "cli/CliCommand.h"
#include "imaging/codecs/ImageIO.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using qxtest::CliRun;

// The words are taken by value, so inserting the subcommand name in front leaves the caller's
// vector untouched.
CliRun stack(std::vector<std::string> words) {
  words.insert(words.begin(), "stack");
  return qxtest::cli(std::move(words));
}

// The committed three-layer fixture, copied into a fresh folder; returns the paths in order.
std::vector<std::string> fixture(const fs::path& folder) {
  std::vector<std::string> paths;
  // The layers are copied into the scratch folder because results are written beside the inputs,
  // and the committed fixture folder must stay unchanged.
  for (const char* name : {"layer_1.bmp", "layer_4.bmp", "layer_7.bmp"}) {
    fs::copy_file(qxtest::sourceDir() / "tests" / "fixtures" / "stack3" / name, folder / name);
    paths.push_back((folder / name).string());
  }
  return paths;
}

// FNV-1a 64 of a file, as the golden stacking tests pin them.
std::string checksum(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // This is the 64-bit FNV-1a offset basis. Each byte is XORed in and then multiplied by the FNV
  // prime, and unsigned wraparound gives the modulo 2^64.
  std::uint64_t h = 1469598103934665603ull;
  // The cast to unsigned char stops bytes above 0x7F from being sign-extended before the XOR.
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) h = (h ^ static_cast<unsigned char>(*it)) * 1099511628211ull;
  char buf[17];
  // 16 zero-padded hex digits plus the terminator fill the 17-byte buffer exactly.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::size_t fileCount(const fs::path& folder) {
  // This counts every entry in the folder; the tests use it to show that a failed run added
  // nothing.
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(StackCommand, WritesTheNamedResultsBesideTheInputsAndPrintsThem) {
  const fs::path dir = qxtest::scratchDir("cli/stack");
  // With no stacking options the names carry the default tags rad3, sm3 and sup15.
  // --save-depth-map adds the qnmap file, printed after the result on its own line.
  std::vector<std::string> words = {"--save-as", "bmp", "--save-depth-map", "--quiet"};
  for (const auto& p : fixture(dir)) words.push_back(p);
  CliRun r = stack(words);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, (dir / "qnstk_rad3_sm3_sup15.bmp").string() + "\n" + (dir / "qnmap_rad3_sm3_sup15.bmp").string() + "\n");
  EXPECT_TRUE(r.err.empty()) << r.err;
  // The same bytes as the engine's golden test of this fixture.
  EXPECT_EQ(checksum(dir / "qnstk_rad3_sm3_sup15.bmp"), "920ee54f33e72242");
  EXPECT_EQ(checksum(dir / "qnmap_rad3_sm3_sup15.bmp"), "ae247d86acecd326");

  // None of these values is refused: the run succeeds, and the name shows radius 15 written as
  // rad12 and min-score 300 as sup255, so such numbers are clamped rather than rejected.
  words = {"--save-as", "png", "--radius", "15", "--min-score", "300", "--prefer", "-250", "--patch", "abc",
           "--mix-in", "150", "--skip", "1", "--background", "colour:FFFFFF", "--prefix", "zz", "--quiet"};
  for (const auto& p : fixture(qxtest::scratchDir("cli/stack2"))) words.push_back(p);
  r = stack(words);
  ASSERT_EQ(r.code, 0) << r.err;
  // This drops the trailing newline and compares only the file name, since the folder is a scratch
  // path.
  EXPECT_EQ(fs::path(r.out.substr(0, r.out.size() - 1)).filename(), "zzstk_rad12_sm3_sup255_Lo100_skip1_bgcol_pam100.png");
}

TEST(StackCommand, BadOptionsAreUsageErrors) {
  const fs::path dir = qxtest::scratchDir("cli/stack_usage");
  const std::vector<std::string> files = fixture(dir);
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  // Each case puts one bad option before the three good files, so only the option can cause the
  // usage error; the message is matched as a substring of stderr.
  for (const Case& c : std::vector<Case>{{{"--skip", "3"}, "--skip must be"},
                                         {{"--mix-in", "lots"}, "'lots' is not a valid integer value"},
                                         {{"--background", "grey"}, "--background must be"},
                                         {{"--save-as", "tiff"}, "--save-as must be"},
                                         {{"--workers", "0"}, "--workers must be"},
                                         {{"--workers", "9"}, "--workers must be a number from 1 to 8"},
                                         {{"--prefix", "x/y"}, "--prefix: the result prefix \"x/y\""},
                                         {{"--prefix", ".."}, "must be part of a file name"},
                                         {{"--bogus"}, "unknown option"}}) {
    std::vector<std::string> words = c.options;
    words.insert(words.end(), files.begin(), files.end());
    const CliRun r = stack(words);
    EXPECT_EQ(r.code, qxcli::kExitUsage) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // A single picture is also a usage error.
  EXPECT_EQ(stack({files[0]}).code, qxcli::kExitUsage);
  // Only the three copied layers remain, so none of the refused runs wrote a file.
  EXPECT_EQ(fileCount(dir), 3u);
}

TEST(StackCommand, MismatchedSizesFailAndWriteNothing) {
  const fs::path dir = qxtest::scratchDir("cli/stack_sizes");
  std::vector<std::string> files = fixture(dir);
  qx::writeImage(qx::Picture(30, 20), (dir / "small.bmp").string(), qx::ImageFormat::Bmp);
  files.push_back((dir / "small.bmp").string());
  // --quiet goes in front of the files because options precede the picture list.
  files.insert(files.begin(), "--quiet");
  const CliRun r = stack(files);
  // The arguments are valid and the failure comes while loading, so the code is kExitFailed rather
  // than kExitUsage.
  EXPECT_EQ(r.code, qxcli::kExitFailed);
  // small.bmp, listed last, is the first layer loaded: the next one is found to differ from it.
  EXPECT_NE(r.err.find("All images must have the same dimensions!\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("but small.bmp is 30 x 20."), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  // Three copies plus small.bmp: no result was written.
  EXPECT_EQ(fileCount(dir), 4u);
}
