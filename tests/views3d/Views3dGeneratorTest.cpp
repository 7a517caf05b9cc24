// The 3D views generator's "Go" on a tiny stack: refusals, layouts, names, list entries, windows,
// stepwise series, bad input and the rocking GIF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"
#include "support/ExternalTools.h"
#include "support/ListRows.h"
#include "support/RandomPictures.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"
#include "views3d/HoloCloud.h"
#include "views3d/Projection.h"
#include "views3d/StereoLayouts.h"
#include "views3d/Views3dGenerator.h"

namespace fs = std::filesystem;

namespace qx {
namespace {

using qxtest::listRow;
using qxtest::listRows;

// Keeps what the display was asked to show, with sizes but without pixels.
struct ShownView {
  std::string caption;
  ResultZoomRule zoom;
  int width, height;
};

class RecordingDisplay : public Views3dDisplay {
 public:
  // Each list grows by one element per call to the matching display method. Tests compare whole
  // lists, so they see both how many calls were made and in what order.
  std::vector<ShownView> results;
  std::vector<std::string> imageCaptions;
  std::vector<std::string> imageCaptionOnly;
  std::vector<std::string> interlacedCaptions;
  Picture interlacedFirst, interlacedSecond;
  int takesImageZoom = 0;
  int toFront = 0;
  int interactiveCalls = 0;
  bool interactiveAvailable = false;

  // Only the caption, zoom rule and picture size are kept. The requested view size is ignored.
  void showResultView(const Picture& picture, const std::string& caption, ResultZoomRule zoom, int viewWidth,
                      int viewHeight) override {
    results.push_back({caption, zoom, picture.width(), picture.height()});
  }
  void showImageView(const Picture&, const std::string& caption) override { imageCaptions.push_back(caption); }
  void setImageCaption(const std::string& caption) override { imageCaptionOnly.push_back(caption); }
  void resultTakesImageZoom() override { ++takesImageZoom; }
  void startInterlaced(const Picture& first, const Picture& second, const std::string& caption) override {
    interlacedFirst = first;
    interlacedSecond = second;
    interlacedCaptions.push_back(caption);
  }
  void bringResultToFront() override { ++toFront; }
  // Every hand-over must ask for 25 percent height. The return value tells the generator whether
  // the interactive window opened.
  bool openInteractive3D(const Picture&, const Picture&, int heightPercent) override {
    ++interactiveCalls;
    EXPECT_EQ(heightPercent, 25);
    return interactiveAvailable;
  }
};

// Every pixel a different colour.
Picture numbered(int w, int h) {
  // With kW 30 and kH 20 no channel wraps: x*7+1 ≤ 204, y*11+2 ≤ 211 and x+3y+3 ≤ 89. Any
  // misplaced pixel therefore shows up in a comparison.
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      px[0] = static_cast<std::uint8_t>(x * 7 + 1);
      px[1] = static_cast<std::uint8_t>(y * 11 + 2);
      px[2] = static_cast<std::uint8_t>(x + y * 3 + 3);
    }
  return p;
}

class Views3dGenerator : public testing::Test {
 protected:
  static constexpr int kW = 30, kH = 20;

  void SetUp() override {
    // The folder is named after the running test, so files() sees only that test's output.
    dir = qxtest::scratchDir(std::string("views3d/") + testing::UnitTest::GetInstance()->current_test_info()->name());
    session.currentFolder = dir.string() + "/";
    // Three of the four entries are marked, matching stackImageCount 3. The unmarked u.jpg lets
    // later tests check that marks are kept.
    for (const char* row : {"[X] a.jpg", "[X] b.jpg", "[_] u.jpg", "[X] c.jpg"}) session.list.append(listRow(row));
    session.naming.saveAsExtension = ".png";
    StackRecords& st = session.stack;
    st.resultImage = numbered(kW, kH);
    st.depthRecord.reset(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        std::uint8_t* px = st.depthRecord.pixel(x, y);
        // Pixels where (x+y)%3 is 0 get score 5, below the threshold 15, and count as background.
        // Channel 2 carries a depth that varies across the picture.
        px[0] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 5 : 100);  // some background (score below 15)
        px[2] = static_cast<std::uint8_t>((x * 8 + y * 5) % 256);
      }
    st.backgroundImage.reset(kW, kH);
    st.backgroundImage.fill(40, 50, 60);
    st.depthMapImage = numbered(kW, kH);
    st.resultExists = true;
    st.depthMapExists = true;
    st.stackImageCount = 3;
    // With interactive off, go() renders and writes files instead of handing the views to the
    // display.
    fields.interactive = false;
  }

