/*
 * Checks the side-by-side helpers: the names given to a mounted pair and to split halves, the
 * mounting of two pictures into one frame, the splitting of a frame into two halves, and the list
 * commands that mount or split the marked entries of a session. The pure functions run on built
 * pictures: solid colours, or coordinates pictures whose pixels carry their column (channel 0 is x
 * % 256, channel 1 is x / 256) and their row (channel 2). The command tests use FormatsFixture's
 * folder, list and host, whose counters show how the progress job was started, stepped and ended;
 * failures are ImageError exceptions.
 */
#include <gtest/gtest.h>

#include "formats/FormatsFixture.h"
#include "formats/SideBySide.h"
#include "imaging/codecs/ImageIO.h"

using namespace qx;
using namespace qxtest;

TEST(SideBySideNames, MountAndHalfNames) {
  struct Case { const char* a; const char* b; const char* want; };
  // The mount name is "SBS_", the first name up to its first dot, "_", the second name's stem, and
  // the second name's extension, so "IMG_1.JPG" and "IMG_2.png" give "SBS_IMG_1_IMG_2.png" and
  // "a.b.c.jpg" keeps only "a".
  for (const Case& c : {Case{"A.jpg", "B.jpg", "SBS_A_B.jpg"}, Case{"IMG_1.JPG", "IMG_2.png", "SBS_IMG_1_IMG_2.png"},
                        Case{"a.b.c.jpg", "d.jpg", "SBS_a_d.jpg"}, Case{"x.jpeg", "y.jpeg", "SBS_xg_y.jpeg"}})
    EXPECT_EQ(sideBySideName(c.a, c.b), c.want) << c.a;
  // The half names put _R or _L before the last extension only, so "x.y.jpeg" keeps its inner dot,
  // unlike the mount name.
  EXPECT_EQ(rightHalfName("IMG_1.jpg"), "IMG_1_R.jpg");
  EXPECT_EQ(leftHalfName("IMG_1.jpg"), "IMG_1_L.jpg");
  EXPECT_EQ(rightHalfName("a.tiff"), "a_R.tiff");  // four-letter extensions stay whole
  EXPECT_EQ(leftHalfName("x.y.jpeg"), "x.y_L.jpeg");
}

// The frame is twice the wider width and the taller height: 4000 x 3000 and 3000 x 2000 give 8000
// x 3000, with the second picture starting at column 4000, top-aligned, and black elsewhere.
TEST(SideBySideMount, CameraSizesGiveTwiceTheWiderWidth) {
  const Picture a = solid(4000, 3000, 10, 20, 30);
  const Picture b = solid(3000, 2000, 40, 50, 60);
  const Picture m = mountSideBySide(a, b);
  ASSERT_EQ(m.width(), 8000);
  ASSERT_EQ(m.height(), 3000);
  // The last pixel of the first picture still has its colour, at (3999, 2999).
  EXPECT_EQ(m.pixel(3999, 2999)[0], 10);
  EXPECT_EQ(m.pixel(4000, 0)[0], 40);
  EXPECT_EQ(m.pixel(6999, 1999)[2], 60);
  EXPECT_EQ(m.pixel(7000, 0)[0], 0);  // right of the second picture: padding
  EXPECT_EQ(m.pixel(4000, 2000)[0], 0);  // below it
}

// The second picture's column is set by the wider width even when the wider picture is the second:
// 3 x 2 and 5 x 4 give 10 x 4, with the second starting at column 5.
TEST(SideBySideMount, SmallerFirstPictureIsPaddedToTheSecond) {
  const Picture m = mountSideBySide(solid(3, 2, 1, 1, 1), solid(5, 4, 2, 2, 2));
  ASSERT_EQ(m.width(), 10);
  ASSERT_EQ(m.height(), 4);
  EXPECT_EQ(m.pixel(2, 1)[0], 1);
  EXPECT_EQ(m.pixel(3, 1)[0], 0);
  EXPECT_EQ(m.pixel(0, 2)[0], 0);
  EXPECT_EQ(m.pixel(5, 0)[0], 2);
  EXPECT_EQ(m.pixel(9, 3)[0], 2);
}

