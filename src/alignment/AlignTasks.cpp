/*
 * Keeps one process-wide list of align chain task handles behind a mutex. The command and the
 * shutdown paths use it to ask whether chains still run, to wait for them while the host pumps
 * events, and to drop finished handles.
 */
#include "alignment/AlignTasks.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace qx {

namespace {
struct Register {
  std::mutex mutex;
  std::vector<TaskHandle> tasks;
};
Register& reg() {
  static Register r;
  return r;
}
}  // namespace

void RegisterAlignTask(const TaskHandle& task) {
  std::lock_guard<std::mutex> guard(reg().mutex);
  reg().tasks.push_back(task);
}

bool AlignTasksRunning() {
  std::lock_guard<std::mutex> guard(reg().mutex);
  return std::any_of(reg().tasks.begin(), reg().tasks.end(), [](const TaskHandle& t) { return !t.finished(); });
}

void ForgetAlignTasks() {
  std::vector<TaskHandle> finished;  // released outside the lock
  // finished is declared before the guard, so it is destroyed after the mutex is unlocked.
  std::lock_guard<std::mutex> guard(reg().mutex);
  auto& tasks = reg().tasks;
  auto split = std::stable_partition(tasks.begin(), tasks.end(), [](const TaskHandle& t) { return !t.finished(); });
  finished.assign(std::make_move_iterator(split), std::make_move_iterator(tasks.end()));
  tasks.erase(split, tasks.end());
}

void WaitForAlignTasks(Host& host, int timeoutMs) {
  {
    std::lock_guard<std::mutex> guard(reg().mutex);
    if (reg().tasks.empty()) return;
  }
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
  // Each check locks only briefly, so the mutex is free while processEvents runs.
  while (AlignTasksRunning() && clock::now() < deadline) {
    host.processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last pump runs the updates queued during the final slice.
  host.processEvents();
  ForgetAlignTasks();
}

}  // namespace qx