  // Runs one Go with the fixture's state. It returns false when the run is refused or fails.
  bool go() { return runViews3d(session, host, display, fields, context, cloud); }

  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }

  // Reads a written result back so it can be compared pixel for pixel.
  Picture written(const std::string& name) const { return readImage((dir / name).string()); }

  // The views as the projection renders them for the current fields and the run's depth record.
  ProjectionViews expectedViews(bool stereo = true) {
    ProjectionSettings s;
    s.stereo = stereo;
    s.viewingAngle = 3;
    s.zAxisPercent = 40;
    s.seam = 1;
    s.threshold = 15;
    s.stackImageCount = 3;
    s.background = ProjectionBackground::Mean;
    // Works on a copy, so the session's depth record stays as set up. The tests check that a run
    // leaves it unchanged too.
    Picture depth = session.stack.depthRecord;
    // The mean-depth "Bottom" marking: inside a 3-pixel border, each background pixel (score below
    // 15) gets depth 255.
    for (int y = 3; y <= kH - 3; ++y)  // "Bottom"
      for (int x = 3; x <= kW - 4; ++x)
        if (depth.pixel(x, y)[0] < 15) depth.pixel(x, y)[2] = 255;
    // The projection is given the session's own background picture, matching the default Mean
    // background.
    return renderProjection(session.stack.resultImage, depth, session.stack.backgroundImage, s);
  }

  fs::path dir;
  Session session;
  qxtest::TestHost host;
  RecordingDisplay display;
  Views3dFields fields;
  Views3dContext context;
  HoloCloud cloud;
};

TEST_F(Views3dGenerator, HologramWithOneMarkedEntryIsMissingMarkedImages) {
  // This leaves a.jpg as the only marked entry. The hologram refuses to start with an information
  // message and no job.
  session.list.setMarked(1, false);
  session.list.setMarked(3, false);
  fields.method = Views3dMethod::Hologram;
  const std::vector<ListEntry> before = session.list.entries();
  EXPECT_FALSE(go());
  EXPECT_EQ(host.informations, std::vector<std::string>{"Missing marked images"});
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(session.list.entries(), before);
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(host.jobsStarted, 0);
}

TEST_F(Views3dGenerator, HologramErrorEndsTheRunWithNothingWritten) {
  fields.method = Views3dMethod::Hologram;
  fields.interactive = false;
  // The marked names are listed but no such files exist in the folder. The single error must still
  // close any job that was opened.
  EXPECT_FALSE(go());  // the marked files do not exist
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(host.jobsStarted, host.jobsReady);
}

TEST_F(Views3dGenerator, HologramPassesWriteTheirViewsUnderTheHologramNameRule) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    writeImage(qxtest::randomPicture(kW, kH, static_cast<unsigned>(name[0])), (dir / name).string(), ImageFormat::Jpeg);
  fields.method = Views3dMethod::Hologram;
  fields.interactive = false;
  fields.background = ProjectionBackground::Colour;
  fields.layout = StereoLayout::RL;
  context.preferValue = 3;
  context.patchValue = -2;
  ASSERT_TRUE(go()) << (host.errors.empty() ? "" : host.errors[0]);
  // Prefer 3 becomes "Hi3" and patch -2 becomes "p-2". The RL tag and .png come from the layout
  // and the session naming.
  const std::string name = "qnRL_holo_zax40_vie3_rad1_min45_p-2_Hi3_x0_y0_z0.png";
  EXPECT_EQ(files(), (std::set<std::string>{"a.jpg", "b.jpg", "c.jpg", name}));
  EXPECT_EQ(session.list.entry(0), listRow("[_] " + name));
  EXPECT_EQ(written(name).width(), 2 * kW);
  EXPECT_EQ(session.job.total, 4);  // MarkedCount + 1
}

