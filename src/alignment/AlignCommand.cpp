#include "alignment/AlignCommand.h"

#include <chrono>
#include <exception>
#include <thread>

#include "alignment/AlignChain.h"
#include "alignment/AlignTasks.h"
#include "app/ImageFiles.h"
#include "app/ScopedJob.h"
#include "imaging/TaskPool.h"

namespace qx {

std::function<void()> MakeListboxUpdater(Session& session, Host& host, int idx, ListEntry entry) {
  return [&session, &host, idx, entry = std::move(entry)] {
    // Updates that arrive after a stop are dropped: the list keeps the unaligned entries.
    if (session.job.stop()) return;
    if (idx < 0 || idx >= session.list.count()) return;
    session.list.replace(idx, entry);
    host.listChanged();
  };
}

AlignCommandResult alignMarkedImages(Session& session, Host& host, const AlignOptions& options) {
  AlignCommandResult result;
  const int n = session.markedCount();
  const int ref = FindAlignReference(session.list);
  if (n < 2 || ref < 0) {
    // Only reachable through a stale shortcut; the walk would leave the list.
    host.information(kMarkTwoImagesMessage);
    return result;
  }
  // (The stacking engine's own alignment state is reset by the next stack at its first image.)

  // The reference is written unchanged as the chain's start, so the list holds "xy" files only.
  const std::string refName = session.list.name(ref);
  loadPicture(session, refName);
  savePicture(session, session.loaded.currentImage, "xy" + refName);
  session.list.replace(ref, {session.lastSavedName(), true});
  host.listChanged();

  session.view.resultZoom = session.view.imageZoom;
  host.showResult(session.loaded.currentImage, kAlignInProgressCaption);
  ScopedJob job(session.job, host, "Alignment", n);

  const AlignChains chains = BuildAlignChains(session.list, ref);
  session.alignDiag.reset();
  detail::ChainContext upperCtx, lowerCtx;
  for (detail::ChainContext* ctx : {&upperCtx, &lowerCtx}) {
    ctx->session = &session;
    ctx->host = &host;
    ctx->options = options;
    ctx->folder = session.currentFolder;
    ctx->limits = session.decodeLimits;
  }
  auto runUpper = detail::MakeChainRunner(upperCtx, chains.upper, refName);
  auto runLower = detail::MakeChainRunner(lowerCtx, chains.lower, refName);
  upperCtx.state = "WaitingToRun";
  TaskHandle upper = TaskPool::shared().run(std::move(runUpper));
  RegisterAlignTask(upper);
  lowerCtx.state = "WaitingToRun";
  TaskHandle lower = TaskPool::shared().run(std::move(runLower));
  RegisterAlignTask(lower);

  // The main thread keeps the windows alive: queued list updates run here, and Stop works.
  int shownDone = -1;
  auto recordStates = [&] {
    session.alignDiag.chainUpper = upperCtx.state.load();
    session.alignDiag.chainLower = lowerCtx.state.load();
  };
  while (!(upper.finished() && lower.finished())) {
    recordStates();
    host.processEvents();
    const int done = session.alignDiag.imagesFinished.load();
    // The reference was written before the chains started, so it counts as done.
    if (done != shownDone) host.jobStep((shownDone = done) + 1, n);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  recordStates();
  for (TaskHandle* task : {&upper, &lower}) {
    try {
      task->wait();
    } catch (const std::exception& e) {
      if (result.chainError.empty()) result.chainError = e.what();
    } catch (...) {
      if (result.chainError.empty()) result.chainError = "unknown error";
    }
  }
  if (!result.chainError.empty()) host.information(kAlignChainErrorPrefix + result.chainError);

  ForgetAlignTasks();
  job.ready();
  host.showResult(session.loaded.currentImage, kAlignDoneCaption);
  host.listChanged();
  session.stack.stackValid = false;
  session.stack.backgroundValid = false;
  result.completed = true;
  return result;
}

AlignCommandResult alignMarkedImagesClicked(Session& session, Host& host, AlignOptions& options,
                                               const AlignConfirm& confirm) {
  QuickTestResult test;
  if (QuickAlignTest(session, test)) {
    AlignOptions preset;
    preset.resize = PresetCorrectSize(test);
    preset.rotation = PresetCorrectRotation(test);
    const std::optional<AlignOptions> chosen = confirm ? confirm(test, preset) : std::optional<AlignOptions>(preset);
    if (!chosen) return {};
    options = *chosen;
  }
  return alignMarkedImages(session, host, options);
}

AlignCommandResult doAlignmentClicked(Session& session, Host& host, const AlignOptions& options) {
  if (session.list.markedCount() < 2) {
    host.information(kMarkTwoImagesMessage);
    return {};
  }
  return alignMarkedImages(session, host, options);
}

}  // namespace qx
