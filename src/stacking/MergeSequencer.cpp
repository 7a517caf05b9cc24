#include "stacking/MergeSequencer.h"

#include <utility>

namespace qx {

void MergeSequencer::submit(int index, std::function<void()> merge) {
  std::unique_lock<std::mutex> guard(lock_);
  waiting_.emplace(index, std::move(merge));
  if (running_) return;  // the running thread picks it up in its turn
  running_ = true;
  while (!error_) {
    auto it = waiting_.find(next_);
    if (it == waiting_.end()) break;
    std::function<void()> job = std::move(it->second);
    waiting_.erase(it);
    guard.unlock();
    std::exception_ptr failed;
    try {
      // A merge may spread over the pool, and while this thread waits for its bands it may run
      // another layer's task; that task's submit() only queues its merge (running_ is set) and never
      // reaches for records_, which this thread holds.
      std::lock_guard<std::mutex> records(records_);
      job();
    } catch (...) {
      failed = std::current_exception();
    }
    guard.lock();
    if (failed)
      error_ = failed;
    else
      ++next_;
    merged_.notify_all();
  }
  running_ = false;
}

void MergeSequencer::waitMerged(int index) {
  std::unique_lock<std::mutex> guard(lock_);
  merged_.wait(guard, [&] { return next_ > index || error_; });
  if (next_ <= index) std::rethrow_exception(error_);
}

}  // namespace qx