TEST_F(Views3dGenerator, NoStackOrNoDepthMapIsRefused) {
  // Pass 0 has no stacked result; pass 1 has no depth map. Each is refused with the same
  // information message.
  for (int which = 0; which < 2; ++which) {
    session.stack.resultExists = which != 0;
    session.stack.depthMapExists = which == 0;
    host.informations.clear();
    EXPECT_FALSE(go());
    EXPECT_EQ(host.informations, std::vector<std::string>{"Stacked image and/or depth map not defined"});
  }
  EXPECT_TRUE(files().empty());
}

TEST_F(Views3dGenerator, InteractiveProjectionIsHandedOverOrReportedUnavailable) {
  fields.interactive = true;
  // The first run finds the window unavailable and returns false. The second hands both views over
  // and returns true. Neither writes a file or starts a job.
  EXPECT_FALSE(go());
  EXPECT_EQ(display.interactiveCalls, 1);
  EXPECT_EQ(host.informations, std::vector<std::string>{"The interactive 3D window is not available."});
  display.interactiveAvailable = true;
  EXPECT_TRUE(go());
  EXPECT_EQ(display.interactiveCalls, 2);
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(host.jobsStarted, 0);
}

// With the default fields and .jpg this is the name that ViewNamesTest builds.
TEST_F(Views3dGenerator, SideBySideRLWithDefaultsAndJpegGivesTheSpecName) {
  session.naming.saveAsExtension = ".jpg";
  fields.layout = StereoLayout::RL;
  ASSERT_TRUE(go()) << (host.errors.empty() ? "" : host.errors[0]);
  const std::string name = "qnRL_zax40_pd1_vie3_x0_y0_z0.jpg";
  EXPECT_EQ(files(), std::set<std::string>{name});
  // The new entry is inserted unmarked at the top, so the count goes from 4 to 5.
  EXPECT_EQ(session.list.entry(0), listRow("[_] " + name));
  EXPECT_EQ(session.list.count(), 5);
  EXPECT_EQ(session.lastSavedName(), name);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_EQ(display.results[0].caption, "QUARNEX: " + name);
  EXPECT_EQ(display.results[0].zoom, ResultZoomRule::Fit);
  // RL puts the two 30-wide views side by side, giving 60 × 20.
  EXPECT_EQ(display.results[0].width, 2 * kW);
  EXPECT_EQ(display.results[0].height, kH);
  const Picture sbs = written(name);
  EXPECT_EQ(sbs.width(), 2 * kW);
  EXPECT_EQ(host.jobsStarted, 1);
  EXPECT_EQ(host.jobsReady, 1);
  EXPECT_GE(display.toFront, 1);

  // A second run writes the same file again and lists it once.
  ASSERT_TRUE(go());
  // The rewritten file's entry is not added a second time.
  EXPECT_EQ(session.list.count(), 5);
}

TEST_F(Views3dGenerator, AsIsSaveFormatFollowsTheFirstMarkedPicture) {
  // "asis" is resolved from the first marked entry's extension and written back into the naming,
  // so the next run sees ".jpg".
  session.naming.saveAsExtension = "asis";
  session.naming.saveAsOriginal = true;
  fields.stereo = false;
  ASSERT_TRUE(go());
  EXPECT_EQ(files(), std::set<std::string>{"qnzax40_pd1_vie3_x0_y0_z0.jpg"});  // a.jpg is the first marked entry
  EXPECT_EQ(session.naming.saveAsExtension, ".jpg");
}

