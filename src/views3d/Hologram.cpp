/*
 * Runs hologram stacking through one HologramRunner. execute checks the inputs, builds the layer
 * plan and slides a window of three slots over the layers, loading and scoring the next layer
 * before the current one is handled. handleLayer gets the kept pixels from keepPixels and sends
 * each one to the HologramPlacer (projected views and depth maps) or, in interactive runs, to the
 * HoloCloud. With "Export layers" it also writes one picture per layer. runHologram turns any
 * std::exception into `error` and drops every picture whenever `error` is set.
 */
#include "views3d/Hologram.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "app/ImageFiles.h"
#include "imaging/TaskPool.h"
#include "stacking/DepthPalette.h"
#include "views3d/HoloCloud.h"
#include "views3d/HologramKeep.h"
#include "views3d/HologramLayers.h"
#include "views3d/HologramPlacement.h"
#include "views3d/HologramScores.h"
#include "views3d/HologramSettings.h"
#include "views3d/LayerExport.h"

namespace qx {

std::string hologramDepthMapName(const HologramFields& fields, const std::string& yText, int patchValue,
                                 int preferValue) {
  // Example: radius text "3", minimum "20", Y "0", patch 2 and preference -1 give
  // qnHoloMap_rad3_min20_y0_p2_Lo1.
  std::string name = "qnHoloMap_rad" + fields.filterRadius + "_min" + fields.minContrast + "_y" + yText;
  if (patchValue != 0) name += "_p" + std::to_string(patchValue);
  if (preferValue < 0) name += "_Lo" + std::to_string(-preferValue);
  else if (preferValue > 0) name += "_Hi" + std::to_string(preferValue);
  return name;
}

namespace {

// A field text that goes into a file name written into the current folder; one holding a path
// separator would put the file elsewhere, so the value read stands in for it.
std::string nameText(const std::string& text, int value) {
  return text.find_first_of("/\\") == std::string::npos ? text : std::to_string(value);
}

// One hologram run: its settings, the sliding window of three layers and the outputs.
class HologramRunner {
 public:
  HologramRunner(Session& session, Host& host, Views3dDisplay& display, const HologramRun& run, HoloCloud& cloud,
                 HologramViews& views)
      : session_(session), host_(host), display_(display), run_(run), fields_(*run.fields), cloud_(cloud),
        views_(views) {}

  void execute();

 private:
  void prepareOutputs();
  void projectBackgroundAtMidDepth();
  void loadAndScore(int visit, HologramLayer& layer);
  void handleLayer(const WindowLayer& previous, const HologramLayer& current, const WindowLayer& next, int k,
                   int handled);
  void finish();

  Session& session_;
  Host& host_;
  Views3dDisplay& display_;
  const HologramRun& run_;
  const HologramFields& fields_;
  HoloCloud& cloud_;
  HologramViews& views_;

