// Job control of long commands: the stop flag, the progress job's label/total/ticks, the
// once-a-second timer step with its resources line and watchdog, and the align diagnostics.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace qx {

class Host;

// Counters of the align command, written by its two chain tasks with atomic operations and read
// by the watchdog message as a momentary snapshot. Reset at the start of each align command.
struct AlignDiagnostics {
  std::atomic<std::int64_t> loadMs{0};
  std::atomic<std::int64_t> alignMs{0};
  std::atomic<std::int64_t> saveMs{0};
  std::atomic<int> imagesFinished{0};
  std::atomic<int> loadingNow{0};
  std::atomic<int> aligningNow{0};
  std::atomic<int> savingNow{0};
  // State names of the chain towards the top and towards the bottom of the list ("Created",
  // "Running", "Completed", ...). Only string literals are stored, so a pointer is enough.
  std::atomic<const char*> chainUpper{""};
  std::atomic<const char*> chainLower{""};

  void reset();
};

// The process's own resource use at one moment.
struct ProcessSample {
  std::int64_t cpuMs = 0;         // user + system time of the process
  std::int64_t tickMs = 0;        // monotonic clock
  std::uint64_t residentBytes = 0;
};
ProcessSample sampleProcess();    // getrusage + /proc/self/statm
std::int64_t monotonicMs();

struct JobControl {
  // Set by "Stop image processing", the watchdog and closing; cleared by startJob and by the
  // stacking command, but never while a job runs. Jobs (and pool tasks) poll it between their
  // steps.
  std::atomic<bool> stopRequested{false};

  std::string label;              // "Stacking", "Inserting", ... set before startJob
  std::uint16_t total = 0;        // expected number of steps, set before startJob
  int tickCount = 0;              // timer events since startJob
  std::int64_t startMs = 0;       // monotonic clock at startJob
  bool timerRunning = false;
  bool beepWhenDone = false;
  std::optional<ProcessSample> cpuSample;  // previous timer event's sample; none after startJob
  int processorCount = 1;         // set at start-up (hardware threads, at least 1)
  bool decimalComma = false;      // format of the elapsed-time text

  bool stop() const { return stopRequested.load(std::memory_order_relaxed); }
  void requestStop() { stopRequested.store(true, std::memory_order_relaxed); }
};

// `start`: StopRequested = false (unless another job is still running: its Stop stays), tick
// count 0, start time now, no CPU sample, timer on; the host is told (its progress window
// appears) and window messages run once.
void startJob(JobControl& job, Host& host, const std::string& label, int total);
// `ready`: ends the job. Returns true when the done signal should play (timer was running and
// "Beep when done" is ticked). Clears the label and tells the host.
bool readyJob(JobControl& job, Host& host);

// What one timer event shows.
struct JobTick {
  std::string label;
  int progressPosition = 0;   // 0..100: tick count x 100 / (total + 1)
  std::string countText;      // "3/10"
  std::string resourcesText;  // "CPU: 50%   Mem: 123 MB" or "Mem: 123 MB"
  std::string elapsedText;    // "12.3 sec"
  bool watchdogFired = false; // StopRequested was set; show watchdogMessage
  std::string watchdogMessage;
};

// One timer event with an explicit process sample (testable). When the tick count exceeds
// total x 15 / 10 the watchdog stops the timer and sets StopRequested; it never ends the
// process: the job sees the flag and ends itself.
JobTick timerTick(JobControl& job, const AlignDiagnostics& diag, const ProcessSample& now);
// The same with the process's real sample; shows the watchdog message through the host.
JobTick timerTick(JobControl& job, const AlignDiagnostics& diag, Host& host);

// "CPU: " + cpu + "%" (only with a previous sample and a changed clock) + "   " + "Mem: " + MB + " MB".
// Updates the sample.
std::string resourcesLine(std::optional<ProcessSample>& previous, const ProcessSample& now, int processors);
// Elapsed seconds, one decimal (decimal comma when the user's separator is ","), + " sec".
std::string elapsedText(std::int64_t elapsedMs, bool decimalComma);
// The watchdog's diagnostic message (lines separated by LF CR, as the message box expects).
std::string watchdogMessage(const AlignDiagnostics& diag);

}  // namespace qx
