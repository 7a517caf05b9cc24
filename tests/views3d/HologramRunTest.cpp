// Whole hologram runs on tiny series written to a scratch folder: the views, the depth picture,
// the layer files, the cloud of an interactive run and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"
#include "support/RandomPictures.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"
#include "views3d/HoloCloud.h"
#include "views3d/Hologram.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kGrey = 100;

// Grey pictures with the target colour (0, 128, 0) in the given rectangles.
struct Rect {
  int x0, y0, x1, y1;  // inclusive
};
Picture greyWithGreen(int w, int h, const std::vector<Rect>& green) {
  Picture p(w, h);
  p.fill(kGrey, kGrey, kGrey);
  for (const Rect& r : green)
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        std::uint8_t* px = p.pixel(x, y);
        px[0] = 0, px[1] = 128, px[2] = 0;
      }
  return p;
}

class Series {
 public:
  explicit Series(const std::string& name) : folder_(qxtest::scratchDir(name)) {
    session.currentFolder = folder_.string() + "/";
    session.naming.saveAsExtension = ".bmp";
  }
  void add(const Picture& p, bool marked = true) {
    const std::string name = "layer_" + std::to_string(session.list.count()) + ".bmp";
    writeImage(p, (folder_ / name).string(), ImageFormat::Bmp);
    session.list.append({name, marked});
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::uint8_t> bytes(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  Session session;
  qxtest::TestHost host;

 private:
  fs::path folder_;
};

struct RecordingDisplay : Views3dDisplay {
  int clouds = 0;
  std::vector<std::string> resultCaptions, imageCaptions;
  void showResultView(const Picture&, const std::string& caption, ResultZoomRule, int, int) override {
    resultCaptions.push_back(caption);
  }
  void showImageView(const Picture&, const std::string& caption) override { imageCaptions.push_back(caption); }
  bool showCloud(const HoloCloud&) override {
    ++clouds;
    return true;
  }
};

// A pixel of a 32-bit BMP file (bottom-up rows, 54-byte header): blue, green, red, alpha.
std::array<int, 4> bmp32Pixel(const std::vector<std::uint8_t>& file, int w, int h, int x, int y) {
  const std::size_t at = 54 + (std::size_t(h - 1 - y) * w + x) * 4;
  return {file[at], file[at + 1], file[at + 2], file[at + 3]};
}

std::array<int, 3> pixelOf(const Picture& p, int x, int y) {
  const std::uint8_t* px = p.pixel(x, y);
  return {px[0], px[1], px[2]};
}

HologramRun targetColourRun(const HologramFields& fields) {
  HologramRun run;
  run.fields = &fields;
  run.projection.stereo = false;
  run.projection.background = ProjectionBackground::Colour;
  run.projection.colourB = 50, run.projection.colourG = 60, run.projection.colourR = 70;
  run.projection.stackImageCount = 3;
  return run;
}

// Three 40 x 40 layers, target colour green with tolerance 20 (minimum score 235), all angles 0:
// every pixel lands on its own place (rows 10..30 can be drawn), so the kept pixels can be read
// off the view. Image 0 is green at (10..19, 10..19), image 1 at (20..29, 10..29), image 2 at
// (20..29, 20..29), where it ties with image 1. Visiting goes from the last layer to the first.
TEST(HologramRun, GoldenTargetColourRun) {
  Series s("holo_golden");
  s.add(greyWithGreen(40, 40, {{10, 10, 19, 19}}));
  s.add(greyWithGreen(40, 40, {{20, 10, 29, 29}}));
  s.add(greyWithGreen(40, 40, {{20, 20, 29, 29}}));
  HologramFields fields;
  fields.basis = HologramBasis::TargetColour;
  fields.saveDepthMap = true;
  fields.exportLayers = true;
  RecordingDisplay display;
  HoloCloud cloud;
  const HologramViews views = runHologram(s.session, s.host, display, targetColourRun(fields), cloud);
  ASSERT_EQ(views.error, "");
  EXPECT_FALSE(views.stopped);
  EXPECT_TRUE(views.left.empty());

  // (15, 15): only image 0 is green; kept in layer 0, the last handled, whose next neighbour is the
  // background colour: (grey + 4 green + background + 3) div 6.
  EXPECT_EQ(pixelOf(views.right, 15, 15), (std::array<int, 3>{(100 + 0 + 50 + 3) / 6, (100 + 512 + 60 + 3) / 6,
                                                              (100 + 0 + 70 + 3) / 6}));  // 25, 112, 28
  // (25, 15): image 1 between two grey layers.
  EXPECT_EQ(pixelOf(views.right, 25, 15), (std::array<int, 3>{33, 119, 33}));
  // (25, 25): equal scores in layers 2 and 1: layer 2 (tie with its next) rejects it, layer 1 (tie
  // with its previous) keeps it, blended with green before and grey after.
  EXPECT_EQ(pixelOf(views.right, 25, 25), (std::array<int, 3>{17, 123, 17}));
  // Nothing kept: the background colour.
  EXPECT_EQ(pixelOf(views.right, 32, 12), (std::array<int, 3>{50, 60, 70}));
  // Square corners score 231 (five grey neighbours): below the minimum.
  EXPECT_EQ(pixelOf(views.right, 10, 10), (std::array<int, 3>{50, 60, 70}));

  // The depth picture: layer 1 handled second shares index 255 with the first, layer 0 gets
  // round(2 x 255 / 3) = 170; mid grey where nothing was placed.
  EXPECT_EQ(pixelOf(views.depthMapRight, 25, 15), (std::array<int, 3>{128, 0, 0}));
  EXPECT_EQ(pixelOf(views.depthMapRight, 15, 15), (std::array<int, 3>{43, 85, 0}));
  EXPECT_EQ(pixelOf(views.depthMapRight, 32, 12), (std::array<int, 3>{127, 127, 127}));

  // Saved, listed at the top and shown; the view goes to the result window.
  EXPECT_EQ(views.savedDepthMapName, "qnHoloMap_rad1_min45_y0.bmp");
  EXPECT_EQ(s.session.list.name(0), "qnHoloMap_rad1_min45_y0.bmp");
  EXPECT_FALSE(s.session.list.marked(0));
  EXPECT_EQ(readImage(s.session.currentFolder + views.savedDepthMapName), views.depthMapRight);
  EXPECT_EQ(display.resultCaptions, (std::vector<std::string>{"QUARNEX  H o l o g r a m"}));
  EXPECT_EQ(display.imageCaptions, (std::vector<std::string>{"QUARNEX: qnHoloMap_rad1_min45_y0.bmp"}));

  // One file per layer with its own kept pixels only, in the layer's own colour.
  const auto layer1 = s.bytes("Rad1_Min45_Layer_001.bmp");
  ASSERT_EQ(layer1.size(), 54u + 40 * 40 * 4);
  EXPECT_EQ(layer1[28], 32);  // bits per pixel
  EXPECT_EQ(bmp32Pixel(layer1, 40, 40, 25, 15), (std::array<int, 4>{0, 128, 0, 85}));
  EXPECT_EQ(bmp32Pixel(layer1, 40, 40, 15, 15), (std::array<int, 4>{0, 0, 0, 85}));
  const auto layer0 = s.bytes("Rad1_Min45_Layer_000.bmp");
  EXPECT_EQ(bmp32Pixel(layer0, 40, 40, 15, 15), (std::array<int, 4>{0, 128, 0, 0}));
  EXPECT_EQ(bmp32Pixel(layer0, 40, 40, 25, 15), (std::array<int, 4>{0, 0, 0, 0}));
  // Layer 2 lost all its pixels to layer 1.
  const auto layer2 = s.bytes("Rad1_Min45_Layer_002.bmp");
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(bmp32Pixel(layer2, 40, 40, x, y), (std::array<int, 4>{0, 0, 0, 170}));
}

// Export layers with radius 1, minimum 45 and twelve images: twelve files with alpha 0 .. 234.
TEST(HologramRun, ExportsOneFilePerLayer) {
  Series s("holo_export");
  std::mt19937 rng(7);
  for (int i = 0; i < 12; ++i) s.add(qxtest::randomPicture(12, 10, rng));
  HologramFields fields;
  fields.exportLayers = true;
  HologramRun run;
  run.fields = &fields;
  run.projection.background = ProjectionBackground::Colour;
  run.projection.stackImageCount = 12;
  Views3dDisplay display;
  HoloCloud cloud;
  const HologramViews views = runHologram(s.session, s.host, display, run, cloud);
  ASSERT_EQ(views.error, "");
  const int alphas[12] = {0, 21, 42, 64, 85, 106, 128, 149, 170, 191, 212, 234};
  for (int k = 0; k < 12; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "Rad1_Min45_Layer_%03d.bmp", k);
    const auto file = s.bytes(name);
    ASSERT_EQ(file.size(), 54u + 12 * 10 * 4) << name;
    EXPECT_EQ(bmp32Pixel(file, 12, 10, 5, 5)[3], alphas[k]) << name;
  }
  EXPECT_EQ(s.files().size(), 24u);  // the pictures and the layers; no depth picture asked for
  EXPECT_EQ(s.host.jobSteps.back(), (std::pair<int, int>{12, 12}));
}

// An interactive run of seven images in bunches of three: every image is green in its own pair of
// columns (2 + 2j, 3 + 2j), so the merged layers keep each pixel from its own image, and the cloud
// holds it at depth 16 x (layer x 3 + position in the bunch) = 16 j.
TEST(HologramRun, InteractiveBunchedRunFillsTheCloud) {
  Series s("holo_cloud");
  for (int j = 0; j < 7; ++j) s.add(greyWithGreen(20, 20, {{2 + 2 * j, 2, 3 + 2 * j, 17}}));
  HologramFields fields;
  fields.basis = HologramBasis::TargetColour;
  fields.bunch = "3";
  HologramRun run;
  run.fields = &fields;
  run.interactive = true;
  RecordingDisplay display;
  HoloCloud cloud;
  const HologramViews views = runHologram(s.session, s.host, display, run, cloud);
  ASSERT_EQ(views.error, "");
  EXPECT_EQ(display.clouds, 1);
  EXPECT_EQ(cloud.width, 20);
  EXPECT_EQ(cloud.layers, 7);
  EXPECT_EQ(cloud.stride, 1);
  EXPECT_TRUE(views.right.empty());
  std::map<std::pair<int, int>, int> depthAt;
  for (int i = 0; i < cloud.count; ++i) depthAt[{cloud.x[i], cloud.y[i]}] = cloud.depth[i];
  for (int j = 0; j < 7; ++j)
    for (int x : {2 + 2 * j, 3 + 2 * j}) {
      const auto found = depthAt.find(std::make_pair(x, 10));
      ASSERT_NE(found, depthAt.end()) << "column " << x;
      EXPECT_EQ(found->second, 16 * j) << "column " << x;
    }
  EXPECT_EQ(s.host.jobSteps.size(), 3u);  // three layers
}

TEST(HologramRun, RefusesFewerThanTwoMarkedAndWritesNothing) {
  Series s("holo_one");
  s.add(greyWithGreen(20, 20, {}));
  s.add(greyWithGreen(20, 20, {}), false);
  HologramFields fields;
  fields.saveDepthMap = true;
  fields.exportLayers = true;
  HologramRun run;
  run.fields = &fields;
  run.projection.background = ProjectionBackground::Colour;
  RecordingDisplay display;
  HoloCloud cloud;
  cloud.reset(5, 5, 2, 1);
  cloud.add(1, 1, 0, 1, 1, 1);
  const HologramViews views = runHologram(s.session, s.host, display, run, cloud);
  EXPECT_EQ(views.error, "Missing marked images");
  EXPECT_EQ(s.files(), (std::vector<std::string>{"layer_0.bmp", "layer_1.bmp"}));
  EXPECT_EQ(s.session.list.count(), 2);
  EXPECT_EQ(cloud.count, 1);
  EXPECT_TRUE(display.resultCaptions.empty());
  EXPECT_TRUE(views.right.empty());
}

TEST(HologramRun, PicturesOfDifferentSizesOrAMissingBackgroundEndTheRun) {
  Series s("holo_sizes");
  s.add(greyWithGreen(20, 20, {}));
  s.add(greyWithGreen(20, 18, {}));
  s.add(greyWithGreen(20, 20, {}));
  HologramFields fields;
  fields.saveDepthMap = true;
  HologramRun run;
  run.fields = &fields;
  run.projection.background = ProjectionBackground::Colour;
  Views3dDisplay display;
  HoloCloud cloud;
  HologramViews views = runHologram(s.session, s.host, display, run, cloud);
  EXPECT_NE(views.error.find("differ in size"), std::string::npos) << views.error;
  EXPECT_TRUE(views.right.empty());
  EXPECT_EQ(s.files().size(), 3u);

  // The Mean background needs the stack's background picture of the same size.
  s.session.list.setMarked(1, false);
  run.projection.background = ProjectionBackground::Mean;
  views = runHologram(s.session, s.host, display, run, cloud);
  EXPECT_NE(views.error.find("background picture"), std::string::npos) << views.error;
  s.session.stack.backgroundImage = greyWithGreen(20, 20, {});
  views = runHologram(s.session, s.host, display, run, cloud);
  EXPECT_EQ(views.error, "");
  EXPECT_EQ(views.right.width(), 20);
}

TEST(HologramRun, AStopRequestEndsTheRunAfterTheLayerAndSavesNothing) {
  Series s("holo_stop");
  for (int j = 0; j < 4; ++j) s.add(greyWithGreen(20, 20, {{2 + 2 * j, 2, 3 + 2 * j, 17}}));
  HologramFields fields;
  fields.saveDepthMap = true;
  HologramRun run;
  run.fields = &fields;
  run.projection.background = ProjectionBackground::Colour;
  s.host.onProcessEvents = [&](int call) {
    if (call == 1) s.session.job.requestStop();
  };
  RecordingDisplay display;
  HoloCloud cloud;
  const HologramViews views = runHologram(s.session, s.host, display, run, cloud);
  EXPECT_EQ(views.error, "");
  EXPECT_TRUE(views.stopped);
  EXPECT_EQ(s.host.jobSteps.size(), 1u);
  EXPECT_EQ(s.files().size(), 4u);
  EXPECT_TRUE(display.resultCaptions.empty());
}

}  // namespace
}  // namespace qx
