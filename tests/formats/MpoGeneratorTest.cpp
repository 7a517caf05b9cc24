/*
 * Tests the MPO stereo generator: the default output name built from two JPEG names, the choice of
 * pair from the list, and generateMpo. generateMpo either writes a file that splitMpoFile reads
 * back as two pictures, or leaves one message in host.informations and writes nothing. The refusal
 * cases are a missing or undecodable picture and an output name that leaves the folder or names
 * one of the pair.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "formats/FormatsFixture.h"
#include "formats/MpoGenerator.h"
#include "imaging/codecs/Mpo.h"
#include "support/TestPaths.h"

using namespace qx;
using namespace qxtest;

TEST(MpoGeneratorNames, DefaultNameRule) {
  struct Case { const char* a; const char* b; const char* want; };
  // For IMG_1233.jpg and IMG_1234.jpg, the first name loses its extension. The second name, 12
  // characters long, gives the 5 characters before its last 4, "_1234". The result is IMG_1233 +
  // "_X_" + "_1234" + ".mpo".
  for (const Case& c : {Case{"IMG_1233.jpg", "IMG_1234.jpg", "IMG_1233_X__1234.mpo"},
                        Case{"left.jpg", "right.JPG", "left_X_right.mpo"},       // 9 characters: the 5 before the last 4
                        Case{"a.jpg", "abcd.jpg", "a_X_abcd.jpg.mpo"}})         // 8 characters: the whole name
    EXPECT_EQ(defaultMpoName(c.a, c.b), c.want) << c.b;
}

TEST(MpoGeneratorPair, FirstTwoMarkedJpgEntries) {
  struct Case {
    std::vector<ListEntry> entries;
    bool found;
    std::string mpoName;
  };
  const std::vector<Case> cases = {
      {listRows({"[_] x.jpg", "[X] IMG_1233.JPG", "[_] y.jpg", "[X] IMG_1234.jpg", "[X] IMG_1235.jpg"}), true,
       "IMG_1233_X__1234.mpo"},
      {listRows({"[X] a.jpg", "[X] b.png", "[X] c.jpg"}), false, "(name of mpo file)"},
      {listRows({"[X] a.jpeg", "[X] b.jpg"}), false, "(name of mpo file)"},
      {listRows({"[X] a.jpg", "[_] b.jpg"}), false, "(name of mpo file)"},
  };
  for (const Case& c : cases) {
    ImageList list;
    for (const auto& e : c.entries) list.append(e);
    const MpoPair pair = findMpoPair(list);
    EXPECT_EQ(pair.found, c.found) << c.entries[0];
    EXPECT_EQ(pair.mpoName, c.mpoName);
    if (!c.found) {
      // When no pair is found, first holds the not-found text, second is empty, and mpoName holds
      // the placeholder.
      EXPECT_EQ(pair.first, "Not found: Two marked [X] jpg files in the list");
      EXPECT_EQ(pair.second, "");
    }
  }
}

class MpoGeneratorGo : public FormatsFixture {};

TEST_F(MpoGeneratorGo, WritesTheEditedNameOrSaysSorry) {
  useFolder("MpoGenerator.Go");
  addFile("IMG_1233.jpg", solid(16, 8, 1, 2, 3));
  addFile("IMG_1234.jpg", solid(16, 8, 4, 5, 6));
  const MpoPair pair = findMpoPair(session.list);
  ASSERT_TRUE(pair.found);
  EXPECT_EQ(pair.first, "IMG_1233.jpg");
  EXPECT_EQ(pair.second, "IMG_1234.jpg");
  // The name passed in replaces the default name.
  ASSERT_TRUE(generateMpo(session, host, pair, "stereo.mpo"));
  EXPECT_EQ(splitMpoFile((dir / "stereo.mpo").string()).size(), 2u);
  EXPECT_TRUE(host.messages.empty());

  std::filesystem::remove(dir / "IMG_1234.jpg");
  // With the second picture deleted, the call fails with one message naming it, and again.mpo is
  // not created.
  EXPECT_FALSE(generateMpo(session, host, pair, "again.mpo"));
  ASSERT_EQ(host.informations.size(), 1u);
  EXPECT_EQ(host.informations[0].rfind("Sorry, for some reason no mpo file generated.\nIMG_1234.jpg: ", 0), 0u)
      << host.informations[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "again.mpo"));
}

// Both pictures must decode before anything is written: a cut or damaged JPEG gives no MPO.
TEST_F(MpoGeneratorGo, RefusesPicturesThatDoNotDecode) {
  useFolder("MpoGenerator.Damaged");
  addFile("L.jpg", coordinates(64, 48));
  addFile("R.jpg", coordinates(64, 48));
  const std::string whole = fileContents(dir / "R.jpg");
  std::string damaged = whole;
  // Forty bytes in the middle are overwritten with 0xFF, which leaves a file of full length that
  // still fails to decode.
  for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 40; ++i) damaged[i] = '\xFF';
  struct Case { const char* what; std::string bytes; const char* reason; };
  // Cutting the file at two thirds of its length gives the truncated case.
  for (const Case& c : {Case{"truncated", whole.substr(0, whole.size() * 2 / 3), "R.jpg: the JPEG data is truncated"},
                        Case{"damaged", damaged, "R.jpg: the JPEG data"}}) {
    SCOPED_TRACE(c.what);
    // R.jpg is rewritten in place, so the same list pair is reused with each bad file.
    std::ofstream(dir / "R.jpg", std::ios::binary) << c.bytes;
    host.informations.clear();
    EXPECT_FALSE(generateMpo(session, host, findMpoPair(session.list), "LR.mpo"));
    ASSERT_EQ(host.informations.size(), 1u);
    // The message is kMpoFailedText, then a line starting with the file's name and the decoder's
    // reason.
    EXPECT_EQ(host.informations[0].rfind(std::string(kMpoFailedText) + "\n" + c.reason, 0), 0u) << host.informations[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "LR.mpo"));
  }
}

// The name field may only name a new file in the pictures' folder, never one of the pair.
TEST_F(MpoGeneratorGo, NameStaysInTheFolderAndSparesThePair) {
  useFolder("MpoGenerator.Name");
  addFile("IMG_1233.jpg", solid(16, 8, 1, 2, 3));
  addFile("IMG_1234.jpg", solid(16, 8, 4, 5, 6));
  const std::string first = fileContents(dir / "IMG_1233.jpg"), second = fileContents(dir / "IMG_1234.jpg");
  const MpoPair pair = findMpoPair(session.list);
  std::filesystem::remove(dir.parent_path() / "up.mpo");
  // The names try the parent folder, a subfolder, "..", an empty name and each picture of the
  // pair.
  for (const char* name : {"../up.mpo", "sub/x.mpo", "..", "", "IMG_1233.jpg", "IMG_1234.jpg"}) {
    SCOPED_TRACE(name);
    host.informations.clear();
    EXPECT_FALSE(generateMpo(session, host, pair, name));
    ASSERT_EQ(host.informations.size(), 1u);
    // Each refusal says the MPO name is at fault, after the failure text.
    EXPECT_EQ(host.informations[0].rfind(std::string(kMpoFailedText) + "\nMPO name: ", 0), 0u) << host.informations[0];
  }
  EXPECT_EQ(fileContents(dir / "IMG_1233.jpg"), first);
  EXPECT_EQ(fileContents(dir / "IMG_1234.jpg"), second);
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "up.mpo"));
  // Only the two JPEGs remain, so no refused name wrote a file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
}
