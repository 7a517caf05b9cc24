#include "imaging/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

namespace qx {

struct TaskHandle::Impl {
  oneapi::tbb::task_arena* arena = nullptr;
  oneapi::tbb::task_group group;
  std::atomic<bool> done{false};
  // A handle dropped without wait() still waits here, so a task never outlives its bookkeeping;
  // its error is then lost, which is why callers wait() explicitly.
  ~Impl() {
    try {
      arena->execute([&] { group.wait(); });
    } catch (...) {
    }
  }
};

bool TaskHandle::finished() const { return impl_ && impl_->done.load(std::memory_order_acquire); }

void TaskHandle::wait() {
  if (!impl_) return;
  auto impl = impl_;
  impl->arena->execute([&] { impl->group.wait(); });
}

struct TaskPool::Arena {
  // Without a helping caller no slot is reserved for the calling thread, so a pool of one worker
  // really runs its task in the background while the main thread goes on loading the next picture.
  // With one, a slot is kept for it: tbb fills the others with workers, and the caller takes its
  // own whenever it waits.
  Arena(int workers, bool callerHelps) : arena(workers + (callerHelps ? 1 : 0), callerHelps ? 1 : 0) {}
  oneapi::tbb::task_arena arena;
};

namespace {
// oneTBB caps its worker threads at the processor count by default. A pool asked for more workers
// (tests run the same stack with 1 and with 8) must really get them, so the cap is lifted once.
void liftThreadCap() {
  static oneapi::tbb::global_control control(oneapi::tbb::global_control::max_allowed_parallelism,
                                             std::max<std::size_t>(16, std::thread::hardware_concurrency()));
}
}  // namespace

int TaskPool::hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

TaskPool& TaskPool::shared() {
  static TaskPool pool(hardwareThreads());
  return pool;
}

TaskPool::TaskPool(int workers) : TaskPool(workers, false) {}

TaskPool::TaskPool(int workers, bool callerHelps) : workers_(std::max(1, workers) + (callerHelps ? 1 : 0)) {
  liftThreadCap();
  arena_ = std::make_unique<Arena>(std::max(1, workers), callerHelps);
}

TaskPool::~TaskPool() = default;

TaskHandle TaskPool::run(std::function<void()> body) {
  auto impl = std::make_shared<TaskHandle::Impl>();
  impl->arena = &arena_->arena;
  TaskHandle::Impl* raw = impl.get();
  arena_->arena.execute([&] {
    raw->group.run([raw, body = std::move(body)] {
      struct MarkDone {
        TaskHandle::Impl* p;
        ~MarkDone() { p->done.store(true, std::memory_order_release); }
      } mark{raw};
      body();
    });
  });
  return TaskHandle(std::move(impl));
}

void TaskPool::parallelFor(int begin, int end, const std::function<void(int, int)>& body, int grain) {
  if (end <= begin) return;
  grain = std::max(1, grain);
  arena_->arena.execute([&] {
    oneapi::tbb::parallel_for(oneapi::tbb::blocked_range<int>(begin, end, static_cast<std::size_t>(grain)),
                              [&](const oneapi::tbb::blocked_range<int>& r) { body(r.begin(), r.end()); });
  });
}

}  // namespace qx
