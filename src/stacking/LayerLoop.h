// The per-layer pass of a stack: load (and align) layer after layer in the main thread while the
// contrast maps run on the pool, and merge them into the running records strictly in queue order
// (on the pool as well, through a MergeSequencer, unless every step is exported).
#pragma once
#include <cstdint>
#include <memory>

#include "imaging/Picture.h"
#include "imaging/TaskPool.h"
#include "stacking/StackParameters.h"

namespace qx {

class Host;
struct Session;
class LayerAlignment;

// One layer between loading and merging. The loaded (and aligned) picture is shared read-only by
// the contrast task and the merge, and the contrast map keeps only the score (the merge reads
// nothing else of a replicated map), so a pending layer holds one picture and one 8-bit buffer.
struct PendingLayer {
  std::shared_ptr<const Picture> picture;  // the layer; also the contrast task's source
  Grey8 scores;                            // the contrast scores the task writes
  std::uint16_t depth = 0;                 // depth value t of the layer
  std::uint16_t layerNumber = 0;           // layer index k (numbers the exported steps)
  int index = 0;                           // place in the queue order (the merge order)
  TaskHandle task;                         // the running contrast task (and, mostly, the merge)
};

struct LayerLoopConfig {
  int workerCount = 1;       // at most this many layers pending (contrast maps queued or running)
  // Where contrast maps and merges run; nullptr = TaskPool::shared(). Best a pool where the main
  // thread helps while it waits, with `workerCount` workers of its own.
  TaskPool* pool = nullptr;
  LayerAlignment* alignment = nullptr;  // required when the parameters ask for alignment
};

// Runs the layer loop over the marked entries of the session's list. Fills RunningResult,
// ScoreRecord, TopPixelImage and TopPixelRecord (and the background statistics unless they are
// valid), reports each merged layer to host.jobStep, and stops between layers when StopRequested
// is set (the pending layers are still merged). Returns the number of layers loaded. Errors
// (undecodable file, "All images must have the same dimensions!" with the differing file on a
// second line) propagate after every pending task has ended.
int runLayerLoop(Session& session, Host& host, const StackParameters& params, const LayerLoopConfig& config);

}  // namespace qx
