// The image list's entry rules, marks, ordering and caption.
#include <gtest/gtest.h>

#include "app/ImageList.h"
#include "support/ListRows.h"

using qx::ImageList;
using qx::ListEntry;
using qxtest::listRow;
using qxtest::listRows;

namespace {
ImageList listOf(std::initializer_list<std::string_view> rows) {
  ImageList l;
  for (const ListEntry& entry : listRows(rows)) l.append(entry);
  return l;
}
}  // namespace

TEST(ImageList, IsNewEntryComparesWholeNamesWhateverTheMarks) {
  ImageList l = listOf({"[_] a.jpg", "[X] b.jpg"});
  EXPECT_FALSE(l.isNewEntry("a.jpg"));
  EXPECT_FALSE(l.isNewEntry("b.jpg"));
  EXPECT_TRUE(l.isNewEntry("c.jpg"));
  // Only the whole name counts, not a prefix or a longer name.
  EXPECT_TRUE(l.isNewEntry("a.jp"));
  EXPECT_TRUE(l.isNewEntry("a.jpg.bak"));
}

TEST(ImageList, FileNameUsesAtMost249Characters) {
  const std::string longName(300, 'n');
  ImageList l;
  l.append({longName, true});
  l.append({"a.jpg", false});
  EXPECT_EQ(l.name(0).size(), 249u);
  EXPECT_EQ(l.entry(0).name, longName);  // listed as given
  EXPECT_EQ(l.markedNames(), std::vector<std::string>{std::string(249, 'n')});
  EXPECT_EQ(l.name(1), "a.jpg");
  // The candidate is cut to 249 characters before it is compared with the listed names.
  EXPECT_TRUE(l.isNewEntry(longName));
  ImageList cut;
  cut.append({std::string(249, 'n'), false});
  EXPECT_FALSE(cut.isNewEntry(longName));
}

TEST(ImageList, MarkedCountFollowsEveryChange) {
  ImageList l = listOf({"[X] a", "[_] b", "[X] c", "[_] d"});
  EXPECT_EQ(l.markedCount(), 2);
  l.toggleMarks();
  EXPECT_EQ(l.entries(), listRows({"[_] a", "[X] b", "[_] c", "[X] d"}));
  EXPECT_EQ(l.markedCount(), 2);
  l.markAll();
  EXPECT_EQ(l.markedCount(), 4);
  l.flipMark(1);
  EXPECT_EQ(l.markedCount(), 3);
  l.setMarked(1, false);  // already unmarked: no change
  EXPECT_EQ(l.markedCount(), 3);
  l.replace(0, listRow("[_] a2"));
  EXPECT_EQ(l.markedCount(), 2);
  l.removeMarked();
  EXPECT_EQ(l.entries(), listRows({"[_] a2", "[_] b"}));
  EXPECT_EQ(l.markedCount(), 0);
  l.insert(0, listRow("[X] new"));
  EXPECT_EQ(l.markedCount(), 1);
  l.remove(0);
  EXPECT_EQ(l.markedCount(), 0);
}

// The owner hears what changed the marked entries: the set, only their order, or nothing. A copy
// of the list is no longer the owner's list.
TEST(ImageList, MarksListenerHearsWhatChangedTheMarkedEntries) {
  using Change = ImageList::MarksChange;
  std::vector<Change> heard;
  ImageList l([&](Change c) { heard.push_back(c); });
  for (const ListEntry& entry : listRows({"[X] b", "[_] a", "[X] c"})) l.append(entry);
  EXPECT_EQ(heard, (std::vector<Change>{Change::Set, Change::Set}));

  heard.clear();
  l.sortEntries();  // a moves above the marked ones, whose order stays
  l.insert(0, listRow("[_] qnstk"));
  l.replace(0, listRow("[_] qnstk2"));
  l.setMarked(2, true);  // already marked
  EXPECT_TRUE(heard.empty());
  l.reverse();
  EXPECT_EQ(heard, (std::vector<Change>{Change::Order}));

  ImageList copy = l;
  heard.clear();
  copy.markAll();
  copy.clear();
  EXPECT_TRUE(heard.empty());
  l = copy;
  EXPECT_EQ(heard, (std::vector<Change>{Change::Set}));
}

