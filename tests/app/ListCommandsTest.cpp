// The image list's commands on real files in a scratch folder, with a scripted host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "app/ImageFiles.h"
#include "app/ListCommands.h"
#include "app/ResultNaming.h"
#include "app/Settings.h"
#include "imaging/codecs/Mpo.h"
#include "support/ListRows.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Builds a 4 by 3 picture filled from the seed, so a test can tell which file was loaded by
// comparing against tiny of the same seed, as the a.png check against tiny(1) does.
qx::Picture tiny(int seed) {
  qx::Picture p(4, 3);
  p.fill(static_cast<std::uint8_t>(seed), 10, 20);
  return p;
}

// Each test gets its own scratch folder with a photos subfolder, a settings file under config and
// XDG_DATA_HOME pointed into the scratch folder. Recycled files therefore land in dir_/data/Trash,
// where the delete tests look for them, and not in the user's own trash.
class ListCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the scratch folder after the running test gives every test a folder of its own, so
    // files written by one test never show up in another's list or trash.
    dir_ = qxtest::scratchDir(std::string("list_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder path keeps its trailing slash: picture() appends names to it directly, and
    // currentFolder and the settings text are compared against it with the slash included.
    folder_ = dir_.string() + "/photos/";
    fs::create_directories(folder_);
    // The config folder is not created here; the settings writer creates it, so the first addFiles
    // also tests that step.
    s_.paths.settingsFile = (dir_ / "config" / "quarnex.ini").string();
    // The list starts out showing its placeholder, as initSession leaves it when it gets no
    // arguments.
    s_.list.showPlaceholder();
    // Both the old value and whether the variable existed at all are kept, so TearDown can tell a
    // variable that was set to an empty string from one that was never set, and unset it in the
    // second case.
    const char* old = std::getenv("XDG_DATA_HOME");
    hadDataHome_ = old != nullptr;
    if (old) oldDataHome_ = old;
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  }
  // Restoring XDG_DATA_HOME keeps the scratch trash from leaking into later tests in the same
  // process.
  void TearDown() override {
    if (hadDataHome_) setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  // Writes tiny(seed) under the given folder (folder_ when none is given), in the format its
  // extension names, and returns the full path. Because the name is appended directly, a folder
  // passed in must end with a slash.
  std::string picture(const std::string& name, int seed = 1, const std::string& folder = {}) {
    const std::string f = folder.empty() ? folder_ : folder;
    fs::create_directories(f);
    qx::writeImage(tiny(seed), f + name, qx::formatFromExtension(name));
    return f + name;
  }
  // A missing file makes the stream fail at once, so the result is an empty string, not an
  // exception.
  static std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces the list with rows written as "[X] name" for marked entries and "[_] name" for
  // unmarked ones, and sets the current folder to folder_. No files are written, so an entry may
  // name a file that does not exist.
  void listOf(std::initializer_list<std::string_view> rows) {
    s_.currentFolder = folder_;
    s_.list.clear();
    for (const qx::ListEntry& e : qxtest::listRows(rows)) s_.list.append(e);
  }

  fs::path dir_;
  std::string folder_;
  qx::Session s_;
  qxtest::TestHost host_;
  std::string oldDataHome_;
  bool hadDataHome_ = false;
};

}  // namespace

// b.png is passed before a.png. The sorted list puts a.png first, and the callback receives only
// that first entry's picture.
TEST_F(ListCommandsTest, AddingToAnEmptyListSortsLoadsAndStoresTheFolder) {
  const std::string b = picture("b.png", 2);
  const std::string a = picture("a.png", 1);
  int fits = 0;
  // The callback runs once per add, with the picture of the entry that is shown, which is tiny(1),
  // the picture behind a.png.
  ASSERT_TRUE(qx::addFiles(s_, host_, {b, a}, [&](qx::Session&, const qx::Picture& p) {
    ++fits;
    EXPECT_EQ(p, tiny(1));
  }));
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] a.png", "[X] b.png"}));
  EXPECT_EQ(s_.markedCount(), 2);
  EXPECT_EQ(s_.currentFolder, folder_);
  // The settings file holds just the folder of the added files, followed by a newline.
  EXPECT_EQ(readAll(s_.paths.settingsFile), folder_ + "\n");
  // The save-as extension follows the added files, so later results are named with .png.
  EXPECT_EQ(s_.naming.saveAsExtension, ".png");
  EXPECT_EQ(fits, 1);
  EXPECT_EQ(s_.list.selected(), 0);
  ASSERT_FALSE(host_.imageCaptions.empty());
  EXPECT_EQ(host_.imageCaptions.back(), "QUARNEX: I m a g e  a.png");
  // The caption counts marked and unmarked entries (2 and 0 here) and ends with the folder in
  // shortened form.
  EXPECT_EQ(qx::listCaption(s_), "2/0 [X]/[_] files in: " + qx::ImageList::shortenFolder(folder_));
  EXPECT_TRUE(host_.confirms.empty());

  // Adding the same file again: no second entry, and the settings file is written again.
  fs::remove(s_.paths.settingsFile);
  // The duplicate is not listed a second time, but the settings file, removed just before this
  // call, is written again.
  ASSERT_TRUE(qx::addFiles(s_, host_, {a}));
  EXPECT_EQ(s_.list.count(), 2);
  EXPECT_EQ(readAll(s_.paths.settingsFile), folder_ + "\n");
}

