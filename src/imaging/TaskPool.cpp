#include "imaging/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

// ThreadSanitizer does not see how oneTBB hands work to a worker or reports it done: that happens
// inside the library, which is not instrumented, so every read of a task's input would look like
// a race. Under ThreadSanitizer the facade states the order oneTBB guarantees, on keys of its own
// for each call: what a thread did before it handed work over happens before the work, and the
// work before the wait for it returns. Nothing is ordered between two tasks, so races between
// tasks are still found. In other builds the hooks are empty. The races left inside oneTBB's own
// headers are suppressed in tests/sanitizers/tsan.supp.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);
#endif

namespace qx {

namespace {

#if defined(__SANITIZE_THREAD__)
void publish(const void* key) { __tsan_release(const_cast<void*>(key)); }
void receive(const void* key) { __tsan_acquire(const_cast<void*>(key)); }
// A pointer that work finds among its own captures: oneTBB wrote them where the work runs, so
// reading them is ordered by the library; the key the pointer leads to orders the rest.
template <class T>
T* handedOver(T* const& captured) {
  AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
  T* p = captured;
  AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
  return p;
}
#else
void publish(const void*) {}
void receive(const void*) {}
template <class T>
T* handedOver(T* const& captured) {
  return captured;
}
#endif

// Receives on `key` when the scope ends, also when an error leaves it.
struct ReceiveAtEnd {
  const void* key;
  ~ReceiveAtEnd() { receive(key); }
};
struct PublishAtEnd {
  const void* key;
  ~PublishAtEnd() { publish(key); }
};

// Runs `f` in `arena`: on this thread, or, when the arena has no free place, on one of its workers
// while this thread waits. Either way what came before happens before `f`, and `f` before what
// comes after.
template <class F>
void executeIn(oneapi::tbb::task_arena& arena, F&& f) {
  struct Keys {
    char in, out;
  } keys;
  Keys* k = &keys;
  auto* fn = &f;
  publish(&keys.in);
  ReceiveAtEnd after{&keys.out};
  arena.execute([k, fn] {
    Keys* const ks = handedOver(k);
    receive(&ks->in);
    PublishAtEnd done{&ks->out};
    (*handedOver(fn))();
  });
}

}  // namespace

struct TaskHandle::Impl {
  oneapi::tbb::task_arena* arena = nullptr;
  oneapi::tbb::task_group group;
  std::function<void()> body;  // moved out and dropped by the task as it runs
  std::atomic<bool> done{false};
  // A handle dropped without wait() still waits here, so a task never outlives its bookkeeping;
  // its error is then lost, which is why callers wait() explicitly.
  ~Impl() {
    try {
      executeIn(*arena, [this] {
        ReceiveAtEnd joined{this};
        group.wait();
      });
    } catch (...) {
    }
  }
};

bool TaskHandle::finished() const { return impl_ && impl_->done.load(std::memory_order_acquire); }

void TaskHandle::wait() {
  if (!impl_) return;
  auto impl = impl_;
  executeIn(*impl->arena, [&] {
    ReceiveAtEnd joined{impl.get()};
    impl->group.wait();
  });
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
  impl->body = std::move(body);
  TaskHandle::Impl* raw = impl.get();
  publish(raw);
  executeIn(arena_->arena, [raw] {
    raw->group.run([raw] {
      TaskHandle::Impl* const task = handedOver(raw);
      receive(task);
      struct MarkDone {
        TaskHandle::Impl* p;
        ~MarkDone() {
          publish(p);
          p->done.store(true, std::memory_order_release);
        }
      } mark{task};
      const std::function<void()> body = std::move(task->body);
      body();
    });
  });
  return TaskHandle(std::move(impl));
}

void TaskPool::parallelFor(int begin, int end, const std::function<void(int, int)>& body, int grain) {
  if (end <= begin) return;
  grain = std::max(1, grain);
  struct Call {
    const std::function<void(int, int)>* body;
    char start, done;  // the keys of the hand-over and of the return
  } call{&body, 0, 0};
  Call* const c = &call;
  publish(&call.start);
  ReceiveAtEnd joined{&call.done};
  executeIn(arena_->arena, [&] {
    oneapi::tbb::parallel_for(oneapi::tbb::blocked_range<int>(begin, end, static_cast<std::size_t>(grain)),
                              [c](const oneapi::tbb::blocked_range<int>& r) {
                                Call* const part = handedOver(c);
                                receive(&part->start);
                                PublishAtEnd done{&part->done};
                                (*part->body)(r.begin(), r.end());
                              });
  });
}

}  // namespace qx
