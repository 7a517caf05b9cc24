#include "stacking/LayerLoop.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>

#include "app/Host.h"
#include "app/ImageFiles.h"
#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/pixel/BackgroundStats.h"
#include "stacking/ContrastMap.h"
#include "stacking/DepthScale.h"
#include "stacking/LayerAlignment.h"
#include "stacking/LayerPlan.h"
#include "stacking/MergeLayer.h"
#include "stacking/MergeSequencer.h"

namespace qx {

namespace {

const char* const kStackingCaption = "QUARNEX: Stacking in progress...";

// The size check's message, with the file found to differ and the first layer it was compared
// with on a second line: in a long series the first line alone leaves the user searching.
std::string sizeMismatchText(const std::string& name, const Picture& image, const std::string& firstName,
                             int firstWidth, int firstHeight) {
  return "All images must have the same dimensions!\n" + name + " is " + std::to_string(image.width()) + " x " +
         std::to_string(image.height()) + " pixels, but " + firstName + " is " + std::to_string(firstWidth) + " x " +
         std::to_string(firstHeight) + ".";
}

// The background statistics of the loaded layers. After the first layer (which starts them, in
// the main thread) every layer is added by its contrast task: darkest, brightest and the sums are
// a per-byte minimum, maximum and wrapping 16-bit sum, which do not depend on the order in which
// layers arrive, so this takes the work off the loading thread without changing the result.
struct Statistics {
  std::mutex lock;
  Picture* darkest;
  Picture* brightest;
  BackgroundSums* sums;
  int divisor;
  void add(const Picture& image) {
    std::lock_guard<std::mutex> guard(lock);
    AccumulateBackground(image, *darkest, *brightest, *sums, 1, divisor);
  }
};

// The first-in-first-out queue of pending layers. Its destructor waits for every task still
// running, so an error never frees pictures a task is working on.
class PendingQueue {
 public:
  PendingQueue(Session& s, Host& h, const StackParameters& p, TaskPool& pool, int n)
      : session_(s), host_(h), params_(p), pool_(pool), n_(n) {}
  ~PendingQueue() { awaitAll(); }

  std::size_t size() const { return queue_.size(); }
  bool empty() const { return queue_.empty(); }

  // Starts the contrast task of a loaded layer (which also adds it to `stats`, if given). Unless
  // every step is exported, the task then hands its merge to the sequencer, so the merges run on
  // the pool in queue order while the main thread goes on loading; exported steps need the records
  // exactly as they are after each layer, so then the main thread merges.
  void start(std::shared_ptr<const Picture> image, int depth, int k, double weight, int radius, Statistics* stats) {
    auto layer = std::make_unique<PendingLayer>();
    layer->picture = std::move(image);
    layer->depth = static_cast<std::uint16_t>(depth);
    layer->layerNumber = static_cast<std::uint16_t>(k);
    layer->index = started_++;
    const Picture* source = layer->picture.get();
    Grey8* scores = &layer->scores;
    MergeSequencer* sequencer = mergeInTasks() ? &sequencer_ : nullptr;
    const int index = layer->index, minScore = params_.minScore;
    StackRecords& rec = session_.stack;
    const MergeTargets targets{rec.runningResult, rec.scoreRecord, rec.topPixelImage, rec.topPixelRecord};
    // The map and the merge are split into row bands on the pool: while the main thread loads the
    // next layer only the pool's workers take them, and when it waits for a layer it helps (with a
    // pool that keeps a place for it). The statistics stay in one piece: a thread waiting for its
    // bands may pick up another layer's task, which must not then wait for the lock it holds.
    TaskPool* pool = &pool_;
    layer->task = pool_.run([=] {
      ComputeContrastScores(*source, *scores, weight, radius, pool);
      if (stats) stats->add(*source);
      if (sequencer)
        sequencer->submit(index, [=] { MergeLayer(*source, *scores, depth, minScore, targets, pool); });
    });
    queue_.push_back(std::move(layer));
  }

  // Finishes the oldest pending layer: its merge (layers merge strictly in queue order), then
  // what is shown, exported and counted for it.
  void mergeOldest() {
    std::unique_ptr<PendingLayer> layer = std::move(queue_.front());
    queue_.pop_front();
    layer->task.wait();  // rethrows the task's error
    StackRecords& rec = session_.stack;
    if (mergeInTasks())
      sequencer_.waitMerged(layer->index);
    else
      MergeLayer(*layer->picture, layer->scores, layer->depth, params_.minScore,
                 MergeTargets{rec.runningResult, rec.scoreRecord, rec.topPixelImage, rec.topPixelRecord}, &pool_);
    const int step = n_ - layer->layerNumber + 1;
    layer.reset();  // the layer's pictures are not needed any more
    // What is shown (and exported): the top pixels when at least half of them are mixed into the
    // result, else the composite.
    const Picture& shown = params_.mixInPercent >= 50 ? rec.topPixelImage : rec.runningResult;
    if (params_.exportSteps) writeImage(shown, session_.currentFolder + stepFileName(step), ImageFormat::Bmp);
    {
      // Later layers may be merging meanwhile; the picture shown is whole, if perhaps a layer ahead.
      std::unique_lock<std::mutex> hold;
      if (mergeInTasks()) hold = sequencer_.holdRecords();
      host_.showResult(shown, kStackingCaption);
    }
    host_.jobStep(step, n_);
    lastStep_ = step;
  }

