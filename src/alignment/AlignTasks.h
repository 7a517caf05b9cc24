// The register of running align chain tasks, so that stopping or closing the program can wait
// for them.
#pragma once
#include "app/Host.h"
#include "imaging/TaskPool.h"

namespace qx {

// Adds a started chain task to the register (the align command registers both of its chains).
void RegisterAlignTask(const TaskHandle& task);
// True while a registered task has not finished.
bool AlignTasksRunning();

// `WaitForAlignTasks`: if chain tasks are registered, lets the host process queued main-thread
// procedures (in slices of about 10 ms) until every registered task has finished or `timeoutMs`
// has passed since the call; then processes the queue once more and forgets the finished tasks.
// A task still running at the timeout stays registered: dropping it would block until it ends,
// which is what the timeout is there to avoid. Called with 3000 ms after StopRequested is set
// (quit, watchdog, closing the main window).
void WaitForAlignTasks(Host& host, int timeoutMs);

// Forgets the registered tasks once they have finished (the align command's last step).
void ForgetAlignTasks();

}  // namespace qx
