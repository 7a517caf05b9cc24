// Runs the merges of a layer loop on the threads that finish the contrast maps, strictly in layer
// order, without ever blocking a pool thread.
//
// A contrast task hands its merge over with submit(). The merges run one at a time: the thread
// that finds the next merge in order runs it, and goes on with every later one that is already
// waiting; a merge handed over out of order waits in the sequencer until its turn comes. So the
// records see the same merges in the same order whatever the number of workers and however their
// timing falls, and the loading thread never has to stop for a merge.
#pragma once
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>

namespace qx {

class MergeSequencer {
 public:
  // Hands over the merge of layer `index` (0, 1, 2 ... in queue order). Returns at once when
  // another thread is merging; the merge then runs on that thread in its turn.
  void submit(int index, std::function<void()> merge);

  // Blocks until the merge of layer `index` is done; rethrows the error of a merge that failed at
  // or before it (the merges after a failed one are never run).
  void waitMerged(int index);

  // Holds the records still between two merges (for showing them while later layers merge).
  std::unique_lock<std::mutex> holdRecords() { return std::unique_lock<std::mutex>(records_); }

 private:
  std::mutex lock_;
  std::condition_variable merged_;
  std::map<int, std::function<void()>> waiting_;
  int next_ = 0;          // the layer whose merge runs next
  bool running_ = false;  // a thread is working through the waiting merges
  std::exception_ptr error_;
  std::mutex records_;    // held by each merge while it writes the records
};

}  // namespace qx