TEST_F(Views3dGenerator, EveryLayoutWritesItsPictureUnderItsName) {
  const ProjectionViews views = expectedViews();
  ASSERT_TRUE(views.error.empty()) << views.error;
  const Picture& r = views.right;
  const Picture& l = views.left;
  // Each case pairs a layout and over/under flag with the expected name tag, the picture composed
  // from the expected views, and the zoom rule.
  struct Case {
    StereoLayout layout;
    bool overUnder;
    std::string name;
    Picture picture;
    ResultZoomRule zoom;
  };
  const Case cases[] = {
      {StereoLayout::Anaglyph, false, "qnrecy_zax40_pd1_vie3_x0_y0_z0.png",
       composeAnaglyph(l, r, AnaglyphMode::StereoPhotoMaker), ResultZoomRule::FitIfSmaller},
      {StereoLayout::RL, false, "qnRL_zax40_pd1_vie3_x0_y0_z0.png", composeSideBySide({&r, &l}), ResultZoomRule::Fit},
      {StereoLayout::LR, false, "qnLR_zax40_pd1_vie3_x0_y0_z0.png", composeSideBySide({&l, &r}), ResultZoomRule::Fit},
      {StereoLayout::RLR, false, "qnRLR_zax40_pd1_vie3_x0_y0_z0.png", composeSideBySide({&r, &l, &r}),
       ResultZoomRule::Fit},
      {StereoLayout::LRL, false, "qnLRL_zax40_pd1_vie3_x0_y0_z0.png", composeSideBySide({&l, &r, &l}),
       ResultZoomRule::Fit},
      // [RL] with [--]: LeftView on top; [LR] with [--]: RightView on top.
      {StereoLayout::RL, true, "qnRoL_zax40_pd1_vie3_x0_y0_z0.png", composeOverUnder(l, r), ResultZoomRule::Full},
      {StereoLayout::LR, true, "qnLoR_zax40_pd1_vie3_x0_y0_z0.png", composeOverUnder(r, l), ResultZoomRule::Full},
      {StereoLayout::Panel, false, "qnRLLR_zax40_pd1_vie3_x0_y0_z0.png", composeCombinedPanel(r, l),
       ResultZoomRule::FitIfSmaller},
  };
  // The fields are reused from case to case. The eight names are all distinct, so each case leaves
  // its own file and the count below is 8.
  for (const Case& c : cases) {
    fields.layout = c.layout;
    fields.overUnder = c.overUnder;
    display.results.clear();
    ASSERT_TRUE(go()) << c.name;
    ASSERT_TRUE(fs::exists(dir / c.name)) << c.name;
    EXPECT_EQ(written(c.name), c.picture) << c.name;
    EXPECT_EQ(session.list.entry(0), listRow("[_] " + c.name));
    ASSERT_EQ(display.results.size(), 1u);
    EXPECT_EQ(display.results[0].caption, "QUARNEX: " + c.name);
    EXPECT_EQ(display.results[0].zoom, c.zoom) << c.name;
  }
  EXPECT_EQ(files().size(), std::size(cases));

  // Stereo off: the right view alone, rendered at y, the caption left as it is.
  fields.stereo = false;
  display.results.clear();
  // Without stereo the name has no layout tag, and the zoom rule is Keep.
  ASSERT_TRUE(go());
  EXPECT_EQ(written("qnzax40_pd1_vie3_x0_y0_z0.png"), expectedViews(false).right);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_EQ(display.results[0].caption, "");
  EXPECT_EQ(display.results[0].zoom, ResultZoomRule::Keep);
}

TEST_F(Views3dGenerator, AnaglyphFollowsTheMenusMode) {
  // The anaglyph mode is taken from the session options, not from the dialog fields.
  session.options.anaglyphMode = AnaglyphMode::Dubois;
  const ProjectionViews views = expectedViews();
  ASSERT_TRUE(go());
  EXPECT_EQ(written("qnrecy_zax40_pd1_vie3_x0_y0_z0.png"), composeAnaglyph(views.left, views.right, AnaglyphMode::Dubois));
}