  // The number of marked entries, read once at the start of execute; it sizes the depth colours
  // and caps interactive depths.
  int marked_ = 0;
  int radius_ = 1;
  int minScore_ = 45;
  // Built only once the marked indices, angles and picture size are known, hence optional.
  std::optional<HologramLayerPlan> plan_;
  // Both start at 0 so that the first loaded picture sets them.
  int width_ = 0, height_ = 0;
  ProjectionRun projection_;
  std::optional<HologramPlacer> placer_;
  Picture background_;           // the neighbour picture of the first and last layer
  // Points at background_ or at the session's background image; it stands in for the missing
  // neighbour of the first and last layer.
  const Picture* neighbour_ = nullptr;
  Picture layerCanvas_;          // "Export layers"
};

void HologramRunner::execute() {
  marked_ = session_.markedCount();
  if (marked_ < 2) {
    views_.error = "Missing marked images";
    return;
  }
  const ProjectionSettings& settings = run_.projection;
  for (const double angle : {settings.xAngle, settings.yAngle, settings.zAngle, settings.viewingAngle}) {
    if (!std::isfinite(angle)) {
      views_.error = "The rotation angles must be numbers.";
      return;
    }
  }
  radius_ = hologramRadius(fields_.filterRadius);
  minScore_ = hologramMinScore(fields_);
  // Only interactive runs bunch images; projected runs always use one image per layer.
  const int bunch = run_.interactive ? hologramBunch(fields_.bunch) : 1;
  // Far layers first, so that near ones cover them. The order depends on the angles only.
  const ProjectionRun angles = makeProjectionRun(settings, 1, 1);
  // The projection is made at 1 x 1 only to read the cosines whose product sign picks the visiting
  // direction.
  const bool backwards = angles.cosX * angles.cosY > 0;
  plan_.emplace(session_.list.markedIndices(), bunch, backwards);
  const int layers = plan_->layerCount();

  HologramLayer slots[3];
  int current = 0;
  // Loaded before prepareOutputs, because loading sets width_ and height_, which size every
  // output.
  loadAndScore(0, slots[current]);
  prepareOutputs();
  // An output error (background size, perspective) ends the run before anything is projected.
  if (!views_.error.empty()) return;
  if (!run_.interactive && settings.background == ProjectionBackground::Mean) projectBackgroundAtMidDepth();

  // The slot after `current` holds the all-zero scores of the first layer's missing neighbour.
  int previous = 2;
  slots[previous].scores.reset(width_, height_);
  WindowLayer before{neighbour_, &slots[previous].scores};
  for (int visit = 0; visit < layers; ++visit) {
    // The three slot indices sum to 3, so this is the free slot: current 0 and previous 2 give 1,
    // then 1 and 0 give 2, then 2 and 1 give 0.
    const int next = 3 - current - previous;
    WindowLayer after;
    if (visit + 1 < layers) {
      loadAndScore(visit + 1, slots[next]);
      after = {&slots[next].picture, &slots[next].scores};
    } else {
      // After the last layer nothing is loaded; the slot's old picture is dropped and the
      // neighbour with zero scores follows.
      slots[next].picture = Picture();
      slots[next].scores.reset(width_, height_);
      after = {neighbour_, &slots[next].scores};
    }
    // layerIndex maps the visit to k, reversed when backwards; the handled count starts at 1.
    handleLayer(before, slots[current], after, plan_->layerIndex(visit), visit + 1);
    host_.jobStep(visit + 1, layers);
    host_.processEvents();
    // Returning here skips finish, so no depth map is saved and the cloud is not shown.
    if (session_.job.stop()) {
      views_.stopped = true;
      return;
    }
    // The handled slot becomes the previous one; the old previous slot is where the next visit
    // loads.
    before = {&slots[current].picture, &slots[current].scores};
    previous = current;
    current = next;
  }
  finish();
}

void HologramRunner::loadAndScore(int visit, HologramLayer& layer) {
  loadHologramLayer(session_, *plan_, plan_->imagesOf(visit), layer, width_, height_);
  if (fields_.basis == HologramBasis::TargetColour) {
    targetColourScores(layer.picture, fields_.target, layer.scores);
  } else {
    // Sharp-area scores are weighted by the preference and the layer's list index; target-colour
    // scores ignore both.
    const double weight = hologramLayerWeight(run_.preferValue, layer.listIndex, marked_);
    sharpAreaScores(layer.picture, layer.scores, weight, radius_, &TaskPool::shared());
  }
  resizePatches(layer.scores, run_.patchValue, minScore_);
}

void HologramRunner::prepareOutputs() {
  const ProjectionSettings& settings = run_.projection;
  const Picture& stackBackground = session_.stack.backgroundImage;
  // The session's background image is used only at the layers' exact size.
  const bool backgroundFits = stackBackground.width() == width_ && stackBackground.height() == height_;
  if (settings.background == ProjectionBackground::Colour) {
    background_.reset(width_, height_);
    // Colours are passed blue, green, red, the pictures' byte order.
    background_.fill(settings.colourB, settings.colourG, settings.colourR);
    neighbour_ = &background_;
  } else if (backgroundFits) {
    neighbour_ = &stackBackground;
  } else if (run_.interactive) {
    // The cloud has no canvas; the edge layers are blended with black.
    background_.reset(width_, height_);
    neighbour_ = &background_;
  } else {
    views_.error = "The background picture does not match the pictures (" + std::to_string(width_) + " x " +
                   std::to_string(height_) + "); stack them first or choose a background colour.";
    return;
  }
  if (fields_.exportLayers) layerCanvas_.reset(width_, height_);
  if (run_.interactive) {
    // Interactive runs stop here: no projection, views or placer are made.
    cloud_.reset(width_, height_, marked_, HoloCloud::strideFor(width_, height_));
    return;
  }
  projection_ = makeProjectionRun(settings, width_, height_);
  if (projection_.perspective > 0.001 && projection_.zAxis == 0) {
    views_.error = "Perspective needs a Z axis of at least one pixel.";
    return;
  }
  // The views start as copies of the neighbour, so pixels no layer covers show the background.
  views_.right = *neighbour_;
  if (projection_.stereo) views_.left = views_.right;
  HologramCanvas canvas{&views_.right, projection_.stereo ? &views_.left : nullptr, nullptr, nullptr};
  if (fields_.saveDepthMap) {
    views_.depthMapRight.reset(width_, height_);
    // Depth maps start mid grey, 0x7F per channel.
    views_.depthMapRight.fill(0x7F, 0x7F, 0x7F);
    canvas.depthRight = &views_.depthMapRight;
    if (projection_.stereo) {
      views_.depthMapLeft = views_.depthMapRight;
      canvas.depthLeft = &views_.depthMapLeft;
    }
  }
  // Depth values count in the images of the last stack; without one, in this run's images.
  const int depthScale = settings.stackImageCount > 0 ? settings.stackImageCount : marked_;
  placer_.emplace(projection_, depthScale, canvas);
}

void HologramRunner::projectBackgroundAtMidDepth() {
  // The same colour index as the first two layers handled, hologramDepthIndex(marked_, marked_).
  const auto& colour = DepthPalette()[static_cast<std::size_t>(hologramDepthIndex(marked_, marked_))];
  // Whole-number division before the conversion: 5 images give 2.0.
  const double mid = marked_ / 2;
  for (int y = 1; y <= height_ - 1; ++y) {
    const std::uint8_t* row = neighbour_->row(y);
    // Only the Mean background of projected runs is placed, before any layer is handled.
    for (int x = 2; x <= width_ - 2; ++x) placer_->place(x, y, mid, row + 3 * x, colour.data());
  }
}

void HologramRunner::handleLayer(const WindowLayer& previous, const HologramLayer& current, const WindowLayer& next,
                                 int k, int handled) {
  // The first two layers handled share the deepest colour; each later one steps one image nearer.
  const int remaining = marked_ - std::max(0, handled - 2);
  const auto& depthColour = DepthPalette()[static_cast<std::size_t>(hologramDepthIndex(remaining, marked_))];
  const bool exporting = fields_.exportLayers;
  if (exporting) layerCanvas_.fill(0, 0, 0);
  const WindowLayer own{&current.picture, &current.scores};
  // Set by cloud_.reset and used only in interactive runs.
  const int stride = cloud_.stride;
  const int bunch = plan_->bunch();
  // The last image's depth in sixteenths, the cap for bunched depths.
  const int deepest = 16 * (marked_ - 1);
  keepPixels(previous, own, next, minScore_, radius_,
             [&](int x, int y, const std::uint8_t* blended, const std::uint8_t* ownColour) {
               if (exporting) std::copy(ownColour, ownColour + 3, layerCanvas_.pixel(x, y));
               if (!run_.interactive) {
                 placer_->placeKept(x, y, k, blended, depthColour.data());
                 return;
               }
               // Only grid pixels enter the cloud: with stride 2, every other column of every
               // other row.
               if (x % stride != 0 || y % stride != 0) return;
               int depth = 16 * k;
               if (bunch > 1) {
                 const int position = current.bunchPosition[std::size_t(y) * width_ + x];
                 // Example: bunch 3, k 2, position 1 gives 16 x (6 + 1) = 112, capped at deepest.
                 depth = std::min(16 * (k * bunch + position), deepest);
               }
               // blended is blue, green, red; the cloud takes red, green, blue.
               cloud_.add(x, y, depth, blended[2], blended[1], blended[0]);
             });
  if (!exporting) return;
  // The exported layer holds the unblended colours of kept pixels on black, refilled for every
  // layer.
  closeLayerGaps(layerCanvas_);
  const std::string name = layerFileName(nameText(fields_.filterRadius, radius_),
                                         nameText(fields_.minContrast, hologramMinContrast(fields_.minContrast)), k);
  // The alpha depends on k and marked_; the file goes into the current folder.
  writeBmpWithAlpha(layerCanvas_, layerAlpha(k, marked_), session_.currentFolder + name);
}

void HologramRunner::finish() {
  if (run_.interactive) {
    // Interactive runs end by handing the cloud to the display; nothing is saved.
    display_.showCloud(cloud_);
    return;
  }
  display_.showResultView(views_.right, "QUARNEX  H o l o g r a m", ResultZoomRule::Keep, width_, height_);
  if (!fields_.saveDepthMap) return;
  // The trailing "." stands for the extension savePicture replaces, so a Y text such as "7.5" is
  // kept whole.
  const std::string name = hologramDepthMapName(fields_, run_.yText, run_.patchValue, run_.preferValue);
  views_.savedDepthMapName = savePicture(session_, views_.depthMapRight, name + ".", {.exactName = true});
  display_.showImageView(views_.depthMapRight, "QUARNEX: " + views_.savedDepthMapName);
  // Only a name not yet listed is added, at the top, and the host is told.
  if (session_.list.isNewEntry(views_.savedDepthMapName)) {
    session_.list.insert(0, {views_.savedDepthMapName, false});
    host_.listChanged();
  }
}

}  // namespace

HologramViews runHologram(Session& session, Host& host, Views3dDisplay& display, const HologramRun& run,
                          HoloCloud& cloud) {
  HologramViews views;
  // The runner's constructor dereferences run.fields, so a null pointer ends the run here.
  if (!run.fields) {
    views.error = "Hologram stacking needs the dialog's hologram fields.";
    return views;
  }
  try {
    HologramRunner(session, host, display, run, cloud, views).execute();
  } catch (const std::exception& e) {
    // Load failures and size mismatches arrive here as exceptions and become the error text.
    views.error = e.what();
  }
  // With any error, from a check or an exception, no partial picture is returned.
  if (!views.error.empty()) {
    views.right = Picture();
    views.left = Picture();
    views.depthMapRight = Picture();
    views.depthMapLeft = Picture();
  }
  return views;
}

}  // namespace qx