TEST(ImageList, ReverseSwapsAroundTheMiddle) {
  ImageList l = listOf({"[X] 0", "[X] 1", "[_] 2", "[X] 3", "[X] 4"});
  l.reverse();
  EXPECT_EQ(l.entries(), listRows({"[X] 4", "[X] 3", "[_] 2", "[X] 1", "[X] 0"}));
}

TEST(ImageList, SortingKeepsMarkedAndUnmarkedApart) {
  ImageList l = listOf({"[X] b.jpg", "[_] C.jpg", "[X] A.jpg", "[_] a_1.jpg", "[X] a1.jpg", "[_] c.jpg"});
  l.sortEntries();
  // Unmarked sort before marked: symbols before letters; case does not split names apart, and
  // equal names without case keep a fixed order (upper case first).
  EXPECT_EQ(l.entries(), listRows({"[_] a_1.jpg", "[_] C.jpg", "[_] c.jpg", "[X] A.jpg", "[X] a1.jpg", "[X] b.jpg"}));
}

TEST(ImageList, SortingOrdersNamesSymbolsDigitsLettersThenOtherCharacters) {
  // Each name listed twice, marked and unmarked, in a scrambled order.
  const std::vector<std::string> names = {"b.jpg", "\xC3\xA4.jpg", "a~.jpg", "10.jpg", "ab", "B.jpg", "a.jpg",
                                          "_x.jpg", "A.JPG", "9.jpg", "a b.jpg", "-x.jpg", "ab.jpg", "a.jpeg",
                                          "a0.jpg", "z.jpg"};
  ImageList l;
  for (const std::string& n : names) l.append({n, true});
  for (const std::string& n : names) l.insert(0, {n, false});
  l.sortEntries();
  // Digits compare one by one ("10" before "9"); a blank and '~' are symbols; a name that is the
  // beginning of another comes first; "ä" (two bytes above 127) comes after every letter.
  const std::vector<std::string> order = {"-x.jpg", "_x.jpg", "10.jpg", "9.jpg", "a b.jpg", "a.jpeg",
                                          "A.JPG",  "a.jpg",  "a~.jpg", "a0.jpg", "ab",    "ab.jpg",
                                          "B.jpg",  "b.jpg",  "z.jpg",  "\xC3\xA4.jpg"};
  std::vector<ListEntry> want;
  for (bool marked : {false, true})
    for (const std::string& n : order) want.push_back({n, marked});
  EXPECT_EQ(l.entries(), want);
  EXPECT_EQ(l.markedCount(), 16);
}

TEST(ImageList, PlaceholderIsNoFile) {
  ImageList l;
  EXPECT_FALSE(l.showsPlaceholder());
  l.showPlaceholder();
  EXPECT_TRUE(l.showsPlaceholder());
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(l.markedCount(), 0);
  EXPECT_EQ(l.selected(), -1);
  EXPECT_EQ(l.caption("/data/"), "0 file(s)");
  l.markAll();
  l.reverse();
  l.select(3);
  EXPECT_EQ(l.markedCount(), 0);
  EXPECT_EQ(l.selected(), -1);
  EXPECT_TRUE(l.showsPlaceholder());
  // The first entry ends the placeholder; a list emptied again shows nothing.
  l.insert(0, listRow("[_] clip-01.bmp"));
  EXPECT_FALSE(l.showsPlaceholder());
  EXPECT_EQ(l.caption("/d/"), "0/1 [X]/[_] files in: /d/");
  l.remove(0);
  EXPECT_FALSE(l.showsPlaceholder());
  l.showPlaceholder();
  l.clear();
  EXPECT_FALSE(l.showsPlaceholder());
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
  EXPECT_EQ((ListEntry{name, true}.fileName()), name.substr(0, 2 * 249));
}

TEST(ImageList, SelectionFollowsInsertAndRemove) {
  ImageList l = listOf({"[X] a", "[X] b", "[X] c"});
  l.select(1);
  l.insert(0, listRow("[_] r"));
  EXPECT_EQ(l.selected(), 2);
  l.remove(3);
  l.remove(2);
  EXPECT_EQ(l.selected(), 1);
  EXPECT_EQ(l.markedUpTo(1), 1);
  l.select(7);
  EXPECT_EQ(l.selected(), 1);
  l.clear();
  EXPECT_EQ(l.selected(), -1);
}