  int lastStep() const { return lastStep_; }
  bool mergeInTasks() const { return !params_.exportSteps; }

  void awaitAll() noexcept {
    for (auto& layer : queue_) {
      try {
        layer->task.wait();
      } catch (...) {
      }
    }
  }

 private:
  Session& session_;
  Host& host_;
  const StackParameters& params_;
  TaskPool& pool_;
  const int n_;
  int lastStep_ = 0;
  int started_ = 0;
  MergeSequencer sequencer_;  // outlives every task: the destructor waits for them first
  std::deque<std::unique_ptr<PendingLayer>> queue_;
};

}  // namespace

int runLayerLoop(Session& session, Host& host, const StackParameters& params, const LayerLoopConfig& config) {
  StackRecords& rec = session.stack;
  const std::vector<PlannedLayer> plan = planLayers(session.list.markedIndices(), params.skipCount);
  const int n = static_cast<int>(plan.size());
  if (n == 0) return 0;
  if (params.aligning() && !config.alignment)
    throw std::logic_error("alignment was asked for, but the layer loop has no alignment step");
  TaskPool& pool = config.pool ? *config.pool : TaskPool::shared();
  const std::size_t workers = static_cast<std::size_t>(std::max(1, config.workerCount));
  const double preferFactor = params.preferFactor();
  const bool accumulate = !rec.backgroundValid;
  const int divisor = groupDivisor(n);
  int statisticsCount = 0;
  Statistics stats{{}, &rec.darkestImage, &rec.brightestImage, &rec.meanAccumulator, divisor};
  int loaded = 0;
  int stackWidth = 0, stackHeight = 0;
  std::string firstName;
  std::shared_ptr<Picture> lastLayer;

  PendingQueue queue(session, host, params, pool, n);
  for (const PlannedLayer& planned : plan) {
    if (session.job.stop()) break;
    if (planned.loaded) {
      auto image = std::make_shared<Picture>();
      const std::string name = session.list.name(planned.listIndex);
      loadPicture(session, name, *image);
      if (loaded == 0) {
        firstName = name;
        stackWidth = image->width();
        stackHeight = image->height();
        rec.runningResult = *image;
        rec.scoreRecord.reset(stackWidth, stackHeight);
        rec.topPixelImage = *image;
        rec.topPixelRecord.reset(stackWidth, stackHeight);
        if (params.aligning()) config.alignment->start(image, params);
        host.showResult(rec.runningResult, kStackingCaption);
      } else {
        if (image->width() != stackWidth || image->height() != stackHeight)
          throw std::runtime_error(sizeMismatchText(name, *image, firstName, stackWidth, stackHeight));
        if (params.aligning()) config.alignment->alignLayer(image, host, session);
      }
      // The first layer starts the statistics here; the others are added by their tasks.
      if (accumulate && statisticsCount == 0)
        AccumulateBackground(*image, rec.darkestImage, rec.brightestImage, rec.meanAccumulator, 0, divisor, &pool);
      while (queue.size() >= workers) queue.mergeOldest();
      queue.start(image, planned.depth, planned.k, LayerWeight(preferFactor, planned.depth), params.contrastRadius,
                  accumulate && statisticsCount > 0 ? &stats : nullptr);
      if (accumulate) ++statisticsCount;
      lastLayer = std::move(image);
      ++loaded;
    }
    host.processEvents();
  }
  while (!queue.empty()) queue.mergeOldest();
  // Skipped layers at the end of the series are done as well.
  if (!session.job.stop() && queue.lastStep() > 0 && queue.lastStep() < n) host.jobStep(n, n);
  if (accumulate && statisticsCount > 0) FinishMean(rec.meanAccumulator, statisticsCount, divisor, rec.meanImage, &pool);
  // CurrentImage ends as the last picture loaded, as if every layer had been loaded into it.
  if (lastLayer) {
    if (lastLayer.use_count() == 1)
      session.loaded.currentImage = std::move(*lastLayer);
    else
      session.loaded.currentImage = *lastLayer;  // still the alignment reference
  }
  return loaded;
}

}  // namespace qx
