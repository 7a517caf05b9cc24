/*
 * Runs whole focus stacks through DoStacking on series written to scratch folders, then checks the
 * pictures, the written files, the list entries and the host callbacks. Stack holds one session,
 * one test host and one folder. list() puts the named files into the session, and run() starts the
 * stack. referenceStack rebuilds the same stack one layer at a time from the separate routines,
 * and gives the bytes the pipelined run must match. Other tests cover worker counts, bad inputs,
 * results that cannot be written, naming, stopping, reruns that reuse loaded layers, exported
 * steps, alignment and what the image window shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "StackSeries.h"
#include "app/ListCommands.h"
#include "app/Session.h"
#include "imaging/TaskPool.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/pixel/BackgroundStats.h"
#include "stacking/Background.h"
#include "stacking/CombineResult.h"
#include "stacking/Compositing.h"
#include "stacking/ContrastMap.h"
#include "stacking/DepthScale.h"
#include "stacking/DoStacking.h"
#include "stacking/MergeLayer.h"
#include "stacking/SuppressLowScores.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

using namespace qx;
using qxtest::TestHost;
namespace fs = std::filesystem;

namespace {

struct Stack {
  Session session;
  TestHost host;
  fs::path folder;
  // The file names in list order. referenceStack reads them back from the folder by these names.
  std::vector<std::string> names;

  explicit Stack(const std::string& test) : folder(qxtest::scratchDir("stacking/" + test)) {}
  void list(std::vector<std::string> n) {
    names = std::move(n);
    qxtest::listSeries(session, folder, names);
  }
  StackReport run(const StackParameters& p = {}, StackRunOptions o = {}) {
    // A count of 0 becomes 2 here, and that includes the case named default below. DoStacking
    // therefore never gets a worker count of 0 from this fixture.
    if (o.workerCount == 0) o.workerCount = 2;
    return DoStacking(session, host, p, o);
  }
};

// Reference implementation: the stack done one layer after another with no queue and no pool,
// straight from the routines: what the pipeline must reproduce byte for byte.
struct ReferenceStack {
  Picture result, depthRecord, depthMap;
};
ReferenceStack referenceStack(const fs::path& folder, const std::vector<std::string>& names, const StackParameters& p) {
  const int n = static_cast<int>(names.size());
  Picture running, score, topImage, topRecord, darkest, brightest, mean;
  BackgroundSums sums;
  // Layers go from the last listed (k = n) down to the first, which is the pipeline's load order.
  // The first layer loaded seeds running and topImage, and sets the size of score and topRecord.
  for (int k = n; k >= 1; --k) {
    const Picture image = readImage((folder / names[k - 1]).string());
    if (k == n) {
      running = topImage = image;
      score.reset(image.width(), image.height());
      topRecord.reset(image.width(), image.height());
    }
    // n - k is the position in load order: 0 for the last file and n - 1 for the first.
    AccumulateBackground(image, darkest, brightest, sums, n - k, 1);
    // The depth value comes from position k of n. The same value sets this layer's contrast weight
    // through LayerWeight.
    const int t = LayerDepthValue(k, n);
    Picture map;
    ComputeContrastMap(image, map, LayerWeight(PreferFactorFor(p.preferValue), t), p.contrastRadius, true);
    // MergeLayer changes all four targets in place. Each layer therefore builds on the ones merged
    // before it, and the load order matters.
    MergeLayer(image, map, t, p.minScore, MergeTargets{running, score, topImage, topRecord});
  }
  // The mean background is finished only after all n layers have been summed.
  FinishMean(sums, n, 1, mean);
  ReferenceStack out;
  CombineResult(running, score, PreferFactorFor(p.preferValue), out.result, out.depthRecord);
  BackgroundSources sources;
  sources.mean = &mean;
  const Picture background = BuildBackground(BackgroundMode::Mean, sources, out.result.width(), out.result.height());
  // Low scores are suppressed only when a positive minimum is set, and this happens before
  // FinishStack builds the depth map from the record.
  if (p.minScore > 0) SuppressLowScores(out.depthRecord, p.minScore);
  FinishStack(FinishStackParams{p.minScore, p.depthSmoothFactor, p.contrastRadius, p.mixInPercent}, out.depthRecord,
              out.result, background, topRecord, topImage, out.depthMap);
  return out;
}

}  // namespace

TEST(DoStacking, FixtureSeriesGivesTheGoldenFilesAndMatchesTheReferenceStack) {
  Stack s("golden");
  s.list(qxtest::copyFixtureSeries(s.folder));
  // Default parameters with the depth map saved. The expected names below carry the default radius
  // 3, smoothing 3 and suppression 15.
  StackParameters p;
  p.saveDepthMap = true;
  const StackReport r = s.run(p);
  ASSERT_EQ(r.outcome, StackOutcome::Done) << r.error;
  EXPECT_EQ(r.layersLoaded, 3);
  ASSERT_EQ(r.written.size(), 2u);
  EXPECT_EQ(fs::path(r.written[0]).filename(), "qnstk_rad3_sm3_sup15.bmp");
  EXPECT_EQ(fs::path(r.written[1]).filename(), "qnmap_rad3_sm3_sup15.bmp");
  // Both written files are listed at the top and unmarked, result above map, and the result entry
  // is selected.
  EXPECT_EQ(s.session.list.entry(0), (qx::ListEntry{"qnstk_rad3_sm3_sup15.bmp", false}));
  EXPECT_EQ(s.session.list.entry(1), (qx::ListEntry{"qnmap_rad3_sm3_sup15.bmp", false}));
  EXPECT_EQ(s.session.list.selected(), 0);

  const ReferenceStack reference = referenceStack(s.folder, s.names, p);
  // The session's pictures, and the result file read back from disk, must equal the layer-by-layer
  // reference exactly.
  EXPECT_TRUE(s.session.stack.resultImage == reference.result);
  EXPECT_TRUE(s.session.stack.depthMapImage == reference.depthMap);
  EXPECT_TRUE(readImage(r.written[0]) == reference.result);

  // Pinned bytes of the two files: any change of arithmetic anywhere in the stack shows here.
  EXPECT_EQ(qxtest::fileChecksum(r.written[0]), "920ee54f33e72242");
  EXPECT_EQ(qxtest::fileChecksum(r.written[1]), "ae247d86acecd326");
  const StackRecords& rec = s.session.stack;
  EXPECT_TRUE(rec.stackValid && rec.backgroundValid && rec.resultExists && rec.depthMapExists);
  EXPECT_EQ(rec.stackImageCount, 3);
  // The whole run starts one job and reports it ready once.
  EXPECT_EQ(s.host.jobsStarted, 1);
  EXPECT_EQ(s.host.jobsReady, 1);
  EXPECT_TRUE(s.host.errors.empty());
}

// The merges run on the pool in queue order (or on the main thread when steps are exported), the
// maps and merges in row bands: none of it may change a byte. Tall enough for several bands.
TEST(DoStacking, ResultDoesNotDependOnWorkerCount) {
  // Seven layers of 96 x 200. The height is what splits the maps and merges into several row
  // bands.
  const auto layers = qxtest::syntheticSeries(7, 96, 200);
  StackParameters p;
  p.preferValue = 30;
  p.mixInPercent = 40;
  p.patchValue = 2;
  const char* const resultName = "qnstk_rad3_sm3_sup15_pa2_Hi30_pam40.bmp";

  // A single-worker run on a one-worker pool is the baseline that every other case is compared
  // with.
  Stack one("workers1");
  one.list(qxtest::writeSeries(one.folder, layers));
  TaskPool pool1(1);
  StackRunOptions o1;
  o1.workerCount = 1;
  o1.pool = &pool1;
  ASSERT_EQ(one.run(p, o1).outcome, StackOutcome::Done);

  struct Case {
    const char* name;
    int workers;
    int poolWorkers;  // 0: the run's own pool
    bool callerHelps;
    bool exportSteps;
  };
  for (const Case& c : {Case{"workers8", 8, 8, false, false}, Case{"helping3", 3, 3, true, false},
                        Case{"default", 0, 0, false, false}, Case{"steps8", 8, 8, false, true}}) {
    SCOPED_TRACE(c.name);
    Stack other(c.name);
    other.list(qxtest::writeSeries(other.folder, layers));
    std::optional<TaskPool> pool;
    StackRunOptions o;
    o.workerCount = c.workers;
    // emplace returns the pool it builds, and its address goes straight into the options. The
    // optional keeps the pool alive until this case ends.
    if (c.poolWorkers > 0) o.pool = &pool.emplace(c.poolWorkers, c.callerHelps);
    StackParameters q = p;
    q.exportSteps = c.exportSteps;
    ASSERT_EQ(other.run(q, o).outcome, StackOutcome::Done);
    const StackRecords &a = one.session.stack, &b = other.session.stack;
    EXPECT_TRUE(a.resultImage == b.resultImage);
    EXPECT_TRUE(a.depthRecord == b.depthRecord);
    EXPECT_TRUE(a.depthMapImage == b.depthMapImage);
    EXPECT_TRUE(a.overlayImage == b.overlayImage);
    // Beyond the pictures in memory, the written result file must match byte for byte too.
    EXPECT_EQ(qxtest::fileChecksum(one.folder / resultName), qxtest::fileChecksum(other.folder / resultName));
  }
}

TEST(DoStacking, BadInputEndsWithAnErrorAndWritesNothing) {
  struct Case {
    const char* name;
    std::string expectedError;
  };
  // The layers load from the last to the first: layer_02 is the one found to differ from layer_04.
  const std::string sizes =
      "All images must have the same dimensions!\nlayer_02.bmp is 40 x 40 pixels, but layer_04.bmp is 48 x 40.";
  // In the size case the second file is overwritten with a 40 x 40 picture. In the garbage case a
  // text file with a .jpg name becomes the third entry.
  for (const Case& c : {Case{"size", sizes}, Case{"garbage", "layer_03.jpg"}}) {
    SCOPED_TRACE(c.name);
    Stack s(std::string("bad_") + c.name);
    auto layers = qxtest::syntheticSeries(4, 48, 40);
    std::vector<std::string> names = qxtest::writeSeries(s.folder, layers);
    if (std::string(c.name) == "size") {
      // names[1] is layer_02.bmp. Overwriting it at 40 x 40 produces the size message quoted
      // above.
      writeImage(Picture(40, 40), (s.folder / names[1]).string(), ImageFormat::Bmp);
    } else {
      std::ofstream(s.folder / "layer_03.jpg") << "not a picture";
      // The bad file takes the third entry's place, so the listed series still has four entries.
      names[2] = "layer_03.jpg";
    }
    s.list(names);
    // A snapshot of the folder, to show that the failed run neither created nor removed any file.
    const auto before = qxtest::filesIn(s.folder);
    const StackReport r = s.run();
    EXPECT_EQ(r.outcome, StackOutcome::Failed);
    ASSERT_EQ(s.host.errors.size(), 1u);
    EXPECT_NE(s.host.errors[0].find(c.expectedError), std::string::npos) << s.host.errors[0];
    EXPECT_EQ(qxtest::filesIn(s.folder), before);
    EXPECT_FALSE(s.session.stack.stackValid);
    // Even a failed run reports its job ready exactly once.
    EXPECT_EQ(s.host.jobsReady, 1);
    // No result entry is added, so the list keeps its four layers.
    EXPECT_EQ(s.session.list.count(), 4);
  }
}

TEST(DoStacking, ResultsThatCannotBeWrittenWholeAreRefusedAndWriteNothing) {
  struct Case {
    const char* name;
    std::string expectedError;
  };
  for (const Case& c : {Case{"input", "qnstk_rad3_sm3_sup15.bmp: this picture is being stacked"},
                        Case{"prefix", "the result prefix \"x/y\" must be part of a file name"},
                        Case{"folder", "qnstk_rad3_sm3_sup15.bmp: cannot replace the file: a folder has its name"}}) {
    SCOPED_TRACE(c.name);
    Stack s(std::string("unwritable_") + c.name);
    std::vector<std::string> names = qxtest::writeSeries(s.folder, qxtest::syntheticSeries(3, 48, 40));
    StackParameters p;
    p.saveDepthMap = true;
    if (std::string(c.name) == "input") {
      // Re-running a stack over a folder that holds an earlier result: it must not be overwritten.
      fs::rename(s.folder / names[1], s.folder / "qnstk_rad3_sm3_sup15.bmp");
      names[1] = "qnstk_rad3_sm3_sup15.bmp";
    } else if (std::string(c.name) == "folder") {
      // The depth map cannot be written, so the result must not appear alone either.
      fs::create_directory(s.folder / "qnmap_rad3_sm3_sup15.bmp");
    }
    s.list(names);
    // The slash makes the prefix more than part of a file name, and the run refuses it with the
    // message above.
    if (std::string(c.name) == "prefix") s.session.naming.resultPrefix = "x/y";
    const auto before = qxtest::filesIn(s.folder);
    // Checksum of the second input. In the input case it carries the result's name, and it must
    // stay byte for byte the same.
    const std::string inputSum = qxtest::fileChecksum(s.folder / names[1]);
    const StackReport r = s.run(p);
    EXPECT_EQ(r.outcome, StackOutcome::Failed);
    ASSERT_EQ(s.host.errors.size(), 1u);
    EXPECT_NE(s.host.errors[0].find(c.expectedError), std::string::npos) << s.host.errors[0];
    EXPECT_EQ(qxtest::filesIn(s.folder), before);
    EXPECT_EQ(qxtest::fileChecksum(s.folder / names[1]), inputSum);
    // Nothing is written, so the list keeps its three entries.
    EXPECT_EQ(s.session.list.count(), 3);
  }
}

TEST(DoStacking, ResultsAreWrittenUnderTheNamesReportedInTheInputsFormat) {
  // A first name with ".bmp" inside (with "Add original name") once made the file written differ
  // from the name reported; and "Original" gave BMP results for a JPEG series unless the series
  // came through the add dialog.
  Stack s("reported_names");
  std::vector<std::string> names;
  int k = 0;
  for (const Picture& layer : qxtest::syntheticSeries(3, 48, 40)) {
    // k++ == 0 holds only for the first file, which gets a name with .jpg inside it. k is already
    // incremented when to_string runs, so the others are layer_2.jpg and layer_3.jpg.
    names.push_back(k++ == 0 ? "a.jpg.x.jpg" : "layer_" + std::to_string(k) + ".jpg");
    writeImage(layer, (s.folder / names.back()).string(), ImageFormat::Jpeg);
  }
  s.list(names);
  s.session.naming.addOriginalName = true;
  s.session.naming.saveAsOriginal = true;
  s.session.naming.saveAsExtension = "asis";
  StackParameters p;
  p.saveDepthMap = true;
  const StackReport r = s.run(p);
  ASSERT_EQ(r.outcome, StackOutcome::Done) << r.error;
  ASSERT_EQ(r.written.size(), 2u);
  // The first name loses only its last extension, which gives a.jpg.x between the qn_ prefix and
  // the stk part. The JPEG inputs give JPEG results.
  EXPECT_EQ(fs::path(r.written[0]).filename(), "qn_a.jpg.xstk_rad3_sm3_sup15.jpg");
  EXPECT_EQ(fs::path(r.written[1]).filename(), "qn_a.jpg.xmap_rad3_sm3_sup15.jpg");
  for (const std::string& w : r.written) EXPECT_TRUE(fs::is_regular_file(w)) << w;
  EXPECT_EQ(s.session.list.name(0), "qn_a.jpg.xstk_rad3_sm3_sup15.jpg");
  // Five files: the three inputs plus the result and the depth map.
  EXPECT_EQ(qxtest::filesIn(s.folder).size(), 5u);
}

TEST(DoStacking, FewerThanTwoMarkedDoesNothing) {
  Stack s("one");
  s.list(qxtest::writeSeries(s.folder, qxtest::syntheticSeries(3, 32, 32)));
  // With two of the three entries unmarked, one marked layer is left, which is below the two a
  // stack needs.
  s.session.list.setMarked(0, false);
  s.session.list.setMarked(1, false);
  const auto before = qxtest::filesIn(s.folder);
  EXPECT_EQ(s.run().outcome, StackOutcome::NothingToDo);
  // Unlike the failure cases, which still start and finish one job, no job is started at all.
  EXPECT_EQ(s.host.jobsStarted, 0);
  EXPECT_EQ(qxtest::filesIn(s.folder), before);
}

TEST(DoStacking, StopShowsTheCompositeSoFarWritesNothingAndTheNextRunReloads) {
  Stack s("stop");
  s.list(qxtest::writeSeries(s.folder, qxtest::syntheticSeries(6, 48, 40)));
  const auto before = qxtest::filesIn(s.folder);
  // The hook runs each time the run processes events. Loading goes layer_06, layer_05, layer_04,
  // so stopping when layer_04 is the last loaded leaves three layers.
  s.host.onProcessEvents = [&](int) {
    if (s.session.loaded.lastLoadedName == "layer_04.bmp") s.session.job.requestStop();  // the third layer
  };
  StackReport r = s.run();
  EXPECT_EQ(r.outcome, StackOutcome::Stopped);
  EXPECT_EQ(r.layersLoaded, 3);
  EXPECT_EQ(qxtest::filesIn(s.folder), before);
  EXPECT_FALSE(s.session.stack.stackValid);
  EXPECT_TRUE(s.host.lastResult == s.session.stack.runningResult);  // all three loaded layers merged
  EXPECT_EQ(s.host.jobsReady, 1);

  // With the hook removed, the rerun does not reuse the stopped stack and loads all six layers
  // again.
  s.host.onProcessEvents = nullptr;
  r = s.run();
  EXPECT_EQ(r.outcome, StackOutcome::Done);
  EXPECT_EQ(r.layersLoaded, 6);
}

TEST(DoStacking, RerunWithOnlyLaterParametersChangedLoadsNothingAndEqualsAFreshRun) {
  Stack s("rerun");
  s.list(qxtest::writeSeries(s.folder, qxtest::syntheticSeries(5, 64, 48)));
  ASSERT_EQ(s.run().layersLoaded, 5);
  StackParameters p;
  // The minimum score, patch value and background mode are all applied after loading. Changing
  // them must reload nothing. The text form of the minimum is set alongside the number.
  p.minScore = 40;
  p.minScoreText = "40";
  p.patchValue = -2;
  p.backgroundMode = BackgroundMode::Darkest;
  const StackReport again = s.run(p);
  ASSERT_EQ(again.outcome, StackOutcome::Done);
  EXPECT_EQ(again.layersLoaded, 0);
  ASSERT_EQ(again.written.size(), 1u);
  // The name records each changed parameter: sup40, pa-2 and bgdark.
  EXPECT_EQ(fs::path(again.written[0]).filename(), "qnstk_rad3_sm3_sup40_pa-2_bgdark.bmp");

  Stack fresh("rerun_fresh");
  fresh.list(qxtest::writeSeries(fresh.folder, qxtest::syntheticSeries(5, 64, 48)));
  // A fresh session with the same parameters loads all five layers and must reach the same
  // pictures.
  ASSERT_EQ(fresh.run(p).layersLoaded, 5);
  EXPECT_TRUE(s.session.stack.resultImage == fresh.session.stack.resultImage);
  EXPECT_TRUE(s.session.stack.depthMapImage == fresh.session.stack.depthMapImage);
}

// Unmarking a layer with the Delete key after a stack: the next run stacks the layers now marked,
// exactly as a fresh run of them does, instead of writing the old stack again.
TEST(DoStacking, UnmarkingWithAKeyMakesTheNextRunStackTheNewSet) {
  const auto layers = qxtest::syntheticSeries(5, 64, 48);
  Stack s("unmark_key");
  s.list(qxtest::writeSeries(s.folder, layers));
  ASSERT_EQ(s.run().layersLoaded, 5);
  ASSERT_EQ(s.session.list.entry(2).name, "layer_02.bmp");  // below the unmarked result
  s.session.list.select(2);
  // Releasing Delete on the selected entry unmarks layer_02. The next run must then treat the
  // stored stack as out of date.
  listKeyReleased(s.session, s.host, ListKey::Delete);
  const StackReport again = s.run();
  ASSERT_EQ(again.outcome, StackOutcome::Done) << again.error;
  EXPECT_EQ(again.layersLoaded, 4);

  Stack fresh("unmark_key_fresh");
  std::vector<std::string> names = qxtest::writeSeries(fresh.folder, layers);
  // Dropping names[1], which is layer_02.bmp, gives the same four layers the session now has
  // marked.
  names.erase(names.begin() + 1);
  fresh.list(names);
  ASSERT_EQ(fresh.run().layersLoaded, 4);
  EXPECT_TRUE(s.session.stack.resultImage == fresh.session.stack.resultImage);
  EXPECT_TRUE(s.session.stack.depthMapImage == fresh.session.stack.depthMapImage);
  // The mean background must also be rebuilt from the four layers instead of kept from five.
  EXPECT_TRUE(s.session.stack.meanImage == fresh.session.stack.meanImage);
}

TEST(DoStacking, ExportedStepsFollowProcessingOrderAndSkipping) {
  Stack s("steps");
  const auto layers = qxtest::syntheticSeries(10, 40, 32);
  s.list(qxtest::writeSeries(s.folder, layers));
  StackParameters p;
  p.exportSteps = true;
  // With skipCount 2 every third entry is loaded, counting back from the last.
  p.skipCount = 2;
  const StackReport r = s.run(p);
  ASSERT_EQ(r.outcome, StackOutcome::Done) << r.error;
  EXPECT_EQ(r.layersLoaded, 4);  // the 10th, 7th, 4th and 1st entries
  EXPECT_EQ(s.session.loaded.lastLoadedName, "layer_01.bmp");
  std::vector<std::string> steps;
  for (const auto& f : qxtest::filesIn(s.folder))
    if (f.rfind("step_", 0) == 0) steps.push_back(f);
  // The step numbers go up by three, with the skipped entries counted, starting at 1 for the first
  // processed layer.
  EXPECT_EQ(steps, (std::vector<std::string>{"step_001.bmp", "step_004.bmp", "step_007.bmp", "step_010.bmp"}));
  // The first step is the first processed layer (the last entry) merged with itself.
  EXPECT_TRUE(readImage((s.folder / "step_001.bmp").string()) == layers[9]);
  // The _skip2 suffix records the skip count in the result's name.
  EXPECT_TRUE(fs::exists(s.folder / "qnstk_rad3_sm3_sup15_skip2.bmp"));
}

TEST(DoStacking, AlignmentOnTheFlyReportsEachLayerInTheInfoBox) {
  Stack s("align");
  s.list(qxtest::writeSeries(s.folder, qxtest::syntheticSeries(4, 64, 48)));
  s.session.options.infoBoxVisible = true;
  StackParameters p;
  p.alignMode = AlignMode::Once;
  const StackReport r = s.run(p);
  ASSERT_EQ(r.outcome, StackOutcome::Done) << r.error;
  // Four layers give three info lines. Each starts with the time and carries the dx shift text.
  ASSERT_EQ(s.host.infoBoxLines.size(), 3u);
  EXPECT_EQ(s.host.infoBoxLines[0].rfind("Time: ", 0), 0u);
  EXPECT_NE(s.host.infoBoxLines[0].find(" sec     dx: "), std::string::npos);
  EXPECT_EQ(fs::path(r.written[0]).filename(), "qnstk_rad3_sm3_sup15_al1.bmp");

  // 2x: the aligned "xy" files are written and listed first, then stacked.
  Stack twice("align2x");
  twice.list(qxtest::writeSeries(twice.folder, qxtest::syntheticSeries(4, 64, 48)));
  p.alignMode = AlignMode::Twice;
  const StackReport r2 = twice.run(p);
  ASSERT_EQ(r2.outcome, StackOutcome::Done) << r2.error;
  EXPECT_EQ(r2.layersLoaded, 4);
  EXPECT_TRUE(fs::exists(twice.folder / "xylayer_01.bmp"));
  EXPECT_EQ(twice.session.loaded.lastLoadedName, "xylayer_01.bmp");
  EXPECT_EQ(fs::path(r2.written[0]).filename(), "qnstk_rad3_sm3_sup15_al2.bmp");
}


// After an expert stack the image window gets the overlay with its label written onto the
// picture; the caption is left alone. Simple mode shows the first marked image, unlabelled.
TEST(DoStacking, TheOverlayIsShownWithItsLabelAndSimpleModeWithTheFirstImage) {
  Stack s("overlay");
  s.list(qxtest::writeSeries(s.folder, qxtest::syntheticSeries(3, 48, 40)));
  ASSERT_EQ(s.run().outcome, StackOutcome::Done);
  // Exactly one label is drawn, the overlay's, and no caption may contain the word Overlay.
  EXPECT_EQ(s.host.imageLabels, (std::vector<std::string>{" Overlay: Stacked image + depth map "}));
  for (const std::string& caption : s.host.imageCaptions) EXPECT_EQ(caption.find("Overlay"), std::string::npos) << caption;
  EXPECT_TRUE(s.host.lastImage == s.session.stack.overlayImage);

  Stack simple("overlay_simple");
  simple.list(qxtest::writeSeries(simple.folder, qxtest::syntheticSeries(3, 48, 40)));
  StackRunOptions o;
  o.simpleMode = true;
  // Simple mode draws no label and puts the first marked image's name in the caption.
  ASSERT_EQ(simple.run({}, o).outcome, StackOutcome::Done);
  EXPECT_TRUE(simple.host.imageLabels.empty());
  EXPECT_EQ(simple.host.imageCaptions.back(), "layer_01.bmp");
}

// A stack that slips in while another job runs (nothing should let it, but if) must not clear
// the Stop the user pressed for that job: it stops at once and writes nothing.
TEST(DoStacking, StartedInsideAStoppedJobItKeepsTheStopAndWritesNothing) {
  Stack s("inside_job");
  s.list(qxtest::writeSeries(s.folder, qxtest::syntheticSeries(3, 48, 40)));
  const auto before = qxtest::filesIn(s.folder);
  // A three-step Cropping job is started, and Stop is pressed on it before the stack begins.
  startJob(s.session.job, s.host, "Cropping", 3);
  s.session.job.requestStop();
  const StackReport r = s.run();
  EXPECT_EQ(r.outcome, StackOutcome::Stopped);
  // The Stop flag is still set after the stack returns.
  EXPECT_TRUE(s.session.job.stop());
  EXPECT_EQ(qxtest::filesIn(s.folder), before);
}
