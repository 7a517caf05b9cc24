// quarnex-cli views3d and stack --save-depth-record, in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CliRun.h"
#include "app/Session.h"
#include "cli/ListSession.h"
#include "imaging/codecs/ImageIO.h"
#include "stacking/DoStacking.h"
#include "stacking/StackParameters.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"
#include "views3d/DepthRecordFile.h"
#include "views3d/HoloCloud.h"
#include "views3d/Views3dGenerator.h"

namespace fs = std::filesystem;

namespace {

using qxtest::CliRun;

// This copies the same three-layer fixture as the stack command tests, returning the copies' paths
// in order.
std::vector<std::string> fixture(const fs::path& folder) {
  std::vector<std::string> paths;
  for (const char* name : {"layer_1.bmp", "layer_4.bmp", "layer_7.bmp"}) {
    fs::copy_file(qxtest::sourceDir() / "tests" / "fixtures" / "stack3" / name, folder / name);
    paths.push_back((folder / name).string());
  }
  return paths;
}

// A set ignores listing order, so folder contents can be compared before and after a run.
std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(Views3dCli, DepthRecordFileNames) {
  // The last "stk" becomes "rec", and the extension is always .png whatever the result's format.
  EXPECT_EQ(qx::depthRecordFileName("qnstk_rad3_sm3_sup15.jpg", "_rad3_sm3_sup15", ".jpg"), "qnrec_rad3_sm3_sup15.png");
  // A time stamp or original name in front may hold "stk" too; only the last one is the result's.
  EXPECT_EQ(qx::depthRecordFileName("a1B2cqnstk_xstk_rad3.bmp", "_rad3", ".bmp"), "a1B2cqnstk_xrec_rad3.png");
  // The parameter tag _rad4 is not in the name, so no record name can be formed and the empty
  // string comes back.
  EXPECT_EQ(qx::depthRecordFileName("qnstk_rad3.jpg", "_rad4", ".jpg"), "");
}

TEST(Views3dCli, SaveDepthRecordChangesNothingElseAndRoundTrips) {
  // Without and with --save-depth-record: the same result files, byte for byte.
  const fs::path plain = qxtest::scratchDir("cli/v3d_plain");
  const fs::path dir = qxtest::scratchDir("cli/v3d_record");
  std::vector<std::string> words = {"stack", "--save-as", "png", "--save-depth-map", "--quiet"};
  for (const auto& p : fixture(plain)) words.push_back(p);
  CliRun r = qxtest::cli(words);
  ASSERT_EQ(r.code, 0) << r.err;
  // This is the same command with --save-depth-record added; the record's path is printed third,
  // after the result and the map.
  words = {"stack", "--save-as", "png", "--save-depth-map", "--save-depth-record", "--quiet"};
  const std::vector<std::string> inputs = fixture(dir);
  for (const auto& p : inputs) words.push_back(p);
  r = qxtest::cli(words);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, (dir / "qnstk_rad3_sm3_sup15.png").string() + "\n" + (dir / "qnmap_rad3_sm3_sup15.png").string() +
                       "\n" + (dir / "qnrec_rad3_sm3_sup15.png").string() + "\n");
  for (const char* name : {"qnstk_rad3_sm3_sup15.png", "qnmap_rad3_sm3_sup15.png"})
    EXPECT_EQ(qxtest::fileContents(dir / name), qxtest::fileContents(plain / name)) << name;
  // Exactly one extra file, the record, so the option writes nothing else.
  EXPECT_EQ(filesIn(plain).size() + 1, filesIn(dir).size());

  // The same stack in memory.
  qx::Session session;
  ASSERT_EQ(qxcli::fillListWithFiles(session, inputs, 2), "");
  // These two settings mirror --save-as png so the in-memory run names things as the command line
  // did.
  session.naming.saveAsOriginal = false;
  session.naming.saveAsExtension = ".png";
  qxtest::TestHost host;
  qx::StackRunOptions run;
  run.showOverlay = false;
  // No overlay and no saving: the run only fills session.stack in memory.
  run.saveResults = false;
  // An empty parameter list is compared with the command-line run, which also had no stacking
  // options.
  ASSERT_EQ(qx::DoStacking(session, host, qx::readStackParameters({}), run).outcome, qx::StackOutcome::Done);
  const qx::Picture record = qx::readImage((dir / "qnrec_rad3_sm3_sup15.png").string());
  // The saved PNG must equal depthRecordForFile of the in-memory record pixel for pixel, so
  // writing it loses nothing.
  EXPECT_EQ(record, qx::depthRecordForFile(session.stack.depthRecord));