TEST_F(Views3dGenerator, InterlacedWritesNoFileAndHandsBothViewsOver) {
  const ProjectionViews views = expectedViews();
  fields.layout = StereoLayout::LR;
  fields.interlaced = true;
  // Nothing is written or listed. The layout sets which view goes first: LR starts with the left
  // view, RL with the right.
  ASSERT_TRUE(go());
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(display.interlacedCaptions, std::vector<std::string>{"QUARNEX: stereo lines (live)"});
  EXPECT_EQ(display.interlacedFirst, views.left);
  EXPECT_EQ(display.interlacedSecond, views.right);
  fields.layout = StereoLayout::RL;
  ASSERT_TRUE(go());
  EXPECT_EQ(display.interlacedFirst, views.right);
  EXPECT_EQ(display.interlacedSecond, views.left);
  EXPECT_EQ(session.list.count(), 4);
}

TEST_F(Views3dGenerator, TwoFilesNamesCaptionsAndZoom) {
  const ProjectionViews views = expectedViews();
  fields.layout = StereoLayout::TwoFiles;
  // Each view is named from its own theta, y ± 1.5. The left file is listed last and so ends at
  // the top.
  ASSERT_TRUE(go());
  const std::string rName = "qnzax40_pd1_vie3_x0_y1.5_z0.png";   // RightView as text(theta2)
  const std::string lName = "qnzax40_pd1_vie3_x0_y-1.5_z0.png";  // LeftView as text(theta1)
  EXPECT_EQ(files(), (std::set<std::string>{rName, lName}));
  EXPECT_EQ(written(rName), views.right);
  EXPECT_EQ(written(lName), views.left);
  EXPECT_EQ(session.list.entry(0), listRow("[_] " + lName));
  EXPECT_EQ(session.list.entry(1), listRow("[_] " + rName));
  // The right view goes to the image view. The left goes to the result view, which takes over the
  // image view's zoom.
  EXPECT_EQ(display.imageCaptions, std::vector<std::string>{"QUARNEX: " + rName});
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_EQ(display.results[0].caption, "QUARNEX: " + lName);
  EXPECT_EQ(display.takesImageZoom, 1);
}

TEST_F(Views3dGenerator, TwoFilesWithViewingAngleZeroAreRefused) {
  fields.layout = StereoLayout::TwoFiles;
  // With angle 0, theta1 and theta2 both equal y, so both views would carry the same name. The run
  // is refused with one error.
  fields.viewingAngle = "0";
  EXPECT_FALSE(go());
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_TRUE(files().empty());
}

TEST_F(Views3dGenerator, StepwiseSeriesWritesSevenFilesWithTheStepNumbers) {
  fields.stereo = false;
  fields.stepwise = true;
  // Six repeats give seven passes, 0 to 6, each moving y by 5 to reach 30. The field is left
  // holding the last value.
  fields.repeats = "6";
  fields.step = "5";
  fields.axis = RotationAxis::Y;
  ASSERT_TRUE(go());
  std::set<std::string> expected;
  for (int i = 0; i <= 6; ++i)
    expected.insert("qnzax40_pd1_vie3_00" + std::to_string(i) + "_x0_y" + std::to_string(5 * i) + "_z0.png");
  EXPECT_EQ(files(), expected);
  EXPECT_EQ(session.list.count(), 4 + 7);
  EXPECT_EQ(fields.y, "30");
  EXPECT_EQ(host.jobsStarted, 1);
  EXPECT_EQ(session.job.total, 7);
  // The whole series runs under one job of total 7, and its last reported step is 7 of 7.
  EXPECT_EQ(host.jobSteps.back(), std::make_pair(7, 7));
}

TEST_F(Views3dGenerator, StepwiseWrapsTheAxisFieldAndAStopEndsAfterThePass) {
  fields.stereo = false;
  fields.stepwise = true;
  fields.repeats = "6";
  fields.step = "20";
  fields.axis = RotationAxis::X;
  fields.x = "330";
  // The stop is asked for from the host's event hook once two files exist. The run still returns
  // true, with only those two passes written.
  host.onProcessEvents = [&](int) {
    if (files().size() >= 2) session.job.requestStop();
  };
  ASSERT_TRUE(go());
  EXPECT_EQ(files(), (std::set<std::string>{"qnzax40_pd1_vie3_000_x330_y0_z0.png", "qnzax40_pd1_vie3_001_x350_y0_z0.png"}));
  EXPECT_EQ(fields.x, "010");  // 350 + 20 = 370 -> "010"
}

