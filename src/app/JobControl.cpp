/*
 * Drives the progress window of a long job. startJob records the label, total and start time; each
 * timer tick samples the process and builds the window's texts and bar position; readyJob ends the
 * job. JobControl carries that state between calls, so startJob must come before the ticks for
 * tickCount, startMs and cpuSample to be fresh. The tick also acts as a watchdog that requests a
 * stop once the ticks run well past the job's total.
 */
#include "app/JobControl.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "app/DecimalText.h"
#include "app/Host.h"
#include "imaging/Arith.h"

namespace qx {

void AlignDiagnostics::reset() {
  loadMs = 0;
  alignMs = 0;
  saveMs = 0;
  imagesFinished = 0;
  loadingNow = 0;
  aligningNow = 0;
  savingNow = 0;
  chainUpper = "";
  chainLower = "";
}

std::int64_t monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ProcessSample sampleProcess() {
  ProcessSample s;
  s.tickMs = monotonicMs();
  rusage ru{};
  if (getrusage(RUSAGE_SELF, &ru) == 0) {
    auto ms = [](const timeval& t) { return std::int64_t(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    // User plus system CPU time of the whole process, in milliseconds; if getrusage fails the
    // field keeps the ProcessSample default.
    s.cpuMs = ms(ru.ru_utime) + ms(ru.ru_stime);
  }
  std::ifstream statm("/proc/self/statm");
  unsigned long long sizePages = 0, residentPages = 0;
  if (statm >> sizePages >> residentPages) {
    const long page = sysconf(_SC_PAGESIZE);
    // The second statm field is the resident set in pages; it is multiplied by the page size, with
    // 4096 used when sysconf reports none.
    s.residentBytes = residentPages * static_cast<unsigned long long>(page > 0 ? page : 4096);
  }
  return s;
}

void startJob(JobControl& job, Host& host, const std::string& label, int total) {
  job.label = label;
  job.total = static_cast<std::uint16_t>(total);
  // A job started inside a running one (nothing should allow it) leaves that job's Stop in place.
  if (!job.timerRunning) job.stopRequested = false;
  job.tickCount = 0;
  job.startMs = monotonicMs();
  // Clearing the previous sample makes the first tick show memory only, since a CPU load needs two
  // samples.
  job.cpuSample.reset();
  job.timerRunning = true;
  host.jobStarted();
  // Lets the host paint the progress window before the job's first step runs.
  host.processEvents();
}

bool readyJob(JobControl& job, Host& host) {
  // True only for the first readyJob after startJob with beepWhenDone set, because timerRunning is
  // cleared here; the watchdog also clears it, so a job it stopped does not signal.
  const bool signal = job.timerRunning && job.beepWhenDone;
  job.timerRunning = false;
  job.label.clear();
  host.jobReady();
  host.listChanged();
  host.processEvents();
  return signal;
}

std::string resourcesLine(std::optional<ProcessSample>& previous, const ProcessSample& now, int processors) {
  std::string cpu;
  if (previous && now.tickMs != previous->tickMs) {
    const double elapsed = static_cast<double>(now.tickMs - previous->tickMs);
    const double used = static_cast<double>(now.cpuMs - previous->cpuMs);
    // For example, 4000 ms of CPU over 1000 ms on 8 processors gives 4000/1000*100/8 = 50%. A
    // processor count of zero or less is treated as one.
    const double percent = used / elapsed * 100.0 / (processors > 0 ? processors : 1);
    cpu = "CPU: " + std::to_string(roundHalfEven64(percent)) + "%";
  }
  // The sample is kept for the next call, so each CPU figure covers the time since the previous
  // line.
  previous = now;
  // Resident bytes in MiB, rounded half to even: 1.5 MiB shows 2, and 2.5 MiB also shows 2.
  const long long mb = roundHalfEven64(static_cast<double>(now.residentBytes) / 1048576.0);
  return (cpu.empty() ? std::string() : cpu + "   ") + "Mem: " + std::to_string(mb) + " MB";
}

std::string elapsedText(std::int64_t elapsedMs, bool decimalComma) {
  return decimalText(static_cast<double>(elapsedMs) / 1000.0, 1, decimalComma) + " sec";
}

std::string watchdogMessage(const AlignDiagnostics& d) {
  const std::string br = "\n\r";
  return "Oops - something went wrong - sorry!" + br + "The running job will be stopped..." + br + br +
         "Diag - Laden: " + std::to_string(d.loadMs.load()) + " ms, Ausrichten: " +
         std::to_string(d.alignMs.load()) + " ms, Speichern: " + std::to_string(d.saveMs.load()) + " ms" + br +
         "Bilder fertig: " + std::to_string(d.imagesFinished.load()) + br +
         "Gerade aktiv - Laden: " + std::to_string(d.loadingNow.load()) + ", Ausrichten: " +
         std::to_string(d.aligningNow.load()) + ", Speichern: " + std::to_string(d.savingNow.load()) + br +
         "Kette oben: " + d.chainUpper.load() + ", Kette unten: " + d.chainLower.load();
}

JobTick timerTick(JobControl& job, const AlignDiagnostics& diag, const ProcessSample& now) {
  JobTick t;
  t.label = job.label;
  ++job.tickCount;
  // Ticks are divided by total+1 in 64-bit arithmetic: total 9 and tick 5 give 50. The +1 also
  // avoids a division by zero for a total of 0.
  t.progressPosition = static_cast<int>(job.tickCount * 100LL / (job.total + 1LL));
  t.countText = std::to_string(job.tickCount) + "/" + std::to_string(job.total);
  t.resourcesText = resourcesLine(job.cpuSample, now, job.processorCount);
  t.elapsedText = elapsedText(now.tickMs - job.startMs, job.decimalComma);
  // Fires once the ticks pass one and a half times the total in integer division: total 10 allows
  // 15 ticks and fires on the 16th. Clearing timerRunning keeps it from firing again.
  if (job.tickCount > job.total * 15 / 10 && job.timerRunning) {
    // The last resort against a job that no longer ends. Ending the process here would lose the
    // user's work and leave half-finished files; stopping the job is enough for every loop.
    job.timerRunning = false;
    job.requestStop();
    t.watchdogFired = true;
    t.watchdogMessage = watchdogMessage(diag);
  }
  return t;
}

JobTick timerTick(JobControl& job, const AlignDiagnostics& diag, Host& host) {
  JobTick t = timerTick(job, diag, sampleProcess());
  // The beep sounds before the modal message, which waits until it is dismissed.
  if (t.watchdogFired) {
    host.beep();
    host.information(t.watchdogMessage);
  }
  return t;
}

}  // namespace qx