// 246 letters plus ".png" make 250 characters, one over the limit of 249. That file is refused
// with a message naming it in full, while b.png from the same call is still added.
TEST_F(ListCommandsTest, ANameBeyondTheListsLimitIsRefusedNotCut) {
  // 250 characters (the file system allows 255 bytes): cut to 249 it would name another file.
  const std::string longName = std::string(246, 'a') + ".png";
  const std::string shortName = picture("b.png");
  ASSERT_TRUE(qx::addFiles(s_, host_, {picture(longName), shortName}));
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] b.png"}));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0], longName + ": the file name is longer than 249 characters; rename the file to "
                                               "add it to the list.");
}

// A file from another folder leads to a Yes/Cancel question. Cancel returns false and leaves both
// list and folder as they were; Yes replaces the whole list with the new file and moves to its
// folder.
TEST_F(ListCommandsTest, OtherFolderAsksAndCancelKeepsEverything) {
  qx::addFiles(s_, host_, {picture("a.png")});
  const std::string other = picture("c.png", 3, dir_.string() + "/other/");
  // The host answers questions from this scripted list, one answer per question in order, as the
  // later tests with several answers rely on.
  host_.answers = {qx::Answer::Cancel};
  EXPECT_FALSE(qx::addFiles(s_, host_, {other}));
  ASSERT_EQ(host_.confirms.size(), 1u);
  EXPECT_EQ(host_.confirms[0], "Images must be located in the same folder.\nDo you want to leave the current list?");
  EXPECT_EQ(host_.confirmButtons[0], qx::Buttons::YesCancel);
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] a.png"}));
  EXPECT_EQ(s_.currentFolder, folder_);

  host_.answers = {qx::Answer::Yes};
  EXPECT_TRUE(qx::addFiles(s_, host_, {other}));
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] c.png"}));
  EXPECT_EQ(s_.currentFolder, dir_.string() + "/other/");
}

// Sorting by name carries each entry's mark along: a.png stays unmarked and b.png and c.png stay
// marked after they change places.
TEST_F(ListCommandsTest, SortingKeepsMarksTogether) {
  listOf({"[X] c.png", "[_] a.png", "[X] b.png"});
  picture("a.png");
  picture("b.png");
  picture("c.png");
  qx::addFiles(s_, host_, {folder_ + "d.png"});  // d.png does not exist: listed, reported on load
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[_] a.png", "[X] b.png", "[X] c.png", "[X] d.png"}));
  EXPECT_TRUE(host_.errors.empty());  // the first entry, a.png, loads
  s_.options.sortFiles = false;
  listOf({"[X] z.png", "[X] b.png"});
  qx::finishLoading(s_, host_);
  // With sorting turned off, finishLoading keeps the listed order, so z.png stays in front of
  // b.png.
  EXPECT_EQ(s_.list.entry(0), qxtest::listRow("[X] z.png"));
}

