// Moving files to a freedesktop trash inside a scratch XDG_DATA_HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/Recycle.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// With XDG_DATA_HOME pointed into the scratch folder, RecycleFile uses dir_/data/Trash, which has
// files and info subfolders; TearDown restores the variable.
class RecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = qxtest::scratchDir("recycle");
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old) oldDataHome_ = old;
    hadDataHome_ = old != nullptr;
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  }
  void TearDown() override {
    if (hadDataHome_) setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  std::string makeFile(const std::string& name, const std::string& text) {
    fs::create_directories(dir_ / "photos");
    std::ofstream(dir_ / "photos" / name) << text;
    return (dir_ / "photos" / name).string();
  }
  static std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path trash() const { return dir_ / "data" / "Trash"; }
  fs::path dir_;
  std::string oldDataHome_;
  bool hadDataHome_ = false;
};

}  // namespace

// The space in the name shows that the Path line of the info file is percent-encoded as %20, while
// the trashed file keeps its real name. The info file starts with its header and the Path line and
// also carries a deletion date.
TEST_F(RecycleTest, MovesTheFileAndRecordsWhereItCameFrom) {
  const std::string path = makeFile("qn stk.jpg", "one");
  qxtest::TestHost host;
  ASSERT_TRUE(qx::RecycleFile(host, path));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(readAll(trash() / "files" / "qn stk.jpg"), "one");
  const std::string info = readAll(trash() / "info" / "qn stk.jpg.trashinfo");
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
  EXPECT_NE(info.find("/photos/qn%20stk.jpg\n"), std::string::npos);
  EXPECT_NE(info.find("\nDeletionDate="), std::string::npos);
  EXPECT_TRUE(host.informations.empty());
}

// A second file with the same name does not overwrite the first; it gets a numbered name, and its
// info file carries that same numbered name.
TEST_F(RecycleTest, SecondFileOfTheSameNameGetsItsOwnSlot) {
  qxtest::TestHost host;
  ASSERT_TRUE(qx::RecycleFile(host, makeFile("a.jpg", "first")));
  ASSERT_TRUE(qx::RecycleFile(host, makeFile("a.jpg", "second")));
  EXPECT_EQ(readAll(trash() / "files" / "a.jpg"), "first");
  EXPECT_EQ(readAll(trash() / "files" / "a.2.jpg"), "second");
  EXPECT_TRUE(fs::exists(trash() / "info" / "a.2.jpg.trashinfo"));
}

// A missing file returns false, produces one message with the full path, and leaves no info file
// behind.
TEST_F(RecycleTest, FailureIsReportedAndLeavesNoInfo) {
  qxtest::TestHost host;
  const std::string missing = (dir_ / "photos" / "gone.jpg").string();
  EXPECT_FALSE(qx::RecycleFile(host, missing));
  ASSERT_EQ(host.informations.size(), 1u);
  EXPECT_EQ(host.informations[0], "File " + missing + " could not be recycled.");
  EXPECT_FALSE(fs::exists(trash() / "info" / "gone.jpg.trashinfo"));
}