// Each half is (width + 1) / 2 wide: 6001 gives 3001, so the left half covers columns 0 to 3000
// and the right starts at source column 3001, its last column lying past the source and staying
// zero.
TEST(SideBySideSplit, OddWidthGivesEqualHalvesWithTheLastColumnOutside) {
  const Picture sbs = coordinates(6001, 2);
  const Picture l = leftHalf(sbs);
  const Picture r = rightHalf(sbs);
  ASSERT_EQ(l.width(), 3001);
  ASSERT_EQ(r.width(), 3001);
  EXPECT_EQ(l.height(), 2);
  EXPECT_EQ(l.pixel(3000, 1)[0], 3000 % 256);
  // Column 3001 is 11 * 256 + 185, so channels 0 and 1 together show the exact source column.
  EXPECT_EQ(r.pixel(0, 1)[0], 3001 % 256);
  EXPECT_EQ(r.pixel(0, 1)[1], 3001 / 256);
  EXPECT_EQ(r.pixel(2999, 1)[0], 6000 % 256);
  const std::uint8_t* outside = r.pixel(3000, 1);
  EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
  // An even width splits exactly: 8 gives halves of 4.
  EXPECT_EQ(leftHalf(coordinates(8, 1)).width(), 4);
}

class SideBySideCommands : public FormatsFixture {};

// Only the first two marked entries are mounted (u.bmp is unmarked, C.bmp is left out), and the
// result goes in at the top of the list, unmarked, in the format chosen by saveAs.
TEST_F(SideBySideCommands, MountSavesInTheSaveFormatAndListsOnce) {
  useFolder("SideBySide.Mount");
  addFile("u.bmp", solid(2, 2, 0, 0, 0), false);
  addFile("A.bmp", solid(40, 30, 10, 20, 30));
  addFile("B.bmp", solid(30, 20, 40, 50, 60));
  addFile("C.bmp", solid(5, 5, 1, 1, 1));
  for (const char* ext : {".png", ".jpg"}) {
    saveAs(ext);
    ASSERT_TRUE(mountMarkedSideBySide(session, host));
    const std::string name = std::string("SBS_A_B") + ext;
    EXPECT_EQ(session.list.entry(0), (ListEntry{name, false}));
    const Picture m = readImage((dir / name).string());
    EXPECT_EQ(m.width(), 80);
    EXPECT_EQ(m.height(), 30);
  }
  // Four files plus one PNG and one JPEG mount make 6 entries.
  EXPECT_EQ(session.list.count(), 6);
  ASSERT_TRUE(mountMarkedSideBySide(session, host));  // the same file again: written, not listed twice
  EXPECT_EQ(session.list.count(), 6);
  // Column 40 of the rewritten PNG holds B's red value 40, so the second picture starts at A's
  // width of 40.
  EXPECT_EQ(readImage((dir / "SBS_A_B.png").string()).pixel(40, 0)[0], 40);
}

// With one marked entry the command returns false, lists nothing and shows no message.
TEST_F(SideBySideCommands, MountNeedsTwoMarkedImages) {
  useFolder("SideBySide.MountOne");
  addFile("A.bmp", solid(4, 4, 1, 1, 1));
  addFile("B.bmp", solid(4, 4, 1, 1, 1), false);
  EXPECT_FALSE(mountMarkedSideBySide(session, host));
  EXPECT_EQ(session.list.count(), 2);
  EXPECT_TRUE(host.messages.empty());
}