// chooseListEntry returns false when nothing is selected, and also for an entry it cannot load. In
// the second case it reports an error naming the file and shows no new image caption, so no stale
// picture is presented as the chosen one.
TEST_F(ListCommandsTest, UnloadableFirstEntryIsReportedNotShownStale) {
  picture("good.png", 7);
  // The file has a picture name but text contents, so only decoding it can reveal the problem.
  std::ofstream(folder_ + "broken.png") << "not a picture";
  listOf({"[X] good.png"});
  ASSERT_TRUE(qx::chooseListEntry(s_, host_) == false);  // nothing selected yet
  s_.list.select(0);
  ASSERT_TRUE(qx::chooseListEntry(s_, host_));
  // These entries are appended straight to the list; notes.txt exists nowhere on disk, and its
  // error is expected to say it cannot be loaded.
  s_.list.append({"broken.png", true});
  s_.list.append({"notes.txt", true});
  s_.list.select(1);
  const std::size_t shown = host_.imageCaptions.size();
  EXPECT_FALSE(qx::chooseListEntry(s_, host_));
  s_.list.select(2);
  EXPECT_FALSE(qx::chooseListEntry(s_, host_));
  EXPECT_EQ(host_.imageCaptions.size(), shown);
  ASSERT_EQ(host_.errors.size(), 2u);
  EXPECT_NE(host_.errors[0].find("broken.png"), std::string::npos);
  EXPECT_NE(host_.errors[1].find("notes.txt"), std::string::npos);
  EXPECT_NE(host_.errors[1].find("cannot load"), std::string::npos);
}

// Space moves to the next entry, Insert marks the selected entry and Delete unmarks it. Tab and
// Backspace move the selection forward and back, and selectedMarkedRank counts marked entries from
// 1, so c.png, the second of the two marked entries, gives 2.
TEST_F(ListCommandsTest, KeysMoveTheSelectionAndChangeMarks) {
  picture("a.png");
  picture("b.png");
  picture("c.png");
  listOf({"[X] a.png", "[_] b.png", "[X] c.png"});
  s_.list.select(0);
  qx::listKeyReleased(s_, host_, qx::ListKey::Space);
  EXPECT_EQ(s_.list.selected(), 1);
  qx::listKeyReleased(s_, host_, qx::ListKey::Insert);
  EXPECT_EQ(s_.markedCount(), 3);
  qx::listKeyReleased(s_, host_, qx::ListKey::Delete);
  EXPECT_EQ(s_.markedCount(), 2);
  qx::listKeyReleased(s_, host_, qx::ListKey::Tab);
  EXPECT_EQ(s_.list.selected(), 2);
  EXPECT_EQ(qx::selectedMarkedRank(s_), 2);
  qx::listKeyReleased(s_, host_, qx::ListKey::Enter);  // after the last: the first
  EXPECT_EQ(s_.list.selected(), 0);
  qx::listKeyReleased(s_, host_, qx::ListKey::Tab);
  qx::listKeyReleased(s_, host_, qx::ListKey::Backspace);
  EXPECT_EQ(s_.list.selected(), 0);
  // Moving with the keys also shows the newly selected picture, here a.png again after Backspace.
  EXPECT_EQ(host_.imageCaptions.back(), "QUARNEX: I m a g e  a.png");
  EXPECT_EQ(s_.slideShowPosition, 0);

  // Both stack records are set valid so the test can see that unmarking a.png by a mouse toggle
  // drops them.
  s_.stack.stackValid = s_.stack.backgroundValid = true;
  qx::toggleListEntryMark(s_, host_);
  EXPECT_EQ(s_.list.entry(0), qxtest::listRow("[_] a.png"));
  EXPECT_FALSE(s_.stack.stackValid || s_.stack.backgroundValid);
}