  // views3d on the files gives the view the in-memory records give.
  const fs::path fromFiles = qxtest::scratchDir("cli/v3d_from_files");
  // The record file stands in for the in-memory depth record, and --out-dir sends the view to a
  // separate folder.
  r = qxtest::cli({"views3d", "--layout", "sbs", "--background", "colour", "--format", "png", "--quiet", "--out-dir",
                   fromFiles.string(), (dir / "qnstk_rad3_sm3_sup15.png").string(),
                   (dir / "qnrec_rad3_sm3_sup15.png").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The default sbs order is right-left, hence the qnRL prefix.
  EXPECT_EQ(r.out, (fromFiles / "qnRL_zax40_pd1_vie3_x0_y0_z0.png").string() + "\n");

  const fs::path fromMemory = qxtest::scratchDir("cli/v3d_from_memory");
  // The trailing slash matters because the folder string is used as the prefix of the output path.
  session.currentFolder = fromMemory.string() + "/";
  qx::Views3dFields fields;
  fields.interactive = false;
  // RL with a colour background matches --layout sbs --background colour on the command line, so
  // both runs should produce the same file name.
  fields.layout = qx::StereoLayout::RL;
  fields.background = qx::ProjectionBackground::Colour;
  qx::Views3dDisplay display;
  qx::HoloCloud cloud;
  // runViews3d reports failure through host.errors; at(0) throws instead of reading past an empty
  // vector.
  ASSERT_TRUE(qx::runViews3d(session, host, display, fields, {}, cloud)) << host.errors.at(0);
  // The view built from files must match the view built from memory pixel for pixel.
  EXPECT_EQ(qx::readImage((fromFiles / "qnRL_zax40_pd1_vie3_x0_y0_z0.png").string()),
            qx::readImage((fromMemory / "qnRL_zax40_pd1_vie3_x0_y0_z0.png").string()));
}

TEST(Views3dCli, LayoutsAndNames) {
  const fs::path dir = qxtest::scratchDir("cli/v3d_layouts");
  qx::Picture result(24, 16), record(24, 16);
  result.fill(10, 120, 200);
  record.fill(100, 0, 60);
  qx::writeImage(result, (dir / "r.png").string(), qx::ImageFormat::Png);
  qx::writeImage(record, (dir / "d.png").string(), qx::ImageFormat::Png);
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> written;
  };
  // The names record the settings: --x -30 appears as x330 and --z 700 as z340, so angles are
  // wrapped by 360. --viewing-angle 4 with the two layout gives views at y -2 and y 2. Two steps
  // of 5 give frames 000 to 002 at y 0, 5 and 10. Perspective and distance add per5 and dst2.
  const Case cases[] = {
      {{"--layout", "single"}, {"qnzax40_pd1_vie3_x0_y0_z0.png"}},
      {{"--layout", "anaglyph", "--x", "-30", "--z", "700"}, {"qnrecy_zax40_pd1_vie3_x330_y0_z340.png"}},
      {{"--layout", "sbs", "--order", "lr", "--panels", "3"}, {"qnLRL_zax40_pd1_vie3_x0_y0_z0.png"}},
      {{"--layout", "overunder", "--order", "rl", "--perspective", "5"}, {"qnRoL_zax40_per5_pd1_vie3_x0_y0_z0.png"}},
      {{"--layout", "panel", "--distance", "2"}, {"qnRLLR_zax40_pd1_vie3_dst2_x0_y0_z0.png"}},
      {{"--layout", "two", "--viewing-angle", "4"},
       {"qnzax40_pd1_vie4_x0_y-2_z0.png", "qnzax40_pd1_vie4_x0_y2_z0.png"}},
      {{"--layout", "single", "--steps", "2", "--step", "5"},
       {"qnzax40_pd1_vie3_000_x0_y0_z0.png", "qnzax40_pd1_vie3_001_x0_y5_z0.png", "qnzax40_pd1_vie3_002_x0_y10_z0.png"}},
  };
  for (const Case& c : cases) {
    // The exact set comparison below depends on this folder holding only the current case's
    // output.
    const fs::path out = qxtest::scratchDir("cli/v3d_layouts_out");
    std::vector<std::string> words = {"views3d", "--format", "png", "--quiet", "--out-dir", out.string()};
    words.insert(words.end(), c.options.begin(), c.options.end());
    words.push_back((dir / "r.png").string());
    words.push_back((dir / "d.png").string());
    const CliRun r = qxtest::cli(words);
    // c.options[1] is the layout word, used to label failures.
    ASSERT_EQ(r.code, 0) << c.options[1] << ": " << r.err;
    EXPECT_EQ(filesIn(out), std::set<std::string>(c.written.begin(), c.written.end())) << c.options[1];
  }
}

TEST(Views3dCli, BadInputIsRefusedWithNothingWritten) {
  const fs::path dir = qxtest::scratchDir("cli/v3d_bad");
  // The record is one column narrower than the picture. ok.png, a matching 24 x 16 picture, serves
  // as a valid record in the cases that test arguments only.
  qx::Picture result(24, 16), record(23, 16);
  result.fill(10, 120, 200);
  record.fill(100, 0, 60);
  qx::writeImage(result, (dir / "r.png").string(), qx::ImageFormat::Png);
  qx::writeImage(record, (dir / "d.png").string(), qx::ImageFormat::Png);
  qx::writeImage(result, (dir / "ok.png").string(), qx::ImageFormat::Png);
  // This snapshot proves that no case adds a file. Without --out-dir, output would go beside the
  // inputs, into this folder.
  const std::set<std::string> before = filesIn(dir);
  const std::string r = (dir / "r.png").string(), d = (dir / "d.png").string(), ok = (dir / "ok.png").string();
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string message;
  };
  // Code 1 marks content failures (size mismatch, missing file, zero viewing angle); code 2 marks
  // argument errors.
  const Case cases[] = {
      {{"--layout", "sbs", r, d}, 1, "does not match the picture (24 x 16); nothing written"},
      {{"--layout", "sbs", r, (dir / "missing.png").string()}, 1, "missing.png"},
      {{"--layout", "sbs", "--y", "720", r, ok}, 2, "--y must be an angle from -360 to below 720 degrees"},
      {{"--layout", "sbs", "--x", "-361", r, ok}, 2, "--x must be an angle"},
      {{"--layout", "sbs", "--x", "abc", r, ok}, 2, "--x: 'abc' is not a valid number"},
      {{"--layout", "sbs", "--zaxis", "4.5", r, ok}, 2, "--zaxis (Length of Z axis): '4.5' is not a valid integer value"},
      {{"--layout", "sbs", "--seam", "500", r, ok}, 2, "--seam (Enlarge pixel depth): 500 is out of range (0 to 100)"},
      {{"--layout", "cube", r, ok}, 2, "--layout must be single, anaglyph, sbs, overunder, panel, two or gif"},
      {{r, ok}, 2, "--layout is required"},
      {{"--layout", "sbs", r}, 2, "give the stacked picture and its depth record"},
      {{"--layout", "sbs", "--format", "tif", r, ok}, 2, "--format must be jpg, png, bmp or gif"},
      {{"--layout", "sbs", "--colour", "12345G", r, ok}, 2, "--colour must be six hexadecimal digits RRGGBB"},
      {{"--layout", "two", "--viewing-angle", "0", r, ok}, 1, "need a viewing angle other than 0"},
      {{"--layout", "anaglyph", "--panels", "3", r, ok}, 2, "--panels 3 goes with --layout sbs only"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"views3d", "--quiet"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const CliRun run = qxtest::cli(words);
    EXPECT_EQ(run.code, c.code) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // Stdout must be empty and the folder unchanged, whichever way a case fails.
    EXPECT_EQ(filesIn(dir), before) << c.message;
  }
}

TEST(Views3dCli, RockingGifLeavesOnlyTheGif) {
  const fs::path dir = qxtest::scratchDir("cli/v3d_gif");
  const fs::path data = qxtest::scratchDir("cli/v3d_gif_data");
  setenv("XDG_DATA_HOME", data.c_str(), 1);  // the frames go to a trash of this test's own
  qx::Picture result(24, 16), record(24, 16);
  result.fill(10, 120, 200);
  record.fill(100, 0, 60);
  qx::writeImage(result, (dir / "r.png").string(), qx::ImageFormat::Png);
  qx::writeImage(record, (dir / "d.png").string(), qx::ImageFormat::Png);
  const CliRun run = qxtest::cli({"views3d", "--layout", "gif", "--gif-ms", "300", "--quiet", (dir / "r.png").string(),
                                  (dir / "d.png").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  // The rocking GIF is named like a single view at y -1.5.
  EXPECT_EQ(run.out, (dir / "qnzax40_pd1_vie3_x0_y-1.5_z0.gif").string() + "\n");
  // Only the two inputs and the GIF are left, so no frame file stays in the folder.
  EXPECT_EQ(filesIn(dir), (std::set<std::string>{"r.png", "d.png", "qnzax40_pd1_vie3_x0_y-1.5_z0.gif"}));
}

}  // namespace
