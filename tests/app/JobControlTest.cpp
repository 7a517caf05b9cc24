// Progress job ticks, the watchdog, and the resources and elapsed-time texts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/JobControl.h"
#include "app/ScopedJob.h"
#include "support/TestHost.h"

namespace {

// Runs timer events until the watchdog fires; returns the tick number (0: never within limit).
int watchdogTick(int total, std::vector<std::string>* counts = nullptr) {
  qx::JobControl job;
  qx::AlignDiagnostics diag;
  qxtest::TestHost host;
  qx::startJob(job, host, "Stacking", total);
  for (int i = 1; i <= 200; ++i) {
    qx::ProcessSample s;
    s.tickMs = job.startMs + 1000 * i;
    const qx::JobTick t = qx::timerTick(job, diag, s);
    if (counts) counts->push_back(t.countText);
    if (t.watchdogFired) {
      EXPECT_TRUE(job.stop());
      EXPECT_FALSE(job.timerRunning);
      return i;
    }
  }
  return 0;
}

}  // namespace

TEST(JobControl, WatchdogFiresAfterHalfAgainTheTotal) {
  std::vector<std::string> counts;
  EXPECT_EQ(watchdogTick(10, &counts), 16);
  EXPECT_EQ(counts[0], "1/10");
  EXPECT_EQ(counts[1], "2/10");
  EXPECT_EQ(watchdogTick(1), 2);
  EXPECT_EQ(watchdogTick(0), 1);
}

TEST(JobControl, StartClearsStopAndReadyReportsTheDoneSignal) {
  qx::JobControl job;
  qxtest::TestHost host;
  job.requestStop();
  job.beepWhenDone = true;
  qx::startJob(job, host, "Stacking", 5);
  EXPECT_FALSE(job.stop());
  EXPECT_EQ(job.tickCount, 0);
  EXPECT_EQ(host.jobsStarted, 1);
  EXPECT_TRUE(qx::readyJob(job, host));
  EXPECT_FALSE(qx::readyJob(job, host));  // timer already off: silent
  EXPECT_EQ(job.label, "");
  job.beepWhenDone = false;
  qx::startJob(job, host, "Stacking", 5);
  EXPECT_FALSE(qx::readyJob(job, host));
}

TEST(ScopedJob, EndsTheJobOnceAtReadyOrWhenAnErrorLeavesTheCommand) {
  qx::JobControl job;
  qxtest::TestHost host;
  {
    qx::ScopedJob scoped(job, host, "Cropping", 3);
    EXPECT_TRUE(job.timerRunning);
    EXPECT_EQ(job.label, "Cropping");
    EXPECT_EQ(job.total, 3);
    EXPECT_EQ(host.jobsStarted, 1);
    scoped.ready();
    EXPECT_FALSE(job.timerRunning);
    EXPECT_EQ(host.jobsReady, 1);
    scoped.ready();
  }
  EXPECT_EQ(host.jobsReady, 1);  // neither the second ready() nor the destructor ends it again
  auto failingCommand = [&] {
    qx::ScopedJob scoped(job, host, "Stacking", 5);
    throw std::runtime_error("cannot write");
  };
  EXPECT_THROW(failingCommand(), std::runtime_error);
  EXPECT_EQ(host.jobsStarted, 2);
  EXPECT_EQ(host.jobsReady, 2);
  EXPECT_FALSE(job.timerRunning);
}

// A command started while a job runs (a crop or a stack slipping in through a window that was
// not locked) must not take back the Stop the user pressed for the running job.
TEST(JobControl, AJobStartedInsideARunningJobKeepsItsStopRequest) {
  qx::JobControl job;
  qxtest::TestHost host;
  qx::startJob(job, host, "Stacking", 5);
  job.requestStop();
  qx::startJob(job, host, "Cropping", 2);
  EXPECT_TRUE(job.stop());
  qx::readyJob(job, host);
  qx::startJob(job, host, "Stacking", 5);  // no job runs any more: a fresh start
  EXPECT_FALSE(job.stop());
}

TEST(JobControl, TickShowsProgressPositionAndElapsed) {
  qx::JobControl job;
  qx::AlignDiagnostics diag;
  qxtest::TestHost host;
  qx::startJob(job, host, "Aligning", 3);
  qx::ProcessSample s;
  s.tickMs = job.startMs + 1250;
  s.residentBytes = 100 * 1048576ull;
  qx::JobTick t = qx::timerTick(job, diag, s);
  EXPECT_EQ(t.progressPosition, 25);  // 1 x 100 / 4
  EXPECT_EQ(t.elapsedText, "1.2 sec");
  EXPECT_EQ(t.resourcesText, "Mem: 100 MB");  // no CPU part without a previous sample
  EXPECT_EQ(t.label, "Aligning");
  job.decimalComma = true;
  s.tickMs += 1000;
  t = qx::timerTick(job, diag, s);
  EXPECT_EQ(t.progressPosition, 50);
  EXPECT_EQ(t.elapsedText, "2,2 sec");
}

TEST(JobControl, ResourcesLineWithTwoOfFourCoresBusy) {
  std::optional<qx::ProcessSample> previous = qx::ProcessSample{1000, 5000, 0};
  const qx::ProcessSample now{3000, 6000, 52 * 1048576ull};  // 2000 ms CPU in 1000 ms
  EXPECT_EQ(qx::resourcesLine(previous, now, 4), "CPU: 50%   Mem: 52 MB");
  EXPECT_EQ(previous->tickMs, 6000);
  // Clock unchanged: no CPU part.
  EXPECT_EQ(qx::resourcesLine(previous, now, 4), "Mem: 52 MB");
}

TEST(JobControl, WatchdogMessageKeepsItsDiagnosticText) {
  qx::AlignDiagnostics d;
  d.loadMs = 120;
  d.alignMs = 340;
  d.saveMs = 56;
  d.imagesFinished = 7;
  d.loadingNow = 1;
  d.aligningNow = 0;
  d.savingNow = 2;
  d.chainUpper = "Running";
  d.chainLower = "Completed";
  EXPECT_EQ(qx::watchdogMessage(d),
            "Oops - something went wrong - sorry!\n\rThe running job will be stopped...\n\r\n\r"
            "Diag - Laden: 120 ms, Ausrichten: 340 ms, Speichern: 56 ms\n\r"
            "Bilder fertig: 7\n\r"
            "Gerade aktiv - Laden: 1, Ausrichten: 0, Speichern: 2\n\r"
            "Kette oben: Running, Kette unten: Completed");
}

TEST(JobControl, WatchdogThroughHostBeepsAndShowsTheMessage) {
  qx::JobControl job;
  qx::AlignDiagnostics diag;
  qxtest::TestHost host;
  qx::startJob(job, host, "Stacking", 0);
  const qx::JobTick t = qx::timerTick(job, diag, host);
  ASSERT_TRUE(t.watchdogFired);
  EXPECT_EQ(host.beeps, 1);
  ASSERT_EQ(host.informations.size(), 1u);
  EXPECT_EQ(host.informations[0].rfind("Oops - something went wrong - sorry!", 0), 0u);
}

TEST(JobControl, SampleProcessReadsOwnUsage) {
  const qx::ProcessSample s = qx::sampleProcess();
  EXPECT_GT(s.residentBytes, 0u);
  EXPECT_GE(s.cpuMs, 0);
}
