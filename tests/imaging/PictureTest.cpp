#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/Picture.h"
#include "imaging/TaskPool.h"

using namespace qx;

TEST(Picture, RowsArePaddedToFourBytesAndCopiesAreDeep) {
  Picture p(5, 2);
  EXPECT_EQ(p.stride(), 16u);  // 15 bytes of pixels + 1 padding
  p.pixel(4, 1)[2] = 200;
  Picture q = p;
  q.pixel(4, 1)[2] = 1;
  EXPECT_EQ(p.pixel(4, 1)[2], 200);
  EXPECT_FALSE(p == q);
  q.pixel(4, 1)[2] = 200;
  q.row(0)[15] = 77;  // padding byte: not part of the picture
  EXPECT_TRUE(p == q);
  EXPECT_EQ(Grey8(5, 1).stride(), 8u);
}

TEST(Arith, RoundIsHalfToEvenAndBytesClamp) {
  struct Case { double v; int want; };
  for (auto c : std::vector<Case>{{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {63.5, 64}})
    EXPECT_EQ(roundHalfEven(c.v), c.want) << c.v;
  EXPECT_EQ(clampByte(-3), 0);
  EXPECT_EQ(clampByte(300), 255);
}

TEST(TaskPool, RunsTasksAndRethrowsTheirErrors) {
  TaskPool pool(2);
  std::atomic<int> sum{0};
  std::vector<TaskHandle> tasks;
  for (int i = 1; i <= 10; ++i) tasks.push_back(pool.run([&, i] { sum += i; }));
  for (auto& t : tasks) t.wait();
  EXPECT_EQ(sum.load(), 55);
  EXPECT_TRUE(tasks[0].finished());

  auto failing = pool.run([] { throw std::runtime_error("boom"); });
  EXPECT_THROW(failing.wait(), std::runtime_error);
}

// A helping caller has a place of its own: with the only worker held by a task that waits for the
// caller, the caller's loop still runs (on the caller), and a wait lets the caller run queued tasks.
TEST(TaskPool, HelpingCallerWorksWhileTheWorkerIsBusy) {
  TaskPool pool(1, true);
  EXPECT_EQ(pool.workerCount(), 2);
  std::atomic<bool> released{false};
  TaskHandle blocker = pool.run([&] {
    while (!released.load()) std::this_thread::yield();
  });
  std::vector<int> hits(100, 0);
  pool.parallelFor(0, 100, [&](int lo, int hi) {
    for (int i = lo; i < hi; ++i) hits[i]++;
  });
  for (int h : hits) ASSERT_EQ(h, 1);
  std::atomic<bool> ran{false};
  TaskHandle queued = pool.run([&] { ran = true; });
  queued.wait();  // the worker is still held: only the caller can have run it
  EXPECT_TRUE(ran.load());
  released = true;
  blocker.wait();
}

TEST(TaskPool, ParallelForCoversTheRangeOnce) {
  for (int workers : {1, 8}) {
    TaskPool pool(workers);
    std::vector<int> hits(1000, 0);
    pool.parallelFor(0, 1000, [&](int lo, int hi) {
      for (int i = lo; i < hi; ++i) hits[i]++;
    }, 7);
    for (int h : hits) ASSERT_EQ(h, 1);
  }
}
