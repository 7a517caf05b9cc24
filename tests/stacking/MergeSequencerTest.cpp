#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "imaging/TaskPool.h"
#include "stacking/MergeSequencer.h"

using namespace qx;

// Merges handed over in any order and from any thread run one at a time in layer order.
TEST(MergeSequencer, RunsMergesInLayerOrderWhateverOrderTheyArrive) {
  for (int workers : {1, 8}) {
    SCOPED_TRACE(workers);
    MergeSequencer seq;
    TaskPool pool(workers);
    std::vector<int> order;
    std::atomic<int> running{0};
    bool overlapped = false;
    const int n = 200;
    std::vector<TaskHandle> tasks;
    // Reversed within blocks of 7, so most merges arrive before their turn.
    for (int b = 0; b < n; b += 7)
      for (int i = std::min(n, b + 7) - 1; i >= b; --i)
        tasks.push_back(pool.run([&, i] {
          seq.submit(i, [&, i] {
            if (running.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            running.fetch_sub(1);
          });
        }));
    seq.waitMerged(n - 1);
    for (auto& t : tasks) t.wait();
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ASSERT_EQ(order[i], i);
  }
}

// A failed merge ends the sequence: it and every later layer report the error, earlier ones not,
// and the merges after it never run.
TEST(MergeSequencer, AFailedMergeStopsTheLaterOnes) {
  MergeSequencer seq;
  std::vector<int> ran;
  seq.submit(2, [&] { ran.push_back(2); });
  seq.submit(0, [&] { ran.push_back(0); });
  seq.submit(1, [&] { throw std::runtime_error("merge failed"); });
  seq.submit(3, [&] { ran.push_back(3); });
  EXPECT_NO_THROW(seq.waitMerged(0));
  EXPECT_THROW(seq.waitMerged(1), std::runtime_error);
  EXPECT_THROW(seq.waitMerged(3), std::runtime_error);
  EXPECT_EQ(ran, (std::vector<int>{0}));
}