TEST_F(Views3dGenerator, AFieldThatIsNotANumberEndsTheRunWithNothingWritten) {
  const Picture recordBefore = session.stack.depthRecord;
  const std::vector<ListEntry> listBefore = session.list.entries();
  fields.layout = StereoLayout::RL;
  fields.zAxis = "abc";
  EXPECT_FALSE(go());
  // The integer error names the Z axis field. The depth record and the list are unchanged, and
  // every job started is also marked ready.
  EXPECT_EQ(host.errors, std::vector<std::string>{"Length of Z axis: 'abc' is not a valid integer value"});
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(session.list.entries(), listBefore);
  EXPECT_EQ(session.stack.depthRecord, recordBefore);
  EXPECT_EQ(host.jobsStarted, host.jobsReady);

  fields.zAxis = "40";
  fields.y = "1O";
  host.errors.clear();
  EXPECT_FALSE(go());
  EXPECT_EQ(host.errors, std::vector<std::string>{"Y: '1O' is not a valid number"});
  EXPECT_TRUE(files().empty());

  // A bad feed rate is found before the first pass writes anything.
  fields.y = "0";
  fields.stereo = false;
  fields.stepwise = true;
  fields.repeats = "3";
  fields.step = "x";
  host.errors.clear();
  EXPECT_FALSE(go());
  EXPECT_EQ(host.errors, std::vector<std::string>{"Feed rate: 'x' is not a valid number"});
  EXPECT_TRUE(files().empty());
}

TEST_F(Views3dGenerator, BadInputIsRefusedWithNothingWritten) {
  fields.layout = StereoLayout::RL;
  // A record one column narrower is refused with both sizes in the message. An empty record is
  // refused before any job starts.
  session.stack.depthRecord.reset(kW - 1, kH);
  EXPECT_FALSE(go());
  EXPECT_EQ(host.errors,
            std::vector<std::string>{"The depth record (29 x 20) does not match the stacked picture (30 x 20)."});
  session.stack.depthRecord = Picture();
  host.errors.clear();
  EXPECT_FALSE(go());
  EXPECT_EQ(host.errors, std::vector<std::string>{"There is no depth record for the stacked picture."});
  EXPECT_EQ(host.jobsStarted, 0);

}

TEST_F(Views3dGenerator, ReliefNeedsADepthMapPictureOfTheStacksSize) {
  fields.layout = StereoLayout::RL;
  fields.relief = true;
  // Relief is refused when the depth map picture is 5 × 5 and the stacked picture is 30 × 20.
  session.stack.depthMapImage.reset(5, 5);
  EXPECT_FALSE(go());
  EXPECT_EQ(host.errors,
            std::vector<std::string>{
                "Relief needs the depth map picture (5 x 5) in the size of the stacked picture (30 x 20)."});
  EXPECT_TRUE(files().empty());
}

TEST_F(Views3dGenerator, MeanBackgroundNeedsTheStackBackground) {
  fields.layout = StereoLayout::RL;
  // With the default Mean background, an empty background picture is refused.
  session.stack.backgroundImage = Picture();
  EXPECT_FALSE(go());
  EXPECT_EQ(host.errors, std::vector<std::string>{"The background picture does not match the stacked picture."});
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(host.jobsStarted, host.jobsReady);
}

TEST_F(Views3dGenerator, APrefixThatLeavesTheFolderIsRefused) {
  fields.layout = StereoLayout::RL;
  // This prefix would put the file in the parent folder. The run is refused, writes nothing there
  // and adds no entry.
  session.naming.resultPrefix = "../x";
  EXPECT_FALSE(go());
  EXPECT_EQ(host.errors.size(), 1u);
  EXPECT_TRUE(files().empty());
  EXPECT_TRUE(fs::is_empty(dir.parent_path()) || !fs::exists(dir.parent_path() / "xRL_zax40_pd1_vie3_x0_y0_z0.png"));
  EXPECT_EQ(session.list.count(), 4);
}

