// Reference choice and chain order of the align command; the quick test's pair, hint
// text, automatic mode and key.
#include <gtest/gtest.h>

#include "alignment/AlignPlan.h"
#include "alignment/QuickTest.h"

using namespace qx;

namespace {
// "X" = marked, "_" = unmarked; entries are named a, b, c, ... in list order.
ImageList listOf(const std::string& marks) {
  ImageList list;
  for (std::size_t i = 0; i < marks.size(); ++i)
    list.append({std::string(1, char('a' + i)) + ".jpg", marks[i] == 'X'});
  return list;
}
std::vector<int> indices(const ChainItems& items) {
  std::vector<int> out;
  for (const ChainItem& it : items) out.push_back(it.idx);
  return out;
}
}  // namespace

TEST(AlignPlan, ReferenceAndChainsRunOutwardFromTheMiddle) {
  struct Case {
    std::string marks;
    int reference;
    std::vector<int> upper, lower;
  };
  const std::vector<Case> cases = {
      {"XXXXX", 2, {1, 0}, {3, 4}},           // the third; 2, 1 upwards and 4, 5 downwards
      {"XXXX", 1, {0}, {2, 3}},               // N / 2 = 2: the second
      {"XX", 0, {}, {1}},
      {"XX_XX", 2, {1, 0}, {3, 4}},           // the unmarked entry above the counted one
      {"X_XXX_X", 3, {2, 0}, {4, 6}},         // unmarked entries inside the chains are skipped
      {"__XXX__", 3, {2}, {4}},
      {"XXXXXXXXXX", 4, {3, 2, 1, 0}, {5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    const ImageList list = listOf(c.marks);
    const int ref = FindAlignReference(list);
    EXPECT_EQ(ref, c.reference) << c.marks;
    const AlignChains chains = BuildAlignChains(list, ref);
    EXPECT_EQ(indices(chains.upper), c.upper) << c.marks;
    EXPECT_EQ(indices(chains.lower), c.lower) << c.marks;
  }
  EXPECT_EQ(BuildAlignChains(listOf("XXXXX"), 2).upper.front().fname, "b.jpg");
  // With fewer than two marked images the walk may leave the list.
  EXPECT_EQ(FindAlignReference(listOf("X")), -1);
  EXPECT_EQ(FindAlignReference(ImageList()), -1);
}

TEST(QuickTest, PairNearTheMiddle) {
  struct Case {
    int n, lo, hi;
  };
  for (const Case& c : std::vector<Case>{{2, 0, 1}, {3, 0, 2}, {5, 1, 3}, {10, 4, 6}, {15, 5, 9}, {25, 10, 14}, {30, 12, 18}})
    EXPECT_EQ(QuickTestPair(c.n), std::make_pair(c.lo, c.hi)) << c.n;
}

TEST(QuickTest, HintTextAndAutomaticMode) {
  QuickTestResult r{1.5, 0.0749, 0.33, 0.25};
  EXPECT_EQ(AlignHintText(r), "Shift: 1.5px (0.1%)  Size: 0.3%  Rot: 0.2deg");
  EXPECT_EQ(AlignHintText(r, true), "Shift: 1,5px (0,1%)  Size: 0,3%  Rot: 0,2deg");

  struct Case {
    double shift, size, rot;
    bool align, sizeOn, rotOn;
  };
  const std::vector<Case> cases = {
      {0.074, 0.32, 0.32, false, false, false},
      {0.075, 0.32, 0.32, true, false, false},
      {0.074, 0.33, 0.32, true, true, false},
      {0.074, 0.32, 0.33, true, false, true},
      {0.2, 1.0, 1.0, true, true, true},
      {0.0, 0.0, 0.0, false, false, false},
  };
  for (const Case& c : cases) {
    const AutoAlignChoice choice = AutomaticAlignChoice({0.0, c.shift, c.size, c.rot});
    EXPECT_EQ(choice.align, c.align) << c.shift << " " << c.size << " " << c.rot;
    EXPECT_EQ(choice.size, c.sizeOn) << c.shift << " " << c.size << " " << c.rot;
    EXPECT_EQ(choice.rotation, c.rotOn) << c.shift << " " << c.size << " " << c.rot;
  }
  EXPECT_TRUE(PresetCorrectSize({0, 0, 0.33, 0}));
  EXPECT_FALSE(PresetCorrectRotation({0, 0, 0, 0.329}));
}

TEST(QuickTest, HintKeyListsAtMost32Names) {
  EXPECT_EQ(AlignHintKey({"a.jpg", "b.jpg"}), "2|a.jpg\nb.jpg\n");
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back(std::to_string(i));
  const std::string key = AlignHintKey(names);
  // Positions round(39 i / 31): 0, 1, 3 (2.516), 4 (3.774), ... 38, 39.
  EXPECT_EQ(key.substr(0, 13), "40|0\n1\n3\n4\n5\n");
  EXPECT_EQ(std::count(key.begin(), key.end(), '\n'), 32);
  EXPECT_EQ(key.substr(key.size() - 6), "38\n39\n");
}
