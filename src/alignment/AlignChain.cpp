/*
 * Runs one chain of the align command on a pool thread: the start picture is read once, then each
 * item is read, aligned to the previous aligned picture, saved as "xy" + its name and announced by
 * a list update queued for the main thread. One AlignState and one AlignWorkspace last for the
 * whole chain, so each image starts from the guesses the previous one left. The diagnostics are
 * atomics shared with the waiting command, and MakeChainRunner records the chain's state name
 * around the run.
 */
#include "alignment/AlignChain.h"

#include <chrono>
#include <exception>
#include <utility>

#include "alignment/AlignToReference.h"
#include "app/CrashLog.h"
#include "app/FileNames.h"
#include "app/ImageFiles.h"

namespace qx::detail {

namespace {
using Clock = std::chrono::steady_clock;
std::int64_t msSince(Clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

// One of the diagnostic gauges (images being loaded, aligned, saved) raised for a scope, lowered
// again however the scope ends, so an error does not leave a gauge standing.
class Gauge {
 public:
  explicit Gauge(std::atomic<int>& g) : g_(g) { g_.fetch_add(1); }
  ~Gauge() { g_.fetch_sub(1); }
  Gauge(const Gauge&) = delete;
  Gauge& operator=(const Gauge&) = delete;

 private:
  std::atomic<int>& g_;
};
}  // namespace

void RunAlignChain(ChainContext& ctx, const ChainItems& items, const std::string& startFname) {
  // An empty chain returns before reading the start picture, so nothing is read or logged.
  if (items.empty()) return;
  Session& session = *ctx.session;
  AlignDiagnostics& diag = session.alignDiag;
  AlignState state = FreshAlignState(ctx.options.resize, ctx.options.rotation);
  AlignWorkspace workspace;

  Picture reference;
  try {
    reference = readImage(ctx.folder + fileNamePart(startFname), ctx.limits);
  } catch (const std::exception& e) {
    appendCrashLog(session.paths.crashLogFile, kAlignCrashTag, alignCrashMessage(startFname, e));
    throw;
  }

  for (const ChainItem& item : items) {
    // Checked before each item; a stop leaves the items already done saved.
    if (session.job.stop()) break;
    Picture image;
    std::string written;
    try {
      {
        // Each block ends its gauge before the next phase raises its own.
        Gauge loading(diag.loadingNow);
        const auto t0 = Clock::now();
        image = readImage(ctx.folder + fileNamePart(item.fname), ctx.limits);
        diag.loadMs.fetch_add(msSince(t0));
      }
      {
        Gauge aligning(diag.aligningNow);
        const auto t0 = Clock::now();
        AlignToReference(reference, image, true, state, nullptr, &workspace);
        diag.alignMs.fetch_add(msSince(t0));
      }
      {
        Gauge saving(diag.savingNow);
        const auto t0 = Clock::now();
        written = savePicture(session, image, "xy" + item.fname);
        diag.saveMs.fetch_add(msSince(t0));
      }
    } catch (const std::exception& e) {
      appendCrashLog(session.paths.crashLogFile, kAlignCrashTag, alignCrashMessage(item.fname, e));
      // The failing item gets no list update and the later items are not tried.
      throw;
    }
    // The aligned picture is the next item's reference, so no file is read twice.
    reference = std::move(image);
    ctx.host->postToMainThread(MakeListboxUpdater(session, *ctx.host, item.idx, {written, true}));
    diag.imagesFinished.fetch_add(1);
  }
}

std::function<void()> MakeChainRunner(ChainContext& ctx, ChainItems items, std::string startFname) {
  // ctx is captured by reference, so it must outlive the task.
  return [&ctx, items = std::move(items), startFname = std::move(startFname)] {
    ctx.state = "Running";
    try {
      RunAlignChain(ctx, items, startFname);
    } catch (...) {
      ctx.state = "Exception";
      throw;
    }
    ctx.state = "Completed";
  };
}

}  // namespace qx::detail