TEST_F(Views3dGenerator, TheSessionsDepthRecordIsNeverAltered) {
  const Picture before = session.stack.depthRecord;
  // The Bottom marking is applied to a copy during the run. The written view matches
  // expectedViews, which marks its own copy the same way.
  fields.meanDepth = MeanBackgroundDepth::Bottom;
  fields.stereo = false;
  ASSERT_TRUE(go());
  EXPECT_EQ(session.stack.depthRecord, before);
  // The "Bottom" marking did take effect in the run.
  EXPECT_EQ(written("qnzax40_pd1_vie3_x0_y0_z0.png"), expectedViews(false).right);
}

TEST_F(Views3dGenerator, ReliefSwitchesTheDialogToTheMidGreyColourBackground) {
  // Relief rewrites the dialog's background fields to a mid-grey colour of 0x7F per channel.
  fields.relief = true;
  fields.stereo = false;
  ASSERT_TRUE(go());
  EXPECT_EQ(fields.background, ProjectionBackground::Colour);
  EXPECT_EQ(fields.backgroundColour, (Rgb{0x7F, 0x7F, 0x7F}));
  EXPECT_EQ(files().size(), 1u);
}

class Views3dRockingGif : public Views3dGenerator {
 protected:
  // Each test points XDG_DATA_HOME at a sibling of its scratch folder. TearDown restores the old
  // value, or removes the variable if it was unset.
  void SetUp() override {
    Views3dGenerator::SetUp();
    const char* old = std::getenv("XDG_DATA_HOME");
    hadDataHome = old != nullptr;
    if (old) oldDataHome = old;
    setenv("XDG_DATA_HOME", (dir / ".." / (dir.filename().string() + "-data")).c_str(), 1);
    fields.layout = StereoLayout::RockingGif;
    fields.background = ProjectionBackground::Colour;
    // This sets a frame display time of 250 ms, which gifsicle reports as "delay 0.25s" on each
    // frame below.
    context.gifDisplayMs = 250;
  }
  void TearDown() override {
    if (hadDataHome)
      setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  bool hadDataHome = false;
  std::string oldDataHome;
};

TEST_F(Views3dRockingGif, LeavesOneNewEntryAndTheMarksAsTheyWere) {
  // The GIF takes the left view's name, from theta1 = -1.5. It is the only file left, and its
  // entry is the only one added.
  const std::string gif = "qnzax40_pd1_vie3_x0_y-1.5_z0.gif";  // the L file's name with "gif"
  session.stack.stackValid = true;
  session.stack.backgroundValid = true;
  ASSERT_TRUE(go()) << (host.errors.empty() ? "" : host.errors[0]);
  EXPECT_EQ(files(), std::set<std::string>{gif});
  EXPECT_EQ(session.list.entries(),
            listRows({"[_] qnzax40_pd1_vie3_x0_y-1.5_z0.gif", "[X] a.jpg", "[X] b.jpg", "[_] u.jpg", "[X] c.jpg"}));
  // The marks are back as they were, so the marked count again equals stackImageCount.
  EXPECT_EQ(session.markedCount(), session.stack.stackImageCount);
  EXPECT_EQ(display.imageCaptionOnly, std::vector<std::string>{"QUARNEX: " + gif});
  EXPECT_EQ(host.animatedGifs, std::vector<std::string>{(dir / gif).string()});
  // The marks are as they were, so the stack's records stay valid.
  EXPECT_TRUE(session.stack.stackValid);
  EXPECT_TRUE(session.stack.backgroundValid);

  // The frame check needs the external gifsicle tool and is skipped when it is absent.
  if (!qxtest::toolAvailable("gifsicle")) GTEST_SKIP() << "gifsicle is not installed (Debian package gifsicle)";
  const qxtest::ToolRun run = qxtest::runTool("gifsicle", {"--info", (dir / gif).string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("2 images"), std::string::npos) << run.output;
  std::size_t delays = 0;
  for (std::size_t p = 0; (p = run.output.find("delay 0.25s", p)) != std::string::npos; ++p) ++delays;
  EXPECT_EQ(delays, 2u) << run.output;
}

TEST_F(Views3dRockingGif, TheLeftViewIsTheFirstFrame) {
  // Few colours, so the GIF keeps them exactly: a picture of four flat blocks, shifted apart by
  // "Distance" so the two views differ clearly.
  Picture blocks(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* px = blocks.pixel(x, y);
      px[0] = x < kW / 2 ? 255 : 0;
      px[1] = y < kH / 2 ? 255 : 0;
      px[2] = 128;
    }
  session.stack.resultImage = blocks;
  // Distance 3 becomes a shift of 3 pixels, so the views differ. The typed "0,5" stays as "vie0,5"
  // in the name, while theta -0.25 is written with a point.
  fields.distance = "3";
  fields.viewingAngle = "0,5";
  ProjectionSettings s;
  s.stereo = true;
  s.viewingAngle = 0.5;
  s.zAxisPercent = 40;
  s.seam = 1;
  s.shift = 3;
  s.threshold = 15;
  s.background = ProjectionBackground::Colour;
  s.colourB = s.colourG = s.colourR = 192;
  s.stackImageCount = 3;
  // The reference is rendered without a background picture, using a colour background of 192 per
  // channel, matching the colour the run is expected to use.
  const ProjectionViews views = renderProjection(blocks, session.stack.depthRecord, Picture(), s);
  ASSERT_NE(views.left, views.right);
  ASSERT_TRUE(go()) << (host.errors.empty() ? "" : host.errors[0]);
  ASSERT_TRUE(fs::exists(dir / "qnzax40_pd1_vie0,5_dst3_x0_y-0.25_z0.gif")) << *files().begin();
  EXPECT_EQ(readImage((dir / "qnzax40_pd1_vie0,5_dst3_x0_y-0.25_z0.gif").string()), views.left);
}

TEST_F(Views3dRockingGif, AFrameListedBeforeKeepsItsEntryAndFile) {
  // The R frame's name is listed (and marked) already, lower down: the frame goes to the top for
  // the GIF and comes back marked; its file (written over with the new view) stays.
  const std::string rName = "qnzax40_pd1_vie3_x0_y1.5_z0.png";
  // The R frame's name is already listed and marked, and a stale 3 × 3 file sits on disk.
  // Afterwards the entry stays marked just below the GIF, and its file is kept, written over with
  // the new view.
  session.list.append({rName, true});
  Picture old(3, 3);
  writeImage(old, (dir / rName).string(), ImageFormat::Png);
  ASSERT_TRUE(go()) << (host.errors.empty() ? "" : host.errors[0]);
  EXPECT_EQ(files(), (std::set<std::string>{"qnzax40_pd1_vie3_x0_y-1.5_z0.gif", rName}));
  EXPECT_EQ(session.list.entries(), listRows({"[_] qnzax40_pd1_vie3_x0_y-1.5_z0.gif", "[X] " + rName,
                                              "[X] a.jpg", "[X] b.jpg", "[_] u.jpg", "[X] c.jpg"}));
}

TEST_F(Views3dRockingGif, GifAsOutputFormatDoesNotWriteTheGifOverItsFrame) {
  // With .gif as the output format, the GIF keeps the left frame's name and is the only file left.
  // The output format is still .gif afterwards.
  session.naming.saveAsExtension = ".gif";
  ASSERT_TRUE(go()) << (host.errors.empty() ? "" : host.errors[0]);
  EXPECT_EQ(files(), std::set<std::string>{"qnzax40_pd1_vie3_x0_y-1.5_z0.gif"});
  EXPECT_EQ(session.list.count(), 5);
  EXPECT_EQ(session.naming.saveAsExtension, ".gif");
}

}  // namespace
}  // namespace qx
