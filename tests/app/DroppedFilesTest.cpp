// Files and folders dropped on the windows, sorted into what "Add image(s)" takes and what is
// refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DroppedFiles.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Each file gets one byte so that it exists; the files are never real pictures, so the sorting
// goes by name and folder alone.
void touch(const fs::path& p) { std::ofstream(p) << "x"; }

// Builds a scratch folder with a picture folder, a sub-folder, a folder holding only text, and
// loose files. Each case is then sorted on its own.
TEST(DroppedFiles, FoldersOpenToTheirPicturesAndOtherFilesAreRefusedByName) {
  const fs::path dir = qxtest::scratchDir("dropped_files");
  const fs::path series = dir / "series";
  fs::create_directories(series / "nested");
  // These are created out of name order and with mixed-case extensions. The folder case expects
  // them back as a, b, c, pair, raw, and expects readme.txt left out.
  for (const char* n : {"b.JPG", "a.jpg", "pair.mpo", "raw.NEF", "c.tiff", "readme.txt"}) touch(series / n);
  // Because deep.jpg never shows up in the folder case, sub-folders are not searched.
  touch(series / "nested" / "deep.jpg");
  // The folder named empty still holds notes.txt. It is refused as a folder without pictures, not
  // as an empty folder.
  const fs::path empty = dir / "empty";
  fs::create_directories(empty);
  touch(empty / "notes.txt");
  touch(dir / "loose.png");
  touch(dir / "list.csv");

  struct Case {
    const char* name;
    std::vector<fs::path> dropped;
    std::vector<fs::path> pictures;
    std::vector<std::string> refused;
  };
  // The file gone.jpg is never created, which produces the "file not found" refusal.
  const std::vector<Case> cases = {
      // A folder gives its picture files (MPO and raw included) in name order; sub-folders and
      // other files in it are passed over without a word.
      {"folder", {series}, {series / "a.jpg", series / "b.JPG", series / "c.tiff", series / "pair.mpo", series / "raw.NEF"}, {}},
      {"files in drop order", {dir / "loose.png", series / "a.jpg"}, {dir / "loose.png"},
       {(series / "a.jpg").string() + " (not in the folder of the first picture)"}},
      {"not pictures", {dir / "list.csv", dir / "gone.jpg", empty, dir / "loose.png"}, {dir / "loose.png"},
       {(dir / "list.csv").string() + " (not a picture file)", (dir / "gone.jpg").string() + " (file not found)",
        empty.string() + " (a folder without pictures)"}},
      {"second folder", {series, dir}, {series / "a.jpg", series / "b.JPG", series / "c.tiff", series / "pair.mpo", series / "raw.NEF"},
       {dir.string() + " (not in the folder of the first picture)"}},
  };
  // The first accepted picture fixes the folder, not the first dropped item. In "not pictures" the
  // refused list.csv comes first and loose.png is still taken. In "files in drop order" loose.png
  // sets dir, so a.jpg from series is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> paths;
    for (const fs::path& p : c.dropped) paths.push_back(p.string());
    const qx::DroppedFiles d = qx::sortDroppedFiles(paths);
    std::vector<std::string> expected;
    for (const fs::path& p : c.pictures) expected.push_back(p.string());
    EXPECT_EQ(d.pictures, expected);
    EXPECT_EQ(d.refused, c.refused);
  }
}

// No refusals give an empty text. Otherwise a heading line is followed by one line per item, with
// no newline at the end.
TEST(DroppedFiles, TheRefusalMessageListsEveryRefusedItem) {
  EXPECT_EQ(qx::refusedDropMessage({}), "");
  EXPECT_EQ(qx::refusedDropMessage({"/a/x.csv (not a picture file)", "/b (a folder without pictures)"}),
            "These dropped files were not added:\n/a/x.csv (not a picture file)\n/b (a folder without pictures)");
}

}  // namespace
