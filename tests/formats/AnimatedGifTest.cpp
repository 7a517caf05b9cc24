/*
 * Tests animated GIF making: how milliseconds become GIF delays, which list entries become frames
 * and in what order when the animation rocks back, and MakeGIF run over a fixture of four 8 x 6
 * BMPs with one left unmarked. When gifsicle or ImageMagick is installed, it checks the real
 * file's frames, delays, loop and frame order; otherwise those tests are skipped. The last tests
 * cover too few marked images, an unreadable frame and refused output names, each leaving no file
 * behind.
 */
#include <gtest/gtest.h>

#include "formats/AnimatedGif.h"
#include "formats/FormatsFixture.h"
#include "support/ExternalTools.h"

using namespace qx;
using namespace qxtest;

TEST(AnimatedGifDelay, MillisecondsDivTen) {
  // Milliseconds are divided by ten and truncated (95 gives 9). Negative values become 0, and
  // large ones are capped at 65535, the largest 16-bit GIF delay.
  for (auto [ms, cs] : std::vector<std::pair<int, int>>{{95, 9}, {5, 0}, {100, 10}, {0, 0}, {-20, 0}, {9999999, 65535}})
    EXPECT_EQ(gifDelayCentiseconds(ms), cs) << ms;
}

TEST(AnimatedGifOrder, BackwardsRocksBetweenTheEnds) {
  auto order = [](const std::vector<ListEntry>& entries, bool back) {
    ImageList list;
    for (const ListEntry& e : entries) list.append(e);
    // gifFrameEntries returns list indexes, so unmarked rows show up as gaps in the numbering.
    return gifFrameEntries(list, back);
  };
  const std::vector<ListEntry> abc = listRows({"[X] A", "[_] u", "[X] B", "[X] C", "[_] v"});
  // Only the marked rows 0, 2 and 3 are frames. Going backwards adds the inner frames in reverse
  // without repeating either end, so 0, 2, 3 becomes 0, 2, 3, 2.
  EXPECT_EQ(order(abc, true), (std::vector<int>{0, 2, 3, 2}));
  EXPECT_EQ(order(abc, false), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(order(listRows({"[X] A", "[X] B", "[X] C", "[X] D"}), true), (std::vector<int>{0, 1, 2, 3, 2, 1}));
  // With two frames there is no inner frame, so rocking adds nothing.
  EXPECT_EQ(order(listRows({"[X] A", "[_] u", "[X] B"}), true), (std::vector<int>{0, 2}));
}

class AnimatedGifMake : public FormatsFixture {
 protected:
  void SetUp() override {
    // The test's own name gives each test a separate scratch folder.
    useFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    addFile("A.bmp", solid(8, 6, 0, 0, 255));
    // u.bmp is unmarked, so only A, B and C become frames.
    addFile("u.bmp", solid(8, 6, 9, 9, 9), false);
    addFile("B.bmp", solid(8, 6, 0, 255, 0));
    addFile("C.bmp", solid(8, 6, 255, 0, 0));
  }
};

TEST_F(AnimatedGifMake, WritesListsAndShowsTheAnimation) {
  GifGeneratorSettings settings;
  settings.displayMs = 95;
  ASSERT_TRUE(MakeGIF(session, host, settings));
  EXPECT_TRUE(std::filesystem::exists(dir / "animated.gif"));
  // The new GIF is listed first and unmarked.
  EXPECT_EQ(session.list.entry(0), listRow("[_] animated.gif"));
  EXPECT_EQ(host.jobsStarted, 1);
  EXPECT_EQ(host.jobsReady, 1);
  EXPECT_EQ(host.jobSteps.back(), std::make_pair(4, 4));
  EXPECT_EQ(host.animatedGifs, std::vector<std::string>{(dir / "animated.gif").string()});
  EXPECT_TRUE(session.loaded.gif);

  ASSERT_TRUE(MakeGIF(session, host, settings));  // already listed: not inserted again
  // Four pictures plus the one GIF entry: the second run did not add another row.
  EXPECT_EQ(session.list.count(), 5);
}

TEST_F(AnimatedGifMake, GifsicleSeesFramesDelaysAndEndlessLoop) {
  if (!toolAvailable("gifsicle")) GTEST_SKIP() << "gifsicle is not installed (Debian package gifsicle)";
  GifGeneratorSettings settings;
  settings.displayMs = 95;
  settings.name = "rock.gif";
  ASSERT_TRUE(MakeGIF(session, host, settings));
  const ToolRun run = runTool("gifsicle", {"--info", (dir / "rock.gif").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Three marked frames rocked back give A, B, C, B, which is four images. 95 ms gives 9
  // centiseconds, so each of the four shows 0.09s.
  EXPECT_NE(run.output.find("4 images"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("loop forever"), std::string::npos) << run.output;
  std::size_t delays = 0;
  for (std::size_t p = 0; (p = run.output.find("delay 0.09s", p)) != std::string::npos; ++p) ++delays;
  EXPECT_EQ(delays, 4u) << run.output;
}

TEST_F(AnimatedGifMake, ImageMagickSeesTheFramesInRockingOrder) {
  if (!toolAvailable("convert")) GTEST_SKIP() << "ImageMagick is not installed (Debian package imagemagick)";
  for (bool back : {true, false}) {
    GifGeneratorSettings settings;
    settings.goBackwards = back;
    settings.displayMs = 5;
    ASSERT_TRUE(MakeGIF(session, host, settings));
    // -coalesce turns every frame into a full picture; %T prints its delay and p{1,1} one pixel's
    // colour.
    const ToolRun run = runTool("convert", {(dir / "animated.gif").string(), "-coalesce", "-format",
                                            "%T %[pixel:p{1,1}]\n", "info:"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string red = "0 srgb(255,0,0)\n", green = "0 srgb(0,255,0)\n", blue = "0 srgb(0,0,255)\n";
    // solid takes blue, green, red, so A is red, B green and C blue. A 5 ms delay truncates to 0.
    EXPECT_EQ(run.output, back ? red + green + blue + green : red + green + blue);
  }
}

TEST_F(AnimatedGifMake, NeedsTwoMarkedImages) {
  EXPECT_TRUE(enoughImagesForGif(session, host));
  session.list.setMarked(0, false);
  session.list.setMarked(2, false);
  // Unmarking A and B leaves only C, one frame short of the two needed.
  EXPECT_FALSE(enoughImagesForGif(session, host));
  EXPECT_EQ(host.informations, std::vector<std::string>{"No marked images (at least 2)..."});
}

TEST_F(AnimatedGifMake, UnreadableFrameEndsTheJobWithoutAFile) {
  // A marked entry for a file that does not exist makes MakeGIF throw ImageError.
  session.list.append({"gone.bmp", true});
  EXPECT_THROW(MakeGIF(session, host, {}), ImageError);
  // Even after the throw the job is closed, no GIF exists, and the list keeps its five rows.
  EXPECT_EQ(host.jobsReady, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "animated.gif"));
  EXPECT_EQ(session.list.count(), 5);
}

// The name field may only name a new file in the pictures' folder: it must not climb out of it
// and must not overwrite a frame. A refused name writes nothing and says which field is wrong.
TEST_F(AnimatedGifMake, NameStaysInTheFolderAndSparesTheFrames) {
  // D.gif is listed as a marked frame, so naming the output D.gif must not overwrite it.
  addFile("D.gif", solid(8, 6, 1, 2, 3));
  const std::string frame = fileContents(dir / "D.gif");
  const auto before = entries();
  // Any leftover up.gif is removed first, so the final check proves this run wrote none.
  std::filesystem::remove(dir.parent_path() / "up.gif");
  // The names try the parent folder, a subfolder, an absolute path, "..", a name containing "..",
  // an empty name, and a frame reached both directly and through "./".
  for (const char* name : {"../up.gif", "sub/x.gif", "/tmp/x.gif", "..", "x..gif", "", "D.gif", "./D.gif"}) {
    SCOPED_TRACE(name);
    host.errors.clear();
    GifGeneratorSettings settings;
    settings.name = name;
    EXPECT_FALSE(MakeGIF(session, host, settings));
    ASSERT_EQ(host.errors.size(), 1u);
    // The one error starts with "File name: " and quotes the refused name.
    EXPECT_EQ(host.errors[0].rfind("File name: ", 0), 0u) << host.errors[0];
    EXPECT_NE(host.errors[0].find(std::string("\"") + name + "\""), std::string::npos) << host.errors[0];
  }
  // No name passed the check, so no job was ever started.
  EXPECT_EQ(host.jobsStarted, 0);
  EXPECT_EQ(fileContents(dir / "D.gif"), frame);
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "up.gif"));
  EXPECT_EQ(entries(), before);
}