// The records of the last stack belong to the marked set they were made of. Whatever changes that
// set (keys, mouse, menu, a direct change of the list) must drop them, or the next "Do stacking"
// loads nothing and writes the old stack under the new name; what leaves it alone keeps them.
TEST_F(ListCommandsTest, EveryChangeOfTheMarkedSetDropsTheStackRecords) {
  picture("a.png");
  picture("b.png");
  picture("c.png");
  // Each case has a trace name, the row selected before the change, the change itself, and whether
  // that change must drop both stack records.
  struct Case {
    const char* what;
    int selected;
    std::function<void(qx::Session&, qx::Host&)> change;
    bool dropsRecords;
  };
  using qx::ListKey;
  const Case cases[] = {
      {"Insert key on an unmarked entry", 1, [](auto& s, auto& h) { qx::listKeyReleased(s, h, ListKey::Insert); }, true},
      {"Delete key on a marked entry", 0, [](auto& s, auto& h) { qx::listKeyReleased(s, h, ListKey::Delete); }, true},
      {"mouse toggle", 1, [](auto& s, auto& h) { qx::toggleListEntryMark(s, h); }, true},
      {"Mark all", 0, [](auto& s, auto& h) { qx::markAll(s, h); }, true},
      {"Toggle marks", 0, [](auto& s, auto& h) { qx::toggleMarks(s, h); }, true},
      {"a mark set on the list itself", 0, [](auto& s, auto&) { s.list.setMarked(1, true); }, true},
      {"a marked entry removed", 0, [](auto& s, auto&) { s.list.remove(2); }, true},
      {"a marked entry added", 0, [](auto& s, auto&) { s.list.append({"d.png", true}); }, true},
      {"a marked entry renamed", 0, [](auto& s, auto& h) { qx::renameMarkedFiles(s, h, "c.", "e."); }, true},
      {"Insert key on a marked entry", 0, [](auto& s, auto& h) { qx::listKeyReleased(s, h, ListKey::Insert); }, false},
      {"Delete key on an unmarked entry", 1, [](auto& s, auto& h) { qx::listKeyReleased(s, h, ListKey::Delete); },
       false},
      {"moving with the keys", 0, [](auto& s, auto& h) { qx::listKeyReleased(s, h, ListKey::Space); }, false},
      {"an unmarked result listed at the top", 0, [](auto& s, auto&) { s.list.insert(0, {"qnstk.png", false}); },
       false},
      {"an unmarked entry removed", 0, [](auto& s, auto&) { s.list.remove(1); }, false},
  };
  // Every case starts again from the same three rows, its own selection and valid records, so no
  // case depends on what an earlier one left behind; SCOPED_TRACE names the failing case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listOf({"[X] a.png", "[_] b.png", "[X] c.png"});
    s_.list.select(c.selected);
    s_.stack.stackValid = s_.stack.backgroundValid = true;
    // The "a marked entry renamed" case renames c.png to e.png on disk, yet later cases still work
    // because listOf only lists names and needs no files.
    c.change(s_, host_);
    EXPECT_EQ(s_.stack.stackValid, !c.dropsRecords);
    EXPECT_EQ(s_.stack.backgroundValid, !c.dropsRecords);
  }
}

// These menu commands work on names alone, so the entries have no extension and no files behind
// them.
TEST_F(ListCommandsTest, MenuCommandsKeepCountsAndFlags) {
  listOf({"[X] a", "[_] b", "[X] c", "[_] d", "[X] e"});
  s_.stack.stackValid = s_.stack.backgroundValid = true;
  // Reversing drops only the stack record, while toggling the marks, done next, drops the
  // background record as well.
  qx::reverseList(s_, host_);
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] e", "[_] d", "[X] c", "[_] b", "[X] a"}));
  EXPECT_FALSE(s_.stack.stackValid);
  EXPECT_TRUE(s_.stack.backgroundValid);  // reversing keeps the background statistics
  // Toggling inverts every mark: three marked entries out of five become two.
  qx::toggleMarks(s_, host_);
  EXPECT_EQ(s_.markedCount(), 2);
  EXPECT_FALSE(s_.stack.backgroundValid);
  // Removing the marked entries (d and b after the toggle) leaves e, c and a, all unmarked.
  qx::removeMarkedFromList(s_, host_);
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[_] e", "[_] c", "[_] a"}));
  qx::markAll(s_, host_);
  EXPECT_EQ(s_.markedCount(), 3);
  // A cleared list shows the plain file-count caption with no marked/unmarked split and no folder.
  qx::clearList(s_, host_);
  EXPECT_EQ(qx::listCaption(s_), "0 file(s)");
  EXPECT_EQ(s_.markedCount(), 0);
}

// deleteMarkedResultFiles removes only entries that are marked and whose names start with "qn",
// and moves those files into the scratch trash. deleteAllResultFiles removes every qn entry,
// marked or not. Names starting with "xy" are kept by both commands.
TEST_F(ListCommandsTest, DeletingQnFilesRecyclesThem) {
  for (const char* n : {"qnstk.png", "qnmap.png", "a.png", "xyb.png"}) picture(n);
  listOf({"[X] qnstk.png", "[_] qnmap.png", "[X] a.png", "[X] xyb.png"});
  qx::deleteMarkedResultFiles(s_, host_);  // marked qn-files only
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[_] qnmap.png", "[X] a.png", "[X] xyb.png"}));
  EXPECT_FALSE(fs::exists(folder_ + "qnstk.png"));
  EXPECT_TRUE(fs::exists(dir_ / "data" / "Trash" / "files" / "qnstk.png"));
  qx::deleteAllResultFiles(s_, host_);  // every qn-file
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] a.png", "[X] xyb.png"}));
  EXPECT_EQ(s_.list.selected(), 0);
  EXPECT_TRUE(host_.informations.empty());

  // A file that cannot be recycled is reported; its entry is removed all the same.
  listOf({"[X] qnghost.png", "[X] a.png"});
  qx::deleteMarkedResultFiles(s_, host_);
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] a.png"}));
  ASSERT_EQ(host_.informations.size(), 1u);
  EXPECT_EQ(host_.informations[0], "File " + folder_ + "qnghost.png could not be recycled.");
}

