// The "Do stacking" command: marked images -> ResultImage, DepthRecord, DepthMapImage, result files.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "stacking/StackParameters.h"

namespace qx {

class Host;
class TaskPool;
struct Session;

struct StackRunOptions {
  // Contrast maps pending at most; 0 = stackWorkerCount(processor count).
  int workerCount = 0;
  TaskPool* pool = nullptr;  // nullptr = TaskPool::shared()
  // Simple mode: afterwards the image window shows the first marked image, not the overlay.
  bool simpleMode = false;
  // Live-preview refresh: only the combination and the later steps, on the records as they are.
  bool livePreviewRefresh = false;
  // Build the names but write no file and insert no entry (live-preview runs).
  bool saveResults = true;
  // Make the overlay for the image window afterwards (hosts without windows skip the work).
  bool showOverlay = true;
  // The align command (F6), run first when alignment 2x is selected and the stack is not valid;
  // empty = alignMarkedImages with the parameters' size and rotation corrections.
  std::function<void()> alignCommand;
};

enum class StackOutcome {
  NothingToDo,  // fewer than 2 marked images
  Stopped,      // StopRequested during the layer pass: the composite so far is shown, nothing written
  Failed,       // an error ended the command (shown through Host::errorBox); nothing written
  Done,
};

struct StackReport {
  StackOutcome outcome = StackOutcome::NothingToDo;
  int layersLoaded = 0;                // 0 when the records of the last stack were reused
  std::vector<std::string> written;    // full paths of the result files, in the order written
  std::string error;                   // the message shown when outcome is Failed
};

// "Do stacking" (doStackingClicked). Errors are caught here and shown through the host.
StackReport DoStacking(Session& session, Host& host, const StackParameters& params, const StackRunOptions& options = {});

}  // namespace qx
