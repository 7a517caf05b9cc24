// Every seed of every fuzz target (fuzz/seeds/<target>/) through the target's body, built with the
// normal compiler, so the seeds run in every test run and under the sanitizers without clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FuzzBodies.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace qxfuzz {
// Test names and messages show the target's name.
void PrintTo(const FuzzBody& body, std::ostream* os) { *os << body.target; }
}  // namespace qxfuzz

namespace {

// Fuzz targets and their seed folders live under the source tree's fuzz folder.
fs::path fuzzDir() { return qxtest::sourceDir() / "fuzz"; }

std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each instance gets one FuzzBody, whose target name picks the seed folder.
class FuzzSeeds : public testing::TestWithParam<qxfuzz::FuzzBody> {};

}  // namespace

// Runs every regular file in the target's seed folder through its body; a missing or empty folder
// fails the test rather than passing with no seeds.
TEST_P(FuzzSeeds, EverySeedPassesTheTargetsChecks) {
  const qxfuzz::FuzzBody body = GetParam();
  const fs::path seeds = fuzzDir() / "seeds" / body.target;
  ASSERT_TRUE(fs::is_directory(seeds)) << seeds;
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(seeds))
    if (e.is_regular_file()) files.push_back(e.path());
  // Sorting makes the order of seeds, and so of failures, the same on every run and file system.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << seeds;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<std::uint8_t> bytes = readBytes(file);
    // An empty seed, or one that could not be read, fails here before the body sees it.
    ASSERT_FALSE(bytes.empty());
    // The body returns nullptr when its checks pass, otherwise text that is shown with the
    // failure.
    const char* fault = body.run(bytes.data(), bytes.size());
    EXPECT_EQ(fault, nullptr) << fault;
  }
}

// Each target's name becomes its test name, so a failing target is named in the output.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds, testing::ValuesIn(qxfuzz::kFuzzBodies),
                         [](const testing::TestParamInfo<qxfuzz::FuzzBody>& info) { return std::string(info.param.target); });

// Every fuzz_*.cpp in the fuzz folder and every folder under seeds must match a target in
// kFuzzBodies, so a new target or seed folder without a body fails here.
TEST(FuzzSeeds, EveryTargetAndSeedFolderHasABody) {
  std::set<std::string> bodies;
  for (const qxfuzz::FuzzBody& b : qxfuzz::kFuzzBodies) bodies.insert(b.target);
  for (const fs::directory_entry& e : fs::directory_iterator(fuzzDir())) {
    const std::string stem = e.path().stem().string();
    // rfind with position 0 tests only whether the stem begins with "fuzz_".
    if (e.path().extension() == ".cpp" && stem.rfind("fuzz_", 0) == 0) {
      EXPECT_TRUE(bodies.count(stem)) << stem;
    }
  }
  for (const fs::directory_entry& e : fs::directory_iterator(fuzzDir() / "seeds"))
    EXPECT_TRUE(bodies.count(e.path().filename().string())) << e.path();
}
