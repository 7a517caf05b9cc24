#include "stacking/DoStacking.h"

#include <exception>
#include <optional>

#include "alignment/AlignCommand.h"
#include "app/Host.h"
#include "app/ImageFiles.h"
#include "app/ResultNaming.h"
#include "app/ScopedJob.h"
#include "app/Session.h"
#include "imaging/TaskPool.h"
#include "stacking/Background.h"
#include "stacking/CombineResult.h"
#include "stacking/Compositing.h"
#include "stacking/LayerAlignment.h"
#include "stacking/LayerLoop.h"
#include "stacking/Overlay.h"
#include "stacking/PatchResize.h"
#include "stacking/SuppressLowScores.h"

namespace qx {

namespace {

// Written onto the overlay picture in the image window, at its top-left corner.
const char* const kOverlayLabel = " Overlay: Stacked image + depth map ";

void combine(Session& s, const StackParameters& p, TaskPool& pool) {
  StackRecords& rec = s.stack;
  CombineResult(rec.runningResult, rec.scoreRecord, p.preferFactor(), rec.resultImage, rec.depthRecord, &pool);
}

// The steps after the combination that work on the depth record and the result: the
// suppression of low scores, the patch change and FinishStack.
void postProcess(Session& s, Host& host, const StackParameters& p, TaskPool& pool) {
  StackRecords& rec = s.stack;
  if (p.minScore > 0) SuppressLowScores(rec.depthRecord, p.minScore);
  if (p.patchValue != 0 && p.minScore > 3) PatchResize(rec.depthRecord, p.patchValue, p.minScore);
  FinishStack(FinishStackParams{p.minScore, p.depthSmoothFactor, p.contrastRadius, p.mixInPercent}, rec.depthRecord,
              rec.resultImage, rec.backgroundImage, rec.topPixelRecord, rec.topPixelImage, rec.depthMapImage, &pool);
  host.showResult(rec.resultImage, "QUARNEX: R e s u l t");
}

// BuildBackground from the statistics of the loaded layers (or the last marked entry, or the
// target colour).
void buildBackground(Session& s, const StackParameters& p) {
  StackRecords& rec = s.stack;
  BackgroundSources sources;
  sources.darkest = &rec.darkestImage;
  sources.brightest = &rec.brightestImage;
  sources.mean = &rec.meanImage;
  sources.colour = {p.backgroundColour.blue, p.backgroundColour.green, p.backgroundColour.red};
  if (p.backgroundMode == BackgroundMode::LastImage) {
    const std::vector<int> marked = s.list.markedIndices();
    loadPicture(s, s.list.name(marked.back()));
    sources.lastImage = &s.loaded.currentImage;
  }
  rec.backgroundImage = BuildBackground(p.backgroundMode, sources, rec.resultImage.width(),
                                        rec.resultImage.height());
  rec.backgroundValid = true;
}

}  // namespace

StackReport DoStacking(Session& s, Host& host, const StackParameters& p, const StackRunOptions& options) {
  StackReport report;
  if (s.markedCount() <= 1) return report;
  StackRecords& rec = s.stack;
  TaskPool& pool = options.pool ? *options.pool : TaskPool::shared();
  const int workers = options.workerCount > 0 ? options.workerCount : stackWorkerCount(TaskPool::hardwareThreads());
  try {
    if (options.livePreviewRefresh) {
      combine(s, p, pool);
      postProcess(s, host, p, pool);
      report.outcome = StackOutcome::Done;
      return report;
    }
    // A Stop pressed for a job that is still running stays for that job.
    if (!s.job.timerRunning) s.job.stopRequested = false;
    s.naming.originalNamePart = originalNamePartFor(s, s.options.subfolderMode);

    if (!rec.stackValid && p.alignMode == AlignMode::Twice) {
      // 2x: the align command writes aligned "xy" files into the list first; the layer loop then
      // aligns them once more on the fly.
      if (options.alignCommand)
        options.alignCommand();
      else
        alignMarkedImages(s, host, AlignOptions{p.resizeAlign, p.rotationAlign});
      if (s.job.stop()) {
        report.outcome = StackOutcome::Stopped;
        return report;
      }
    }
    const int n = s.markedCount();
    if (n <= 1) return report;
    const ResultNameParts parts{resultNameParameters(p), p.saveDepthMap};
    if (options.saveResults && !s.naming.nameWithTimeStamp) {
      // A result that could not be written is refused now, not after the whole stack (with a
      // time stamp the names are only known when the files are written, and checked then).
      settleOriginalSaveFormat(s);
      checkResultNames(s, resultNames(parts, s.naming, {}), p.saveDepthMap);
    }
    // Ends before the error box when something throws.
    ScopedJob job(s.job, host, "Stacking", n);
    s.currentOperation = Operation::FocusStacking;

    if (!rec.stackValid) {
      LayerAlignment alignment;
      // The layer pass gets a pool of its own: `workers` threads in the background and the main
      // thread helping whenever it waits for a layer instead of loading one.
      std::optional<TaskPool> loopPool;
      if (!options.pool) loopPool.emplace(workers, true);
      report.layersLoaded =
          runLayerLoop(s, host, p, LayerLoopConfig{workers, loopPool ? &*loopPool : &pool, &alignment});
    }
    if (s.job.stop()) {
      // The composite so far stays on show; nothing is combined or written, and the next run
      // loads every image again.
      report.outcome = StackOutcome::Stopped;
      job.ready();
      return report;
    }

    combine(s, p, pool);
    buildBackground(s, p);
    postProcess(s, host, p, pool);

    if (options.simpleMode) {
      const std::vector<int> marked = s.list.markedIndices();
      loadPicture(s, s.list.name(marked.front()));
      host.showImage(s.loaded.currentImage, s.loaded.lastLoadedName);
    } else if (options.showOverlay) {
      rec.overlayImage = rec.resultImage;
      makeOverlay(rec.overlayImage, rec.depthMapImage, &pool);
      host.showLabelledImage(rec.overlayImage, kOverlayLabel);
    }
    rec.stackValid = true;

    const ResultNames names = saveStackResults(s, host, parts, !options.saveResults);
    if (options.saveResults) {
      report.written.push_back(s.currentFolder + names.result);
      if (p.saveDepthMap) report.written.push_back(s.currentFolder + names.depthMap);
    }
    s.list.select(0);
    rec.resultExists = true;
    rec.depthMapExists = true;
    rec.stackImageCount = n;
    job.ready();
    report.outcome = StackOutcome::Done;
  } catch (const std::exception& e) {
    report.outcome = StackOutcome::Failed;
    report.error = e.what();
    host.errorBox(report.error);
  }
  return report;
}

}  // namespace qx
