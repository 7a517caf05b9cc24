// A small facade over oneTBB: start a task and await it, and a parallel loop over an integer range.
#pragma once
#include <functional>
#include <memory>

namespace qx {

// A started task. Tasks are never cancelled, only awaited; wait() rethrows what the task threw.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool valid() const { return static_cast<bool>(impl_); }
  bool finished() const;  // true once the body returned or threw
  void wait();            // blocks (the caller helps run pool work meanwhile); rethrows the task's error
  struct Impl;

 private:
  friend class TaskPool;
  explicit TaskHandle(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
};

class TaskPool {
 public:
  // A pool that runs at most `workers` bodies at once (at least 1).
  explicit TaskPool(int workers = hardwareThreads());
  // With `callerHelps`, one more place is kept for a thread that waits on the pool (TaskHandle::wait,
  // parallelFor): it then works on the pool's tasks instead of idling. The background workers stay
  // `workers`, so a thread busy elsewhere (loading the next picture) does not have to share its core.
  TaskPool(int workers, bool callerHelps);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  static int hardwareThreads();
  // The program-wide pool, sized by the processor count.
  static TaskPool& shared();

  // How many bodies may run at once, a helping caller included.
  int workerCount() const { return workers_; }

  TaskHandle run(std::function<void()> body);

  // Calls body(lo, hi) for disjoint sub-ranges covering [begin, end), each at least `grain` long
  // (except the last). Returns when all are done; rethrows the first error.
  void parallelFor(int begin, int end, const std::function<void(int lo, int hi)>& body, int grain = 1);

 private:
  struct Arena;
  int workers_;
  std::unique_ptr<Arena> arena_;
};

}  // namespace qx