TEST_F(ListCommandsTest, DeletingMarkedOriginalsAsksFirst) {
  picture("a.png");
  picture("b.png");
  listOf({"[X] a.png", "[_] b.png", "[X] missing.png"});
  host_.answers = {qx::Answer::Cancel, qx::Answer::Ok};
  qx::deleteMarkedFiles(s_, host_);
  EXPECT_EQ(s_.list.count(), 3);
  EXPECT_EQ(host_.confirms[0], "2 image(s) marked.\nThis might delete ORIGINAL images!");
  EXPECT_EQ(host_.confirmButtons[0], qx::Buttons::OkCancel);
  qx::deleteMarkedFiles(s_, host_);
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[_] b.png"}));
  EXPECT_FALSE(fs::exists(folder_ + "a.png"));
  EXPECT_TRUE(fs::exists(folder_ + "b.png"));
  EXPECT_TRUE(host_.informations.empty());  // the missing file is simply not recycled
}

// askKeepResultFiles counts qn and xy entries whether marked or not (three here). Cancel returns
// false, Yes keeps the list as it is, and No removes those entries and recycles their files. Both
// Yes and No return true.
TEST_F(ListCommandsTest, CloseQuestionCountsQnAndXyEntries) {
  for (const char* n : {"qnstk.png", "qnmap.png", "xya.png", "a.png"}) picture(n);
  listOf({"[_] qnstk.png", "[_] qnmap.png", "[X] xya.png", "[X] a.png"});
  s_.view.synopsis = true;
  host_.answers = {qx::Answer::Cancel, qx::Answer::Yes, qx::Answer::No};
  EXPECT_FALSE(qx::askKeepResultFiles(s_, host_));
  // The synopsis view is switched off even when the user cancels.
  EXPECT_FALSE(s_.view.synopsis);
  EXPECT_EQ(host_.confirms[0], "There are 3 qn- or xy-files generated\n\nby QUARNEX. Keep them saved?");
  EXPECT_EQ(host_.confirmButtons[0], qx::Buttons::YesNoCancel);
  EXPECT_TRUE(qx::askKeepResultFiles(s_, host_));
  EXPECT_EQ(s_.list.count(), 4);
  EXPECT_TRUE(qx::askKeepResultFiles(s_, host_));
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] a.png"}));
  EXPECT_FALSE(fs::exists(folder_ + "xya.png"));
  EXPECT_EQ(fs::directory_iterator(dir_ / "data" / "Trash" / "files") == fs::directory_iterator(), false);

  listOf({"[X] a.png"});
  // No qn or xy entry is listed, so the function returns true without asking, and the count of
  // questions asked stays at three.
  EXPECT_TRUE(qx::askKeepResultFiles(s_, host_));  // nothing generated: no question
  EXPECT_EQ(host_.confirms.size(), 3u);
}

// Only the first "qn" in each marked name is replaced, so qnstk_qn.png becomes beestk_qn.png. The
// unmarked qnkeep.png and other.png, which contains no "qn", keep their names, and the missing
// qngone.png is skipped. The returned count of 2 counts only real renames.
TEST_F(ListCommandsTest, RenameReplacesTheFirstOccurrenceAndReportsFailures) {
  for (const char* n : {"qnstk_qn.png", "qnmap.png", "qnkeep.png", "other.png", "xymap.png"}) picture(n);
  listOf({"[X] qnstk_qn.png", "[X] qnmap.png", "[_] qnkeep.png", "[X] other.png", "[X] qngone.png"});
  EXPECT_EQ(qx::renameMarkedFiles(s_, host_, "qn", "bee"), 2);
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] beestk_qn.png", "[X] beemap.png", "[_] qnkeep.png",
                                                        "[X] other.png", "[X] qngone.png"}));
  EXPECT_TRUE(fs::exists(folder_ + "beestk_qn.png"));
  EXPECT_TRUE(host_.informations.empty());  // the missing file is skipped silently

  // The new name belongs to another file: it is not overwritten, the entry stays.
  listOf({"[X] beemap.png"});
  // xymap.png already exists, so the rename is refused, the file keeps its name and the function
  // returns 0.
  EXPECT_EQ(qx::renameMarkedFiles(s_, host_, "bee", "xy"), 0);
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] beemap.png"}));
  ASSERT_EQ(host_.informations.size(), 1u);
  EXPECT_EQ(host_.informations[0], "File beemap.png could not be renamed to xymap.png.");
  EXPECT_TRUE(fs::exists(folder_ + "beemap.png"));
  // An empty search text renames nothing.
  EXPECT_EQ(qx::renameMarkedFiles(s_, host_, "", "x"), 0);
}