// Each marked entry gives an _L and an _R entry, all at the top in list order and unmarked; the
// originals keep their marks and the unmarked entry is skipped.
TEST_F(SideBySideCommands, SplitEachMarkedImageOnceIntoSixNewEntries) {
  useFolder("SideBySide.Split");
  saveAs(".bmp");
  addFile("A.bmp", coordinates(11, 3));
  addFile("skip.bmp", coordinates(4, 4), false);
  addFile("B.bmp", coordinates(10, 2));
  addFile("C.bmp", coordinates(7, 1));
  EXPECT_EQ(splitMarkedSideBySide(session, host), 3);
  EXPECT_EQ(entries(), listRows({"[_] A_L.bmp", "[_] A_R.bmp", "[_] B_L.bmp", "[_] B_R.bmp",
                                                 "[_] C_L.bmp", "[_] C_R.bmp", "[X] A.bmp", "[_] skip.bmp",
                                                 "[X] B.bmp", "[X] C.bmp"}));
  // After the split the job label is cleared, one job ran and ended, its last step was 3 of 3, and
  // the selection is back at row 0.
  EXPECT_EQ(session.job.label, "");
  EXPECT_EQ(host.jobsStarted, 1);
  EXPECT_EQ(host.jobsReady, 1);
  EXPECT_EQ(host.jobSteps.back(), std::make_pair(3, 3));
  EXPECT_EQ(session.list.selected(), 0);

  const Picture al = readImage((dir / "A_L.bmp").string());
  const Picture ar = readImage((dir / "A_R.bmp").string());
  // A is 11 wide, so each half is 6 wide and the right half starts at source column 6.
  EXPECT_EQ(al.width(), 6);
  EXPECT_EQ(ar.width(), 6);
  EXPECT_EQ(ar.height(), 3);
  EXPECT_EQ(ar.pixel(0, 2)[0], 6);   // column 6 of A
  EXPECT_EQ(ar.pixel(0, 2)[2], 2);   // row 2
  EXPECT_EQ(al.pixel(5, 0)[0], 5);
  // B is 10 wide, so its right half starts at column 5.
  EXPECT_EQ(readImage((dir / "B_R.bmp").string()).pixel(0, 0)[0], 5);
}

TEST_F(SideBySideCommands, StopEndsTheSplitAfterTheCurrentImage) {
  useFolder("SideBySide.Stop");
  saveAs(".bmp");
  addFile("A.bmp", coordinates(4, 2));
  addFile("B.bmp", coordinates(4, 2));
  // The host calls this hook with a running count; the stop is asked for during the second call.
  host.onProcessEvents = [&](int call) {
    if (call == 2) session.job.requestStop();  // call 1 is the job's start
  };
  // Only one image is split before the stop takes effect; entry 0 being B_L shows it was B.
  EXPECT_EQ(splitMarkedSideBySide(session, host), 1);
  EXPECT_EQ(session.list.count(), 4);
  EXPECT_EQ(session.list.entry(0), listRow("[_] B_L.bmp"));
  EXPECT_EQ(host.jobsReady, 1);
}

TEST_F(SideBySideCommands, AnUnreadableImageEndsTheJobWithItsName) {
  useFolder("SideBySide.Bad");
  addFile("A.bmp", coordinates(4, 2));
  // An entry whose file does not exist, marked, after A.
  session.list.append({"missing.bmp", true});
  try {
    splitMarkedSideBySide(session, host);
    ADD_FAILURE() << "no error";
  } catch (const ImageError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.bmp"), std::string::npos);
  }
  // The job is ended even though the split threw, and no half was added to the list.
  EXPECT_EQ(host.jobsReady, 1);
  EXPECT_EQ(session.list.count(), 2);
}

TEST_F(SideBySideCommands, AHalfThatCannotBeWrittenLeavesNeitherHalf) {
  // The left half's name is taken by a folder: the right half, written first, must not stay alone.
  useFolder("SideBySide.Pair");
  saveAs(".bmp");
  addFile("A.bmp", coordinates(4, 2));
  // A folder of that name makes writing the left half fail.
  std::filesystem::create_directory(dir / "A_L.bmp");
  EXPECT_THROW(splitMarkedSideBySide(session, host), ImageError);
  // The right half already written is removed again, and the list is unchanged.
  EXPECT_FALSE(std::filesystem::exists(dir / "A_R.bmp"));
  EXPECT_EQ(session.list.count(), 1);
  EXPECT_EQ(host.jobsReady, 1);
}
