// The image list's entry rules, marks, ordering and caption.
#include <gtest/gtest.h>

#include "app/ImageList.h"

using qx::ImageList;

namespace {
ImageList listOf(std::initializer_list<const char*> entries) {
  ImageList l;
  for (const char* e : entries) l.append(e);
  return l;
}
std::vector<std::string> names(const ImageList& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.count(); ++i) out.push_back(l.entry(i));
  return out;
}
}  // namespace

TEST(ImageList, IstneuIgnoresMarksOnBothSides) {
  ImageList l = listOf({"[_] a.jpg", "[X] b.jpg"});
  EXPECT_FALSE(l.isNewEntry("[X] a.jpg"));
  EXPECT_FALSE(l.isNewEntry("[_] b.jpg"));
  EXPECT_TRUE(l.isNewEntry("[X] c.jpg"));
  // Only the whole name counts, not a prefix or a longer name.
  EXPECT_TRUE(l.isNewEntry("[X] a.jp"));
  EXPECT_TRUE(l.isNewEntry("[X] a.jpg.bak"));
}

TEST(ImageList, EntryNameUsesAtMost249Characters) {
  const std::string longName(300, 'n');
  EXPECT_EQ(ImageList::entryName("[X] " + longName).size(), 249u);
  EXPECT_EQ(ImageList::entryName("[X] a.jpg"), "a.jpg");
  EXPECT_TRUE(ImageList::isMarkedEntry("[X] a"));
  EXPECT_FALSE(ImageList::isMarkedEntry("[_] a"));
}

TEST(ImageList, MarkedCountFollowsEveryChange) {
  ImageList l = listOf({"[X] a", "[_] b", "[X] c", "[_] d"});
  EXPECT_EQ(l.markedCount(), 2);
  l.toggleMarks();
  EXPECT_EQ(names(l), (std::vector<std::string>{"[_] a", "[X] b", "[_] c", "[X] d"}));
  EXPECT_EQ(l.markedCount(), 2);
  l.markAll();
  EXPECT_EQ(l.markedCount(), 4);
  l.flipMark(1);
  EXPECT_EQ(l.markedCount(), 3);
  l.replace(0, "[_] a2");
  EXPECT_EQ(l.markedCount(), 2);
  l.removeMarked();
  EXPECT_EQ(names(l), (std::vector<std::string>{"[_] a2", "[_] b"}));
  EXPECT_EQ(l.markedCount(), 0);
  l.insert(0, "[X] new");
  EXPECT_EQ(l.markedCount(), 1);
  l.remove(0);
  EXPECT_EQ(l.markedCount(), 0);
}

TEST(ImageList, ReverseSwapsAroundTheMiddle) {
  ImageList l = listOf({"[X] 0", "[X] 1", "[X] 2", "[X] 3", "[X] 4"});
  l.reverse();
  EXPECT_EQ(names(l), (std::vector<std::string>{"[X] 4", "[X] 3", "[X] 2", "[X] 1", "[X] 0"}));
}

TEST(ImageList, SortingKeepsMarkedAndUnmarkedApart) {
  ImageList l = listOf({"[X] b.jpg", "[_] C.jpg", "[X] A.jpg", "[_] a_1.jpg", "[X] a1.jpg", "[_] c.jpg"});
  l.sortEntries();
  // Unmarked ("[_]") sort before marked ("[X]"): symbols before letters; case does not split
  // names apart, and equal names without case keep a fixed order (upper case first).
  EXPECT_EQ(names(l), (std::vector<std::string>{"[_] a_1.jpg", "[_] C.jpg", "[_] c.jpg", "[X] A.jpg",
                                                "[X] a1.jpg", "[X] b.jpg"}));
}

TEST(ImageList, PlaceholderIsNoFile) {
  ImageList l;
  l.showPlaceholder();
  EXPECT_FALSE(l.hasFiles());
  EXPECT_EQ(l.markedCount(), 0);
  EXPECT_EQ(l.caption("/data/"), "0 file(s)");
  l.markAll();  // placeholder lines are never marked
  EXPECT_EQ(l.markedCount(), 0);
}

TEST(ImageList, CaptionCountsAndShortensTheFolder) {
  ImageList l = listOf({"[X] a", "[X] b", "[X] c", "[_] d"});
  EXPECT_EQ(l.caption("/short/"), "3/1 [X]/[_] files in: /short/");
  std::string folder60;
  for (int i = 0; i < 60; ++i) folder60 += static_cast<char>('A' + i % 26);
  EXPECT_EQ(ImageList::shortenFolder(folder60), folder60.substr(0, 20) + "..." + folder60.substr(29, 30));
  const std::string folder50(50, 'f');
  EXPECT_EQ(ImageList::shortenFolder(folder50), folder50);
  EXPECT_EQ(ImageList().caption("/x/"), "0 file(s)");
}

TEST(ImageList, LimitsCountCharactersNotBytes) {
  // "ü" takes two bytes: 50 characters (51 bytes) stay whole, 60 characters are cut between
  // characters, and a name of 250 two-byte characters keeps 249 characters (498 bytes).
  const std::string u = "\xC3\xBC";
  std::string folder50 = u;
  folder50 += std::string(49, 'f');
  EXPECT_EQ(ImageList::shortenFolder(folder50), folder50);
  std::string folder60;
  for (int i = 0; i < 60; ++i) folder60 += i == 19 || i == 29 || i == 58 ? u : std::string(1, 'a' + i % 26);
  // Characters 1-20 end with the "ü" at index 19; characters 30-59 run from the "ü" at index 29
  // to the "ü" at index 58.
  std::string head, tail;
  for (int i = 0; i < 20; ++i) head += i == 19 ? u : std::string(1, 'a' + i % 26);
  for (int i = 29; i < 59; ++i) tail += i == 29 || i == 58 ? u : std::string(1, 'a' + i % 26);
  EXPECT_EQ(ImageList::shortenFolder(folder60), head + "..." + tail);
  std::string name;
  for (int i = 0; i < 250; ++i) name += u;
  EXPECT_EQ(ImageList::entryName("[X] " + name), name.substr(0, 2 * 249));
}

TEST(ImageList, SelectionFollowsInsertAndRemove) {
  ImageList l = listOf({"[X] a", "[X] b", "[X] c"});
  l.select(1);
  l.insert(0, "[_] r");
  EXPECT_EQ(l.selected(), 2);
  l.remove(3);
  l.remove(2);
  EXPECT_EQ(l.selected(), 1);
  EXPECT_EQ(l.markedUpTo(1), 1);
  l.clear();
  EXPECT_EQ(l.selected(), -1);
}