// With the box checked, the typed prefix becomes the result prefix and an empty text falls back to
// "qn". With the box unchecked, the prefix is "qn" whatever was typed.
TEST_F(ListCommandsTest, NewResultPrefix) {
  qx::allNewFilesClicked(s_, true, "bee");
  EXPECT_EQ(s_.naming.resultPrefix, "bee");
  qx::allNewFilesClicked(s_, true, "");
  EXPECT_EQ(s_.naming.resultPrefix, "qn");
  qx::allNewFilesClicked(s_, false, "bee");
  EXPECT_EQ(s_.naming.resultPrefix, "qn");
}

// An MPO file made from two JPEG files is listed as two marked entries, named after the MPO's stem
// with _mpo1 and _mpo2, and the save-as extension becomes .jpg. An unreadable MPO adds nothing and
// produces one error naming it.
TEST_F(ListCommandsTest, MpoFileIsAddedAsItsTwoPictures) {
  const std::string left = picture("l.jpg", 1);
  const std::string right = picture("r.jpg", 2);
  ASSERT_TRUE(qx::writeMpoFile(left, right, folder_ + "pair.mpo"));
  ASSERT_TRUE(qx::addFiles(s_, host_, {folder_ + "pair.mpo"}));
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[X] pair_mpo1.jpg", "[X] pair_mpo2.jpg"}));
  EXPECT_EQ(s_.naming.saveAsExtension, ".jpg");

  std::ofstream(folder_ + "bad.mpo") << "garbage";
  qx::addFiles(s_, host_, {folder_ + "bad.mpo"});
  EXPECT_EQ(s_.list.count(), 2);
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_NE(host_.errors[0].find("bad.mpo"), std::string::npos);
}

// Both results are saved as bitmaps and inserted unmarked at the top of the list. The result
// caption shows the stack, and lastSavedName gives the depth map, the file written last.
TEST_F(ListCommandsTest, StackResultsAreSavedAndListed) {
  listOf({"[X] a.tif", "[X] b.tif"});
  s_.stack.resultImage = tiny(5);
  s_.stack.depthMapImage = tiny(6);
  const qx::ResultNameParts parts{"_rad3_sm3_sup15", true};
  const qx::ResultNames names = qx::saveStackResults(s_, host_, parts);
  // "Original" with only TIFF files: results are bitmaps.
  EXPECT_EQ(names.result, "qnstk_rad3_sm3_sup15.bmp");
  EXPECT_EQ(s_.list.entries(), qxtest::listRows({"[_] qnstk_rad3_sm3_sup15.bmp", "[_] qnmap_rad3_sm3_sup15.bmp",
                                                        "[X] a.tif", "[X] b.tif"}));
  EXPECT_EQ(host_.resultCaptions.back(), "QUARNEX: R e s u l t  qnstk_rad3_sm3_sup15.bmp");
  EXPECT_EQ(s_.lastSavedName(), "qnmap_rad3_sm3_sup15.bmp");
  EXPECT_TRUE(fs::exists(folder_ + "qnmap_rad3_sm3_sup15.bmp"));
  // A second run overwrites the files but does not list them twice.
  qx::saveStackResults(s_, host_, parts);
  EXPECT_EQ(s_.list.count(), 4);
  // A live preview only builds the names.
  s_.naming.nameWithTimeStamp = true;
  const qx::ResultNames preview = qx::saveStackResults(s_, host_, parts, true);
  // In preview mode nothing is saved or listed, and the time stamp adds five characters in front
  // of the name, the length of TimeStampCode.
  EXPECT_EQ(preview.result.substr(5), "qnstk_rad3_sm3_sup15.bmp");
  EXPECT_EQ(s_.list.count(), 4);
}
